/*
 * Pins the built-in layer text byte for byte, along with the rows loaded from it. The text is 167
 * lines split by CR LF, each a key, the two-byte separator and a layer number, with no empty line
 * and nothing after the last line. loadLayerTable fills rows in text order, replaces any earlier
 * rows, and must agree with the shared kLayerRows list. loadLayerLines skips lines that are not a
 * key, one separator and a number.
 */
#include "engine/layer_table.h"

#include <gtest/gtest.h>

#include "engine/tables.h"
#include "engine/text_rules.h"
#include "tests/support/layer_rows.h"

namespace imgorder {
namespace {

TEST(LayerTableText, HasTheExactShape) {
  const std::string_view text = layerTableText();
  EXPECT_EQ(text.size(), 2411u);
  // The first 8 bytes are "body" (4), the separator (2) and "90" (2). The last 13 are "shoes_f"
  // (7), the separator (2) and "2880" (4).
  EXPECT_EQ(text.substr(0, 8),
            "body\xA1\xAA"
            "90");
  EXPECT_EQ(text.substr(text.size() - 13),
            "shoes_f\xA1\xAA"
            "2880");  // no CR LF after the last line
  EXPECT_EQ(splitAt(text, "\r\n").size(), 167u);
  EXPECT_EQ(text.find("\r\n\r\n"), std::string_view::npos);
}

TEST(LoadLayerTable, FillsTheRowsInTextOrder) {
  TextTable layers = makeLayerTable();
  loadLayerTable(layers);
  loadLayerTable(layers);  // a second load replaces, never adds
  ASSERT_EQ(layers.rowCount(), 167);
  struct Row {
    std::int32_t row;
    const char* key;
    const char* layer;
  };
  // Rows 118 and 136 share the key bswd_c, so keys are not unique in the table.
  for (const Row& r : {Row{0, "body", "90"}, Row{29, "mswd_b", "650"}, Row{94, "cap_a", "2100"},
                       Row{118, "bswd_c", "2600"}, Row{136, "bswd_c", "2600"}, Row{166, "shoes_f", "2880"}}) {
    EXPECT_EQ(layers.getCell(r.row, 0), r.key) << r.row;
    EXPECT_EQ(layers.getCell(r.row, 1), r.layer) << r.row;
  }
  // Starting from 0, each layer must be at least the one before it, so the table runs in number
  // order.
  std::int32_t previous = 0;
  for (std::int32_t row = 0; row < layers.rowCount(); ++row) {
    const std::int32_t layer = std::stoi(layers.getCell(row, 1));
    EXPECT_GE(layer, previous) << "layer numbers never decrease, row " << row;
    previous = layer;
  }
}

// One wrong digit in 2411 bytes misplaces every file of that part.
TEST(LoadLayerTable, HoldsEveryPublishedRowExactly) {
  TextTable layers = makeLayerTable();
  loadLayerTable(layers);
  ASSERT_EQ(layers.rowCount(), static_cast<std::int32_t>(testing::kLayerRows.size()));
  std::string written;
  for (std::size_t row = 0; row < testing::kLayerRows.size(); ++row) {
    const testing::LayerRow& expected = testing::kLayerRows[row];
    const auto at = static_cast<std::int32_t>(row);
    EXPECT_EQ(layers.getCell(at, layer_column::key), expected.key) << "row " << row;
    EXPECT_EQ(layers.getCell(at, layer_column::layer), expected.layer) << "row " << row;
    // CR LF goes only between lines, matching the text's lack of one after the last line.
    if (row > 0) written += "\r\n";
    written += std::string(expected.key) + "\xA1\xAA" + expected.layer;
  }
  EXPECT_EQ(layerTableText(), written);
}

TEST(LoadLayerLines, PassesOverLinesThatAreNotKeyAndNumber) {
  TextTable layers = makeLayerTable();
  loadLayerLines(layers,
                 "plain\r\n"  // no separator
                 "a\xA1\xAA"
                 "1\xA1\xAA"
                 "2\r\n"                 // two separators
                 "trailing\xA1\xAA\r\n"  // one piece only
                 "\r\n"                  // empty line
                 "\xA1\xAA"
                 "5\r\n"  // empty key still makes a row
                 "cap_a\xA1\xAA"
                 "2100");
  // Of the seven pieces, only the empty-key line and the cap_a line become rows.
  ASSERT_EQ(layers.rowCount(), 2);
  EXPECT_EQ(layers.getCell(0, 0), "");
  EXPECT_EQ(layers.getCell(0, 1), "5");
  EXPECT_EQ(layers.getCell(1, 0), "cap_a");
}

}  // namespace
}  // namespace imgorder
