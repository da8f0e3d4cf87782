#include "files/name_encoding.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace imgorder::files {
namespace {

const std::string kReplacementGb18030 = "\x84\x31\xA4\x37";  // U+FFFD

std::string utf8(char32_t cp) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, static_cast<UChar32>(cp));
  return std::string(bytes, static_cast<std::size_t>(length));
}

TEST(NameEncoding, KnownNamesGiveTheirCodePage936OrGb18030Bytes) {
  struct Case {
    std::string name;
    std::string text;
  };
  const Case cases[] = {
      {"a.IMG", "a.IMG"},
      {"", ""},
      {"中文.img", "\xD6\xD0\xCE\xC4.img"},                // GBK two-byte
      {"\xF0\x9F\x98\x80.img", "\x94\x39\xFC\x36.img"},  // U+1F600, four-byte
      {"\xF0\xA0\x80\x80", "\x95\x32\x82\x36"},          // U+20000
      {"\xEF\xBF\xBD", kReplacementGb18030},              // a real U+FFFD is no loss
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool lossless = false;
    EXPECT_EQ(toEngineText(c.name, &lossless), c.text);
    EXPECT_TRUE(lossless);
    EXPECT_EQ(toFileSystemName(c.text), c.name);
    EXPECT_EQ(toDisplayText(c.text), c.name);
  }
}

TEST(NameEncoding, EveryCodePointSurvivesTheRoundTrip) {
  // In blocks, so a failure points near the code points at fault.
  for (std::uint32_t start = 1; start <= 0x10FFFF; start += 0x1000) {
    std::string name;
    for (char32_t cp = start; cp < start + 0x1000 && cp <= 0x10FFFF; ++cp)
      if (cp < 0xD800 || cp > 0xDFFF) name += utf8(cp);
    bool lossless = false;
    const std::string text = toEngineText(name, &lossless);
    ASSERT_TRUE(lossless) << std::hex << start;
    ASSERT_EQ(toFileSystemName(text), name) << "block at U+" << std::hex << start;
  }
}

TEST(NameEncoding, InvalidUtf8BecomesReplacementAndIsFlaggedLossy) {
  const std::string names[] = {
      "bad\xFF.img",          // never valid
      "\x80.img",             // stray continuation byte
      "cut\xE4\xB8",          // truncated sequence at the end
      "\xED\xA0\x80.img",     // UTF-16 surrogate written as UTF-8
      "\xC0\xAF.img",         // overlong '/'
      "\xF4\x90\x80\x80.img"  // past U+10FFFF
  };
  for (const std::string& name : names) {
    SCOPED_TRACE(::testing::PrintToString(name));
    bool lossless = true;
    const std::string text = toEngineText(name, &lossless);
    EXPECT_FALSE(lossless);
    EXPECT_NE(text.find(kReplacementGb18030), std::string::npos);
    const auto back = toFileSystemName(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_NE(*back, name);
    EXPECT_NE(back->find("\xEF\xBF\xBD"), std::string::npos);
  }
  // The valid parts around the bad byte are kept.
  EXPECT_EQ(toEngineText("\xE4\xB8\xAD\xFF.img"), "\xD6\xD0" + kReplacementGb18030 + ".img");
}

TEST(NameEncoding, TextsThatAreNotGb18030HaveNoFileSystemName) {
  const std::string texts[] = {
      "\x80",                // not a lead byte in GB18030
      "a\xFF" "b",           // never valid
      "\xD6",                // lead byte cut short
      "\x81\x30",            // four-byte form cut short
      "\xD6\x20",            // lead byte with an invalid trail
      "\xFE\x39\xFE\x39",    // four-byte form past U+10FFFF
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(toFileSystemName(text), std::nullopt);
    // Shown all the same, with the valid parts intact.
    const std::string shown = toDisplayText(text);
    EXPECT_NE(shown.find("\xEF\xBF\xBD"), std::string::npos);
  }
  EXPECT_EQ(toDisplayText("a\xFF" "b\xD6\xD0"), "a\xEF\xBF\xBD" "b中");
}

TEST(NameEncoding, ThreadsConvertIndependently) {
  // A converter shared between threads garbles names under load.
  auto work = [](int seed, bool* ok) {
    *ok = true;
    for (int i = 0; i < 20000 && *ok; ++i) {
      const std::string name = "中" + std::to_string(seed * 100000 + i) + "\xF0\x9F\x98\x80.img";
      *ok = toFileSystemName(toEngineText(name)) == name;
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
