#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "files/exact_path_win32.h"
#include "files/name_display.h"
#include "files/name_encoding.h"
#include "files/native_path.h"
#include "files/wide_name_win32.h"

namespace imgorder::files {
namespace {

TEST(NameEncoding, TextServicesOpen) { EXPECT_EQ(nameEncodingProblem(), std::nullopt); }

TEST(NameEncoding, NamesGiveCodePage936TextsWithQuestionMarksOutsideIt) {
  struct Case {
    const char* name;
    std::string native;
    std::string engine;
  };
  const Case cases[] = {
      {"ASCII", "cap0001a.img", "cap0001a.img"},       {"Han", "\xE6\x97\xB6\xE8\xA3\x85", "\xCA\xB1\xD7\xB0"},  // 时装
      {"ellipsis", "\xE2\x80\xA6", "\xA1\xAD"},                                                                  // …
      {"euro is 0x80 in 936", "\xE2\x82\xAC", "\x80"}, {"Hangul outside", "a\xEA\xB0\x80z", "a?z"},              // 가
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toEngineText(c.native), c.engine);
  }
  // Beyond the BMP: Windows gives one "?" for the pair, Wine one per unit.
  EXPECT_THAT(toEngineText("a\xF0\x9F\x98\x80z"), ::testing::MatchesRegex("a\\?\\??z"));
  // The reverse direction restores the Han name from its two-byte 936 forms and leaves the ASCII
  // tail as it is.
  EXPECT_EQ(engineTextToUtf8("\xCA\xB1\xD7\xB0"
                             "cap_a.img"),
            "\xE6\x97\xB6\xE8\xA3\x85"
            "cap_a.img");
}

// Unpaired surrogates are allowed in Windows file names, so fromWide must keep them for a name to
// be opened again.
TEST(WideNames, EveryUtf16NameComesBackExactly) {
  const std::wstring names[] = {
      L"plain.img",
      L"\x65F6\x88C5.img",  // 时装
      L"\xD83D\xDE00.img",  // a surrogate pair: one four-byte sequence
      L"\xD800"
      L"lone.img",          // an unpaired high surrogate
      L"lone\xDC00.img",    // an unpaired low surrogate
      L"\xDC00\xD800.img",  // reversed: two lone ones
  };
  for (const std::wstring& name : names) {
    const NativeName native = fromWide(name);
    EXPECT_EQ(toWide(native), name);
  }
  // A valid pair becomes one four-byte sequence, while a lone surrogate gets its own three-byte
  // form.
  EXPECT_EQ(fromWide(L"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
  EXPECT_EQ(fromWide(L"\xD800"), "\xED\xA0\x80");
}

TEST(WideNames, BytesThatAreNoWtf8ReadAsReplacementCharacters) {
  EXPECT_EQ(toWide("a\xFF"
                   "b"),
            L"a\xFFFD"
            L"b");
  // Each byte that starts no valid sequence gives its own U+FFFD: the overlong pair and the
  // cut-short lead give two each.
  EXPECT_EQ(toWide("\xC0\xAF"), L"\xFFFD\xFFFD");  // overlong
  EXPECT_EQ(toWide("\xE6\x97"), L"\xFFFD\xFFFD");  // cut short
}

TEST(NativePaths, BackslashSeparatesAndIsShownAsItIs) {
  EXPECT_EQ(withTrailingSeparator("C:\\pick"), "C:\\pick\\");
  // A drive root already ends in a separator, so none is added.
  EXPECT_EQ(withTrailingSeparator("C:\\"), "C:\\");
  EXPECT_EQ(displayName("C:\\pick\\"), "C:\\pick\\");
  // A lone surrogate shows as its escaped WTF-8 bytes, since no character stands behind them.
  EXPECT_EQ(displayName(fromWide(L"\xD800.img")), "\\xED\\xA0\\x80.img");
}

// The same shared table as on Linux, where a test holds it to ICU's; here the
// escapes read as the units of the UTF-16 name.
TEST(NameDisplay, InvisibleCharactersShowAsTheirUtf16Units) {
  EXPECT_EQ(displayName(fromWide(L"cap\x200B"
                                 L"01.img")),
            "cap\\u200B01.img");
  EXPECT_EQ(displayName(fromWide(L"a\x202E\x2028"
                                 L"b")),
            "a\\u202E\\u2028b");
  // Outside the BMP the escape names both surrogate units, not the code point.
  EXPECT_EQ(displayName(fromWide(L"tag\xDB40\xDC01")), "tag\\uDB40\\uDC01");
  EXPECT_TRUE(needsEscaping(fromWide(L"\xFEFF")));
  // A Hebrew letter and the ideographic space are visible, so nothing is escaped.
  EXPECT_FALSE(needsEscaping(fromWide(L"\x05D0\x3000.img")));
}

TEST(NativePaths, AnAbsoluteFolderPathIsOpenedExactly) {
  struct Case {
    const char* name;
    const char* path;
    const wchar_t* opened;
  };
  const Case cases[] = {
      {"trailing dot and space kept", "C:\\td\\dir. ", L"\\\\?\\C:\\td\\dir. \\"},
      {"device name is a name", "C:\\td\\NUL", L"\\\\?\\C:\\td\\NUL\\"},
      {"steps taken, slashes turned", "C:/a/./b/../c.\\", L"\\\\?\\C:\\a\\c.\\"},
      {"never above the root", "Z:\\..\\..\\x", L"\\\\?\\Z:\\x\\"},
      {"root", "C:\\", L"\\\\?\\C:\\"},
      {"share stays", "\\\\srv\\share\\..\\x", L"\\\\?\\UNC\\srv\\share\\x\\"},
      {"relative left to Windows", "rel\\x.", L"rel\\x."},
      {"already exact", "\\\\?\\C:\\x.", L"\\\\?\\C:\\x."},
  };
  for (const Case& c : cases) EXPECT_EQ(exactWidePath(c.path), c.opened) << c.name;
}

}  // namespace
}  // namespace imgorder::files
