/*
 * Checks compareListingNames, appendListingKey and orderEntries against the plain reference order
 * from tests/support, both on thousands of generated names built to tie over long stretches and on
 * hand-picked cases. Random pairs must compare exactly as the reference does. Whenever two byte
 * keys differ, their order must match plainListingLess, and the reference's upper-cased forms must
 * differ too, so a key difference can decide alone. Shuffled names stored in FolderEntries must
 * come out of orderEntries in the reference order. The hand-picked cases pin the order by UTF-16
 * units: pairs against BMP characters on both sides of the surrogate range, and case folding only
 * inside the BMP.
 */
#include "files/listing_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "files/folder_listing.h"
#include "tests/support/plain_listing_order.h"

namespace imgorder::files {
namespace {

using testing::plainCompareListingNames;
using testing::plainListingKey;
using testing::plainListingLess;

// Names that tie for long stretches: long shared starts (past any cached
// key bytes), case pairs, lookalikes (a real U+FFFD against bad bytes above
// and below its first byte), letters whose upper case is longer or shorter in
// UTF-8, both sides of the surrogates in UTF-16, and lengths around 12 and 16
// bytes.
std::vector<std::string> generatedNames(std::size_t count) {
  const std::string pieces[] = {"a",
                                "A",
                                "z",
                                "_",
                                ".",
                                "0",
                                "9",
                                "\xC3\xA4",
                                "\xC3\x84",
                                "\xEF\xBF\xBD",
                                "\xEF\xBC\xA1",  // U+FF21, above the surrogates in UTF-16
                                "\xEF\xBD\x81",  // U+FF41, lower case of U+FF21
                                "\xED\x9F\xBF",  // U+D7FF, just below them
                                "\xFF",
                                "\x80",
                                "\xC3",
                                "\xED\xA0\x80",  // an encoded surrogate: ill-formed
                                "\xE4\xB8\xAD",
                                "\xE5\xA4\xB4",
                                "\xF0\x9F\x98\x80",
                                "\xF0\x90\x90\xA8",  // U+10428, has a lower/upper pair outside the BMP
                                "\xF0\x90\x90\x80",
                                "\xC4\xB1",
                                "\xC5\xBF",
                                "\xE1\xBA\x9E",
                                "\xC3\x9F",
                                "coat",
                                "COAT"};
  // The starts give long shared prefixes: two that differ only in the case of their first letter,
  // an empty one, 30 x's, and one three-byte character repeated ten times.
  const std::string starts[] = {"weapon0001234_", "Weapon0001234_", "", std::string(30, 'x'),
                                "\xE5\xA4\xB4\xE5\xA4\xB4\xE5\xA4\xB4\xE5\xA4\xB4\xE5\xA4\xB4\xE5\xA4\xB4\xE5\xA4\xB4"
                                "\xE5\xA4\xB4\xE5\xA4\xB4\xE5\xA4\xB4"};
  // Fixed seeds make every run build the same names and pick the same pairs, so a failure repeats.
  std::mt19937 random(20261213);
  std::set<std::string> names;
  // The set drops duplicates and the loop runs until count distinct names exist, so the result
  // holds no equal pair and is in plain byte order.
  while (names.size() < count) {
    std::string name = starts[random() % std::size(starts)];
    // Between zero and seven pieces follow the start, then ".img" or ".IMG", so names that differ
    // only in the suffix's case also occur.
    for (std::size_t n = random() % 8; n > 0; --n) name += pieces[random() % std::size(pieces)];
    name += random() % 2 ? ".img" : ".IMG";
    names.insert(name);
  }
  return {names.begin(), names.end()};
}

TEST(ListingOrder, ComparesAsThePlainOrderOnManyGeneratedNames) {
  const std::vector<std::string> names = generatedNames(3000);
  std::mt19937 random(11);
  for (int n = 0; n < 100000; ++n) {
    const std::string& a = names[random() % names.size()];
    const std::string& b = names[random() % names.size()];
    ASSERT_EQ(compareListingNames(a, b), plainCompareListingNames(a, b)) << "[" << a << "] [" << b << "]";
    // Keys alone never contradict it.
    std::string keyA;
    std::string keyB;
    appendListingKey(a, keyA);
    appendListingKey(b, keyB);
    // Equal keys cannot decide and leave the outcome to the full comparison, so only differing
    // keys are held to plainListingLess.
    if (keyA != keyB) {
      ASSERT_EQ(keyA < keyB, plainListingLess(a, b)) << "[" << a << "] [" << b << "]";
      // This also means names equal apart from case never get different keys.
      ASSERT_NE(plainListingKey(a).upper, plainListingKey(b).upper);
    }
  }
}

TEST(ListingOrder, OrderingEntriesGivesThePlainOrder) {
  const std::vector<std::string> names = generatedNames(20000);
  std::vector<std::string> shuffled = names;
  // Shuffling first keeps orderEntries from receiving names already in byte order.
  std::shuffle(shuffled.begin(), shuffled.end(), std::mt19937(3));
  FolderEntries entries;
  // store returns false when it refuses a name; ASSERT stops here so later failures are not
  // misleading.
  for (const std::string& name : shuffled) ASSERT_TRUE(entries.store(name, name));
  ASSERT_TRUE(orderEntries(entries, {}));
  std::vector<std::string> ordered;
  for (const FolderEntryView entry : entries) ordered.emplace_back(entry.name);
  std::vector<std::string> expected = names;
  // The names are distinct, so the expected order is fully fixed even though std::sort is not
  // stable.
  std::sort(expected.begin(), expected.end(), plainListingLess);
  EXPECT_EQ(ordered, expected);
}

TEST(ListingOrder, ComparesUtf16UnitsNotCodePoints) {
  struct Case {
    const char* what;
    std::string first;  // sorts first
    std::string second;
  };
  const Case cases[] = {
      {"a surrogate pair (0xD83D) below U+FF21",
       "a\xF0\x9F\x98\x80"
       "cap_a.img",
       "a\xEF\xBC\xA1"
       "cap_a.img"},
      {"a surrogate pair above U+D7FF", "\xED\x9F\xBF.img", "\xF0\x90\x80\x80.img"},
      {"U+FFFD above every surrogate pair", "\xF4\x8F\xBF\xBF.img", "\xEF\xBF\xBD.img"},
      {"no case folding outside the BMP", "\xF0\x90\x90\x80.img", "\xF0\x90\x90\xA8.img"},
      {"case folding inside it", "\xEF\xBC\xA1.img",
       "\xEF\xBD\x81"
       "b.img"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both directions are checked, so each case shows the comparison is antisymmetric, and the
    // reference must agree on the same order.
    EXPECT_LT(compareListingNames(c.first, c.second), 0);
    EXPECT_GT(compareListingNames(c.second, c.first), 0);
    EXPECT_LT(plainCompareListingNames(c.first, c.second), 0);
  }
}

}  // namespace
}  // namespace imgorder::files
