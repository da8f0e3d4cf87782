/*
 * Checks how fillWorkTable, matchLayers and winningLayerRow give each name key a layer. The tests
 * use the built-in table from loadLayerTable and small tables from loadLayerLines. A layer comes
 * from the last table row whose key occurs in the name key, ignoring ASCII case and never starting
 * on the second byte of a two-byte character. A name key that matches nothing leaves its cell as
 * it was. The callback given to fillWorkTable runs between steps and can abandon the fill.
 * winningLayerRow must name the same row matchLayers used, and this is checked on 20000 generated
 * keys per table.
 */
#include "engine/layer_matching.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/layer_table.h"
#include "engine/tables.h"
#include "engine/work_table.h"

namespace imgorder {
namespace {

class LayerMatching : public ::testing::Test {
 protected:
  // Each test gets the built-in table freshly loaded and an empty work table.
  LayerMatching() { loadLayerTable(layers); }
  TextTable layers = makeLayerTable();
  TextTable work = makeWorkTable();
};

TEST_F(LayerMatching, GivesEachNameTheLastMatchingLayer) {
  struct Case {
    const char* name;
    const char* key;
    const char* layer;
  };
  // "coat_b_cap_a.img" holds two table keys, and the later row, cap_a, gives 2100. "gemswd_b.img"
  // gets 650 from mswd_b inside it. Upper-case names still match. After a lone "\xB0" the "b" is a
  // second byte, so "body" is not found.
  const Case cases[] = {
      {"cap0001a.img", "cap_a.img", "2100"},
      {"CAP0001A.IMG", "CAP_A.IMG", "2100"},
      {"Cap0001A.img", "Cap_A.img", "2100"},
      {"cap_a.img", "cap_a.img", "2100"},
      {"gemswd0001b.img", "gemswd_b.img", "650"},
      {"coat0001b_cap01a.img", "coat_b_cap_a.img", "2100"},
      {"face12345678a.img", "face__a.img", ""},
      {"spear0001c1.img", "spear_c_.img", "2600"},
      {"body5.img", "body_.img", "90"},
      {"nobody.img", "nobody.img", "90"},
      {"readme.img", "readme.img", ""},
      {"\xB0"
       "body.img",
       "\xB0"
       "body.img",
       ""},  // "b" is a second byte
      {"\xB0\xB0"
       "body.img",
       "\xB0\xB0"
       "body.img",
       "90"},  // here it begins a character
  };
  std::vector<std::string_view> names;
  for (const Case& c : cases) names.emplace_back(c.name);
  ASSERT_TRUE(fillWorkTable(work, layers, names));
  ASSERT_EQ(work.rowCount(), static_cast<std::int32_t>(names.size()));
  for (std::int32_t row = 0; row < work.rowCount(); ++row) {
    EXPECT_EQ(work.getCell(row, work_column::name), cases[row].name);
    EXPECT_EQ(work.getCell(row, work_column::nameKey), cases[row].key) << cases[row].name;
    EXPECT_EQ(work.getCell(row, work_column::layer), cases[row].layer) << cases[row].name;
  }
}

// Whether a file is listed first or last must not change its layer.
TEST_F(LayerMatching, LayerDoesNotDependOnListingPosition) {
  // The same name listed first and last gets the same layer, so nothing carries over from earlier
  // rows.
  ASSERT_TRUE(fillWorkTable(work, layers, {"coat0001b_cap01a.img", "x.img", "coat0001b_cap01a.img"}));
  EXPECT_EQ(work.getCell(0, work_column::layer), "2100");
  EXPECT_EQ(work.getCell(2, work_column::layer), "2100");
}

TEST_F(LayerMatching, KeepsTheLayerCellWhereNothingMatches) {
  // matchLayers writes only when a key matches, so the stale 77 stays.
  work.setCell(work.appendRow(), work_column::nameKey, "readme.img");
  work.setCell(0, work_column::layer, "77");
  ASSERT_TRUE(matchLayers(work, layers));
  EXPECT_EQ(work.getCell(0, work_column::layer), "77");
}

TEST(LayerMatchingOwnTable, LastMatchingRowWinsEvenForAnEmptyKey) {
  TextTable layers = makeLayerTable();
  // In order, "ab" gives 1, the empty key gives 2, "b" gives 3 and "zz" gives 4. For "xab" the
  // keys "ab", empty and "b" all occur, and the last of them, "b", gives "3".
  loadLayerLines(layers,
                 "ab\xA1\xAA"
                 "1\r\n\xA1\xAA"
                 "2\r\nb\xA1\xAA"
                 "3\r\nzz\xA1\xAA"
                 "4");
  TextTable work = makeWorkTable();
  for (const char* key : {"xab", "a", "zz", "Z\xB0zz", ""}) {
    work.setCell(work.appendRow(), work_column::nameKey, key);
  }
  ASSERT_TRUE(matchLayers(work, layers));
  EXPECT_EQ(work.getCell(0, work_column::layer), "3");
  EXPECT_EQ(work.getCell(1, work_column::layer), "2");  // only the empty key occurs
  EXPECT_EQ(work.getCell(2, work_column::layer), "4");
  EXPECT_EQ(work.getCell(3, work_column::layer), "2");  // "z" after a lead byte begins no "zz"
  EXPECT_EQ(work.getCell(4, work_column::layer), "");   // nothing occurs in the empty text
}

TEST_F(LayerMatching, LetsEventsRunBeforeEachFileAndRowAndCanBeAbandoned) {
  int calls = 0;
  // Six calls for three names: one before each file and one before each row's match.
  ASSERT_TRUE(fillWorkTable(work, layers, {"a.img", "b.img", "c.img"}, [&] {
    ++calls;
    return PickProgress::Continue;
  }));
  EXPECT_EQ(calls, 6);

  work.clearRows();
  calls = 0;
  // Abandoning on the fifth call makes fillWorkTable return false; the first row has already been
  // matched and the last has not.
  EXPECT_FALSE(fillWorkTable(work, layers, {"cap01a.img", "b.img", "c.img"},
                             [&] { return ++calls == 5 ? PickProgress::Abandon : PickProgress::Continue; }));
  EXPECT_EQ(calls, 5);
  EXPECT_EQ(work.getCell(0, work_column::layer), "2100");  // matched before the abandon
  EXPECT_EQ(work.getCell(2, work_column::layer), "");
}

TEST_F(LayerMatching, WinningRowNamesTheKeyThatGaveTheLayer) {
  struct Case {
    const char* nameKey;
    const char* key;  // nullptr: no key occurs
  };
  const Case cases[] = {
      {"cap_a.img", "cap_a"},
      {"CAP_A.IMG", "cap_a"},
      {"coat_b_cap_a.img", "cap_a"},  // two keys occur; the later row wins
      {"gemswd_b.img", "mswd_b"},     // a later key inside the earlier one
      {"nobody.img", "body"},
      {"readme.img", nullptr},
      {"\xB0"
       "body.img",
       nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    // Returns the index of the winning layer row, or nullopt when no key occurs, which includes an
    // empty name key.
    const std::optional<std::int32_t> row = winningLayerRow(c.nameKey, layers);
    if (!c.key) {
      EXPECT_EQ(row, std::nullopt) << c.nameKey;
    } else {
      ASSERT_NE(row, std::nullopt) << c.nameKey;
      EXPECT_EQ(layers.getCell(*row, layer_column::key), c.key) << c.nameKey;
    }
  }
}

// The window explains a row's place with winningLayerRow; it must name the very
// key whose number matchLayers wrote, for any name.
class WinningRowAgreement : public ::testing::TestWithParam<const char*> {};

// Builds zero to five parts. About half are random table keys, some with the first byte's 0x20 bit
// cleared (upper-casing a letter) or the last byte dropped to make near misses. The rest are fixed
// pieces that include lone lead bytes and two-byte characters.
std::string generatedNameKey(std::mt19937& random, const TextTable& layers) {
  static const char* const pieces[] = {"_", ".img", "a", "B", "z", "\xB0", "\xB0\xB0", "\xA1\xAA", "\xC9\xCF\xD2\xC2",
                                       "1"};
  std::string key;
  const int parts = std::uniform_int_distribution<int>(0, 5)(random);
  for (int i = 0; i < parts; ++i) {
    if (layers.rowCount() > 0 && random() % 2 == 0) {
      std::string layerKey = layers.getCell(
          std::uniform_int_distribution<std::int32_t>(0, layers.rowCount() - 1)(random), layer_column::key);
      if (random() % 3 == 0 && !layerKey.empty()) layerKey[0] = static_cast<char>(layerKey[0] & ~0x20);
      if (random() % 3 == 0 && !layerKey.empty()) layerKey.pop_back();
      key += layerKey;
    } else {
      key += pieces[random() % std::size(pieces)];
    }
  }
  return key;
}

TEST_P(WinningRowAgreement, AgreesWithMatchLayersOnGeneratedNames) {
  TextTable layers = makeLayerTable();
  // An empty parameter selects the built-in table; any other parameter is parsed as layer lines.
  if (GetParam()[0] == '\0') {
    loadLayerTable(layers);
  } else {
    loadLayerLines(layers, GetParam());
  }
  // A fixed seed makes every run generate the same keys, so a failing key can be reproduced.
  std::mt19937 random(20261213);
  TextTable work = makeWorkTable();
  for (int i = 0; i < 20000; ++i) {
    work.setCell(work.appendRow(), work_column::nameKey, generatedNameKey(random, layers));
  }
  ASSERT_TRUE(matchLayers(work, layers));

  int matched = 0;
  for (std::int32_t row = 0; row < work.rowCount(); ++row) {
    const std::string nameKey = work.getCell(row, work_column::nameKey);
    const std::optional<std::int32_t> winner = winningLayerRow(nameKey, layers);
    // With no winner the cell must stay empty, just as the unmatched row in the abandon test stays
    // empty.
    const std::string expected = winner ? layers.getCell(*winner, layer_column::layer) : "";
    ASSERT_EQ(work.getCell(row, work_column::layer), expected) << testing::PrintToString(nameKey);
    if (winner) ++matched;
  }
  // Both outcomes must be well represented for the agreement to mean anything.
  EXPECT_GT(matched, 2000);
  EXPECT_LT(matched, 18000);
}

// The suite runs once per table, named BuiltIn for the empty parameter and Own for the inline
// text.
INSTANTIATE_TEST_SUITE_P(Tables, WinningRowAgreement,
                         ::testing::Values("",  // the built-in table
                                                // Every row a different number, so that the winner is visible;
                                                // an empty key, a two-byte key and keys inside other keys.
                                           "ab\xA1\xAA"
                                           "1\r\n\xA1\xAA"
                                           "2\r\nb\xA1\xAA"
                                           "3\r\nzz\xA1\xAA"
                                           "4\r\n"
                                           "\xB0\xB0\xA1\xAA"
                                           "5\r\na_\xA1\xAA"
                                           "6\r\n_b\xA1\xAA"
                                           "7"),
                         [](const ::testing::TestParamInfo<const char*>& table) {
                           return table.param[0] == '\0' ? std::string("BuiltIn") : std::string("Own");
                         });

}  // namespace
}  // namespace imgorder
