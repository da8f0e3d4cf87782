#include "files/name_encoding.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "files/name_display.h"

#include "tests/support/utf8_text.h"

namespace imgorder::files {
namespace {

const std::string kReplacementGb18030 = "\x84\x31\xA4\x37";  // U+FFFD

using testing::utf8;

TEST(NameEncoding, TextServicesOpen) { EXPECT_EQ(nameEncodingProblem(), std::nullopt); }

TEST(NameEncoding, NamesGiveCodePage936BytesAndFourByteFormsOnlyOutsideIt) {
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"a.IMG", "a.IMG"},
      {"", ""},
      {"中文.img", "\xD6\xD0\xCE\xC4.img"},  // two-byte
      {"€cap0001a.img",
       "\x80"
       "cap0001a.img"},                                        // code page 936's single 0x80, not GB18030's A2 E3
      {"—", "\xA1\xAA"},                                       // U+2014 as the introduction rows have it
      {"·", "\xA1\xA4"},                                       // U+00B7
      {"\xF0\x9F\x98\x80.img", "\x94\x39\xFC\x36.img"},        // U+1F600, outside: four-byte form
      {"\xC7\xB9.img", "?.img"},                               // U+01F9: GB18030's A8 BF is code page 936's U+E7C8
      {"\xEF\xBF\xBD", kReplacementGb18030},                   // a real U+FFFD
      {"bad\xFF.img", "bad" + kReplacementGb18030 + ".img"},   // and what bad bytes read as
      {"\xE4\xB8\xAD\xFF", "\xD6\xD0" + kReplacementGb18030},  // valid parts around them kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(displayName(c.name));
    EXPECT_EQ(toEngineText(c.name), c.text);
  }
}

TEST(NameEncoding, ReadableFormOfEngineTextsGivesTheCharactersBack) {
  // Blocks of everyday characters: ASCII, the CJK ideographs, the emoji plane.
  const std::pair<char32_t, char32_t> blocks[] = {{0x20, 0x7E}, {0x4E00, 0x9FA5}, {0x1F300, 0x1F64F}};
  for (const auto& [first, last] : blocks) {
    std::string name;
    for (char32_t cp = first; cp <= last; ++cp) name += utf8(cp);
    EXPECT_EQ(engineTextToUtf8(toEngineText(name)), name) << std::hex << static_cast<std::uint32_t>(first);
  }
  EXPECT_EQ(engineTextToUtf8("\x80"), "€");
  // € is code page 936's single byte 0x80, so the bytes after it begin a
  // character of their own, a four-byte form too.
  for (const std::string name : {"€\xCF\xA6",
                                 "€\xF0\x9F\x98\x80"
                                 "cap0001a.img",
                                 "€\xEF\xBF\xBD", "a€€中\xF0\x9F\x98\x80"}) {
    EXPECT_EQ(engineTextToUtf8(toEngineText(name)), name) << displayName(name);
  }
  // A lead byte cut short shows as U+FFFD, the rest intact.
  EXPECT_EQ(engineTextToUtf8("b\xD6\xD0"
                             "a\xD6"),
            "b中a\xEF\xBF\xBD");
}

TEST(NameEncoding, ThreadsConvertIndependently) {
  // A converter shared between threads garbles names under load.
  auto work = [](int seed, bool* ok) {
    *ok = true;
    for (int i = 0; i < 20000 && *ok; ++i) {
      const std::string name = "中" + std::to_string(seed * 100000 + i) + "\xF0\x9F\x98\x80.img";
      *ok = engineTextToUtf8(toEngineText(name)) == name;
    }
  };
  bool results[4] = {};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) threads.emplace_back(work, t, &results[t]);
  for (std::thread& thread : threads) thread.join();
  for (bool ok : results) EXPECT_TRUE(ok);
}

}  // namespace
}  // namespace imgorder::files
