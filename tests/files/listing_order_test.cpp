#include "files/listing_order.h"

#include <gtest/gtest.h>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace imgorder::files {
namespace {

// The plain order the lister used before: one whole sort key per name,
// compared byte by byte.
void appendUtf8(UChar32 cp, std::string& out) {
  char bytes[U8_MAX_LENGTH];
  std::int32_t length = 0;
  U8_APPEND_UNSAFE(bytes, length, cp);
  out.append(bytes, static_cast<std::size_t>(length));
}

template <typename Sink>
bool forEachCodePoint(std::string_view bytes, Sink sink) {
  bool wellFormed = true;
  const auto length = static_cast<std::int32_t>(bytes.size());
  for (std::int32_t i = 0; i < length;) {
    UChar32 cp = 0;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wconversion"
    U8_NEXT(bytes.data(), i, length, cp);
#pragma GCC diagnostic pop
    wellFormed = wellFormed && cp >= 0;
    sink(cp >= 0 ? cp : UChar32{0xFFFD});
  }
  return wellFormed;
}

std::string plainSortKey(std::string_view name) {
  std::string key;
  const bool wellFormed = forEachCodePoint(name, [&](UChar32 cp) {
    if (cp < 0x80) {
      key += (cp >= 'a' && cp <= 'z') ? static_cast<char>(cp - 'a' + 'A') : static_cast<char>(cp);
    } else {
      appendUtf8(u_toupper(cp), key);
    }
  });
  key += '\0';
  if (wellFormed) return key + std::string(name);
  forEachCodePoint(name, [&](UChar32 cp) { appendUtf8(cp, key); });
  key += '\0';
  return key + std::string(name);
}

int sign(int value) { return (value > 0) - (value < 0); }

// Names that tie for long stretches: shared starts, case pairs, lookalikes
// (a real U+FFFD against bad bytes above and below its first byte), letters
// whose upper case is longer or shorter in UTF-8, and lengths around the
// 16-byte prefix.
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
                                "\xFF",
                                "\x80",
                                "\xC3",
                                "\xE4\xB8\xAD",
                                "\xF0\x9F\x98\x80",
                                "\xC4\xB1",
                                "\xC5\xBF",
                                "\xE1\xBA\x9E",
                                "\xC3\x9F",
                                "coat",
                                "COAT"};
  std::mt19937 random(20261213);
  std::set<std::string> names;
  while (names.size() < count) {
    std::string name = random() % 2 ? "weapon0001234_" : "Weapon0001234_";
    if (random() % 4 == 0) name.clear();
    for (std::size_t n = random() % 8; n > 0; --n) name += pieces[random() % std::size(pieces)];
    name += random() % 2 ? ".img" : ".IMG";
    names.insert(name);
  }
  return {names.begin(), names.end()};
}

TEST(ListingOrder, ComparesAsThePlainSortKeysOnManyGeneratedNames) {
  const std::vector<std::string> names = generatedNames(3000);
  std::vector<std::string> keys;
  for (const std::string& name : names) keys.push_back(plainSortKey(name));
  std::mt19937 random(11);
  for (int n = 0; n < 100000; ++n) {
    const std::size_t i = random() % names.size();
    const std::size_t j = random() % names.size();
    const std::string& a = names[i];
    const std::string& b = names[j];
    const std::string& keyA = keys[i];
    const std::string& keyB = keys[j];
    ASSERT_EQ(compareListingNames(a, b), sign(keyA.compare(keyB))) << "[" << a << "] [" << b << "]";
    // A prefix never contradicts the whole comparison.
    if (listingPrefix(a) < listingPrefix(b)) {
      ASSERT_LT(keyA, keyB) << "[" << a << "] [" << b << "]";
    }
  }
}

TEST(ListingOrder, SortOnPrefixesGivesThePlainOrder) {
  const std::vector<std::string> names = generatedNames(20000);
  std::vector<std::pair<std::string, std::string>> byKey;
  for (const std::string& name : names) byKey.emplace_back(plainSortKey(name), name);
  std::sort(byKey.begin(), byKey.end());
  std::vector<std::string> expected;
  for (const auto& [key, name] : byKey) expected.push_back(name);
  std::vector<std::string> sorted = names;
  std::shuffle(sorted.begin(), sorted.end(), std::mt19937(3));
  std::sort(sorted.begin(), sorted.end(), [](const std::string& a, const std::string& b) {
    const ListingPrefix pa = listingPrefix(a);
    const ListingPrefix pb = listingPrefix(b);
    return pa != pb ? pa < pb : compareListingNames(a, b) < 0;
  });
  EXPECT_EQ(sorted, expected);
}

}  // namespace
}  // namespace imgorder::files
