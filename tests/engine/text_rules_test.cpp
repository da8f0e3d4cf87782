/*
 * Checks the byte-level text helpers on text where a lead byte such as 0xB0 joins the next byte
 * into one character, so a match, replacement, lowering or split counts only where a character
 * begins. textPosition gives 1-based positions and -1 when nothing is found.
 */
#include "engine/text_rules.h"

#include <gtest/gtest.h>

namespace imgorder {
namespace {

// "\xB0\x62" is a two-byte character whose second byte is "b".
TEST(TextPosition, FindsOnlyWhereACharacterBegins) {
  struct Case {
    const char* name;
    const char* text;
    const char* sought;
    std::int32_t expected;
  };
  // "nobody" holds "body" at byte index 2, reported as 3; an empty sought text matches at 1 unless
  // the text is empty too, which gives -1.
  const Case cases[] = {
      {"found", "nobody", "body", 3},
      {"empty sought text", "abc", "", 1},
      {"both empty", "", "", -1},
      {"empty text", "", "a", -1},
      {"sought text longer", "ab", "abc", -1},
      {"\"b\" is the second byte of a character",
       "\xB0"
       "body",
       "body", -1},
      {"the next \"b\" begins a character",
       "\xB0"
       "bbody",
       "body", 3},
      {"case matters", "Body", "body", -1},
      {"a lone lead byte at the end is a character", "x\xB0", "\xB0", 2},
  };
  for (const Case& c : cases) EXPECT_EQ(textPosition(c.text, c.sought), c.expected) << c.name;
}

// "aaaa" with "aa" matches at bytes 0 and 2 and gives "aa"; the replacement is not searched again,
// so "*" to "**" ends.
TEST(ReplaceEvery, ReplacesLeftToRightWithoutOverlapOrRescan) {
  EXPECT_EQ(replaceEvery("aaaa", "aa", "a"), "aa");
  EXPECT_EQ(replaceEvery("a*b**c", "*", "**"), "a**b****c");
  EXPECT_EQ(replaceEvery("x1\xB0"
                         "1y1",
                         "1", "*"),
            "x*\xB0"
            "1y*");  // "\xB0\x31" stays whole
  EXPECT_EQ(replaceEvery("", "a", "b"), "");
  // An empty sought text leaves the text as it was.
  EXPECT_EQ(replaceEvery("abc", "", "x"), "abc");
}

TEST(AsciiLower, LowersSingleByteCapitalsOnly) {
  EXPECT_EQ(asciiLower("CAP_A.IMG"), "cap_a.img");
  EXPECT_EQ(asciiLower("\xB0"
                       "A"
                       "B"),
            "\xB0"
            "A"
            "b");  // "A" is a second byte
  // These four border A-Z and a-z in ASCII and must stay as they are.
  EXPECT_EQ(asciiLower("@[`{"), "@[`{");
}

TEST(SplitAt, KeepsEmptyPiecesButNoneAfterAFinalSeparator) {
  using Pieces = std::vector<std::string>;
  EXPECT_EQ(splitAt("a,b", ","), (Pieces{"a", "b"}));
  EXPECT_EQ(splitAt(",a,,b,", ","), (Pieces{"", "a", "", "b"}));
  // A separator at the end adds no empty last piece, while one at the start or doubled does.
  EXPECT_EQ(splitAt("a,", ","), (Pieces{"a"}));
  EXPECT_EQ(splitAt(",", ","), (Pieces{""}));
  EXPECT_EQ(splitAt("", ","), Pieces{});
  EXPECT_EQ(splitAt("abc", ""), (Pieces{"abc"}));
  EXPECT_EQ(splitAt("key\xA1\xAA"
                    "90",
                    "\xA1\xAA"),
            (Pieces{"key", "90"}));
  // "\xA1\xA1\xAA" is the character A1A1 followed by the lone byte AA: no separator inside.
  EXPECT_EQ(splitAt("\xA1\xA1\xAA", "\xA1\xAA"), (Pieces{"\xA1\xA1\xAA"}));
}

}  // namespace
}  // namespace imgorder
