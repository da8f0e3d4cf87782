/*
 * Tests sortWorkTable and the comparisons behind it. Layer cells are read as integers by
 * textToInteger, so an empty cell counts as 0 and sorts as the smallest. Rows with equal values
 * keep their listing order and move with all their cells. textCompare orders name keys by the
 * pinned locale, not by bytes.
 */
#include "engine/row_ordering.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/tables.h"
#include "tests/support/chinese_locale.h"

namespace imgorder {
namespace {

// Collation follows the user's locale; pin a Chinese one, as the tool's users have.
const bool kLocalePinned = testing::pinChineseLocale();

// Rows named after their layer cell, in listing order.
TextTable workTableWithLayers(std::initializer_list<std::pair<const char*, const char*>> rows) {
  // Name and key are the same text, so a sort by key can be read straight from the names.
  TextTable work = makeWorkTable();
  for (const auto& [name, layer] : rows) {
    const std::int32_t row = work.appendRow();
    work.setCell(row, work_column::name, name);
    work.setCell(row, work_column::nameKey, name);
    work.setCell(row, work_column::layer, layer);
  }
  return work;
}

std::vector<std::string> names(const TextTable& work) {
  std::vector<std::string> result;
  for (std::int32_t row = 0; row < work.rowCount(); ++row) result.push_back(work.getCell(row, 0));
  return result;
}

using Names = std::vector<std::string>;

TEST(SortWorkTable, OrdersByLayerNumberAsNumbers) {
  struct Case {
    const char* name;
    SortSelection selection;
    Names expected;
  };
  // With no column the direction is ignored and the rows stay as they were listed.
  const Case cases[] = {
      {"largest first", {SortColumn::layer, SortDirection::descending}, {"2880", "1000", "90", "none"}},
      {"smallest first", {SortColumn::layer, SortDirection::ascending}, {"none", "90", "1000", "2880"}},
      {"no ordering, descending", {SortColumn::none, SortDirection::descending}, {"90", "2880", "1000", "none"}},
      {"no ordering, ascending", {SortColumn::none, SortDirection::ascending}, {"90", "2880", "1000", "none"}},
  };
  for (const Case& c : cases) {
    TextTable work = workTableWithLayers({{"90", "90"}, {"2880", "2880"}, {"1000", "1000"}, {"none", ""}});
    sortWorkTable(work, c.selection);
    EXPECT_EQ(names(work), c.expected) << c.name;
  }
}

TEST(SortWorkTable, KeepsListingOrderAmongEqualLayers) {
  TextTable work =
      workTableWithLayers({{"x1", ""}, {"a1", "650"}, {"x2", ""}, {"b", "900"}, {"a2", "650"}, {"a3", "650"}});
  // The default selection sorts by layer, largest first: 900, then the three 650s in listing
  // order, then the two empty layers.
  sortWorkTable(work, {});
  EXPECT_EQ(names(work), (Names{"b", "a1", "a2", "a3", "x1", "x2"}));
  EXPECT_EQ(work.getCell(0, work_column::layer), "900");  // cells move with their row
}

TEST(SortWorkTable, OrdersByNameKeyWithCaseMattering) {
  TextTable work = workTableWithLayers({{"b", ""}, {"B", ""}, {"a", ""}, {"A", ""}});
  // A lower-case letter goes before its upper-case form, and descending is the exact reverse.
  sortWorkTable(work, {SortColumn::nameKey, SortDirection::ascending});
  EXPECT_EQ(names(work), (Names{"a", "A", "b", "B"}));
  sortWorkTable(work, {SortColumn::nameKey, SortDirection::descending});
  EXPECT_EQ(names(work), (Names{"B", "b", "A", "a"}));
}

TEST(TextCompare, IsLocaleAwareNotByteOrder) {
  // The locale is pinned when kLocalePinned is initialized, before any test runs; if pinning
  // failed, the expectations below would mean nothing.
  ASSERT_TRUE(kLocalePinned);
  // 亍 (chu) goes before 中 (zhong) in pinyin order, although its bytes are larger.
  EXPECT_LT(textCompare("\xD8\xA1", "\xD6\xD0"), 0);
  EXPECT_EQ(textCompare("abc", "abc"), 0);
  EXPECT_LT(textCompare("a", "B"), 0);  // bytes would put "B" first
  EXPECT_GT(textCompare("b", "A"), 0);
  EXPECT_NE(textCompare("a", "A"), 0);
  EXPECT_LT(textCompare("", "a"), 0);
  // Latin before Han, as Windows orders them (Chinese collation would reorder).
  EXPECT_LT(textCompare("zz", "\xD6\xD0"), 0);
  EXPECT_GT(textCompare("\xB0\xA1", "A"), 0);
}

TEST(TextToInteger, ReadsLikeAtoiWithFullWidthForms) {
  struct Case {
    const char* name;
    const char* text;
    std::int32_t value;
  };
  // Full-width digits, the full-width minus and the ideographic space count like their ASCII
  // forms. The value wraps modulo 2^32, so 4294967297 = 2^32 + 1 gives 1, and 2147483648 gives the
  // smallest int32.
  const Case cases[] = {
      {"leading blanks", "  42", 42},
      {"plus sign", "+7", 7},
      {"minus sign", "-3", -3},
      {"trailing letters", "12ab", 12},
      {"leading letters", "ab12", 0},
      {"empty", "", 0},
      {"every blank", "\t\r\n 5", 5},
      {"blank after the sign", "- 5", 0},
      {"full-width digits", "\xA3\xB2\xA3\xB8\xA3\xB8\xA3\xB0", 2880},
      {"ideographic space, full-width minus", "\xA1\xA1\xA3\xAD\xA3\xB9", -9},
      {"another two-byte character stops",
       "\xB0\xB2"
       "5",
       0},
      {"wraps past 32 bits", "4294967297", 1},
      {"one past the largest", "2147483648", std::numeric_limits<std::int32_t>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(textToInteger(c.text), c.value) << c.name;
}

TEST(CompareRows, NeverOverflowsOnExtremeNumbers) {
  // Subtracting these two values would overflow 32 bits, yet the sign of the result must still
  // follow the direction.
  EXPECT_GT(compareRows("2147483647", "-2147483648", {SortColumn::layer, SortDirection::ascending}), 0);
  EXPECT_LT(compareRows("2147483647", "-2147483648", {SortColumn::layer, SortDirection::descending}), 0);
}

}  // namespace
}  // namespace imgorder
