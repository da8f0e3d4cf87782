/*
 * Tests how a file name becomes its key. Every digit turns into a star, and each pass replaces the
 * longest star runs with "_". As the cases show, one pass collapses at most seven: ten digits
 * become "_***" after one pass and "__" after two. A digit that is the second byte of a two-byte
 * character stays as it is. writeFullNameKey and deriveFullNameKey must give what unlimited passes
 * give.
 */
#include "engine/name_key.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>

namespace imgorder {
namespace {

struct KeyCase {
  const char* name;
  std::int32_t passes;
  const char* key;
};

TEST(DeriveNameKey, CollapsesTheLongestStarRunsOnePassAtATime) {
  // With zero passes the digits are already stars. "a1b22c333d4444" needs four passes, one per run
  // length, and passes beyond that change nothing.
  const KeyCase cases[] = {
      {"cap0001a.img", 1, "cap_a.img"},
      {"CAP0001A.IMG", 1, "CAP_A.IMG"},
      {"cap_a.img", 1, "cap_a.img"},
      {"coat0001b_cap01a.img", 1, "coat_b_cap**a.img"},
      {"coat0001b_cap01a.img", 2, "coat_b_cap_a.img"},
      {"a1b22c333d4444.img", 1, "a*b**c***d_.img"},
      {"a1b22c333d4444.img", 2, "a*b**c_d_.img"},
      {"a1b22c333d4444.img", 3, "a*b_c_d_.img"},
      {"a1b22c333d4444.img", 4, "a_b_c_d_.img"},
      {"a1b22c333d4444.img", 9, "a_b_c_d_.img"},
      {"0123456789.img", 1, "_***.img"},
      {"0123456789.img", 2, "__.img"},
      {"x10y.img", 1, "x_y.img"},
      {"face12345678a.img", 1, "face_*a.img"},
      {"face12345678a.img", 2, "face__a.img"},
      {"spear0001c1.img", 1, "spear_c*.img"},
      {"spear0001c1.img", 2, "spear_c_.img"},
      {"cap01a.img", 0, "cap**a.img"},
      {"\xB0"
       "1x2.img",
       5,
       "\xB0"
       "1x_.img"},  // "\xB0\x31" is one character, not a digit
  };
  for (const KeyCase& c : cases) {
    EXPECT_EQ(deriveNameKey(c.name, c.passes), c.key) << c.name << " with " << c.passes;
  }
}

TEST(DeriveFullNameKey, LeavesNoStarWhateverTheRuns) {
  for (const KeyCase& c :
       {KeyCase{"coat0001b_cap01a.img", 0, "coat_b_cap_a.img"}, KeyCase{"a1b22c333d4444.img", 0, "a_b_c_d_.img"},
        KeyCase{"face12345678a.img", 0, "face__a.img"}, KeyCase{"12345678901234567.img", 0, "___.img"},
        KeyCase{"readme.img", 0, "readme.img"}}) {
    EXPECT_EQ(deriveFullNameKey(c.name), c.key) << c.name;
  }
}

// The one walk against the plain passes, run until nothing changes, on names
// made of what the passes care about: digit and star runs of every length,
// two-byte characters whose second byte is a digit or a star, a lead byte at
// the very end.
TEST(WriteFullNameKey, MatchesThePlainPassesOnManyGeneratedNames) {
  // The pieces include single digits, stars, and runs of 8 and 16 digits that are longer than one
  // pass collapses.
  const std::string pieces[] = {"0",
                                "7",
                                "*",
                                "_",
                                "a",
                                "B",
                                ".img",
                                "\xB0",
                                "\xB0"
                                "1",
                                "\xA3"
                                "*",
                                "\xD6\xD0",
                                "coat",
                                "cap",
                                "12345678",
                                "0000000000000000"};
  std::mt19937 random(20261213);
  // The key starts out non-empty, so each comparison also shows that writeFullNameKey replaces
  // whatever the string held.
  std::string key = "left over";
  for (int n = 0; n < 20000; ++n) {
    std::string name;
    for (std::size_t count = random() % 12; count > 0; --count) name += pieces[random() % std::size(pieces)];
    if (random() % 10 == 0) name += "\xB0";
    // The largest int32 pass count runs the passes until nothing changes.
    const std::string plain = deriveNameKey(name, std::numeric_limits<std::int32_t>::max());
    writeFullNameKey(name, key);
    ASSERT_EQ(key, plain) << "name: " << name;
    ASSERT_EQ(deriveFullNameKey(name), plain) << "name: " << name;
  }
}

}  // namespace
}  // namespace imgorder
