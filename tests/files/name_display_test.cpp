#include "files/name_display.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>

#include "tests/support/utf8_text.h"

namespace imgorder::files {
namespace {

using testing::utf8;

TEST(NameDisplay, EscapesWhatCouldForgeOrHideAndKeepsLookalikesApart) {
  struct Case {
    std::string name;
    std::string shown;
  };
  const Case cases[] = {
      {"cap0001a.img", "cap0001a.img"},
      {"中文 名.img", "中文 名.img"},
      {"", ""},
      {"fake\n99\tcap0001a.img", "fake\\n99\\tcap0001a.img"},
      {"a\rb", "a\\rb"},
      {"back\\slash", "back\\\\slash"},
      {"\x1B]0;title\x07\x1B[2J", "\\x1B]0;title\\x07\\x1B[2J"},  // OSC, CSI
      {"del\x7F.img", "del\\x7F.img"},
      {std::string("nul\0in", 6), "nul\\x00in"},
      {"\xC2\x9B"
       "2J",
       "\\u009B2J"},  // C1 CSI as a character
      {"\x9B"
       "2J",
       "\\x9B2J"},  // and as a lone byte
      {"\xE4.img", "\\xE4.img"},
      {"\xFF.img", "\\xFF.img"},
      {"\xEF\xBF\xBD.img", "\xEF\xBF\xBD.img"},      // a real U+FFFD stays one
      {"\xE4\xB8", "\\xE4\\xB8"},                    // cut short
      {"\xC0\xAF", "\\xC0\\xAF"},                    // overlong
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},           // surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
      // Invisible, yet another name: format characters and the Unicode line breaks.
      {"(cap)cap" + utf8(0x200B) + "01234c.img", "(cap)cap\\u200B01234c.img"},
      {"cap0001a" + utf8(0x2028) + "99" + utf8(0x3000) + "(coat)coat0001f.img",
       "cap0001a\\u202899" + utf8(0x3000) + "(coat)coat0001f.img"},
      {"e" + utf8(0x2029) + utf8(0x2029) + utf8(0x2029) + "z.img", "e\\u2029\\u2029\\u2029z.img"},
      {"[x" + utf8(0x202E) + "gmi.)cap(", "[x\\u202Egmi.)cap("},
      {utf8(0xFEFF) + "cap.img", "\\uFEFFcap.img"},
      {"soft" + utf8(0x00AD) + "hyphen", "soft\\u00ADhyphen"},
      {utf8(0x2066) + "a" + utf8(0x2069), "\\u2066a\\u2069"},
      {"tag" + utf8(0xE0001) + utf8(0xE007F), "tag\\uDB40\\uDC01\\uDB40\\uDC7F"},  // beyond the BMP
      // Letters of right-to-left scripts are no format characters.
      {"\xD7\x90\xD7\x91.img", "\xD7\x90\xD7\x91.img"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(displayName(c.name), c.shown);
    EXPECT_EQ(needsEscaping(c.name), c.shown != c.name);
  }
}

// The invisible characters are a table of our own, shared with the Windows
// build; it must stay what ICU says, code point by code point.
TEST(NameDisplay, EscapesExactlyIcusFormatCharactersAndSeparatorsBesideTheControls) {
  for (char32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    if (cp >= 0xD800 && cp <= 0xDFFF) continue;
    const auto category = u_charType(static_cast<UChar32>(cp));
    const bool expected = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == '\\' || category == U_FORMAT_CHAR ||
                          category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
    const std::string name = utf8(cp);
    ASSERT_EQ(needsEscaping(name), expected) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
    ASSERT_EQ(displayName(name) != name, expected) << "U+" << std::hex << static_cast<std::uint32_t>(cp);
  }
}

TEST(NameDisplay, IsolatesANameInsideASentence) {
  EXPECT_EQ(isolated("x" + utf8(0x05D0)), utf8(0x2068) + "x" + utf8(0x05D0) + utf8(0x2069));
  // A shown name cannot close the isolate early: its own U+2069 is escaped.
  EXPECT_EQ(isolated(displayName("a" + utf8(0x2069) + utf8(0x202E))), utf8(0x2068) + "a\\u2069\\u202E" + utf8(0x2069));
}

}  // namespace
}  // namespace imgorder::files
