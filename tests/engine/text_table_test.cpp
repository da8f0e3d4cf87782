/*
 * Tests TextTable on tables from makeWorkTable, which has three columns, and makeLayerTable:
 * appending, reading and setting cells, deleting, clearing, sorting and taking rows from another
 * table. sortRows orders rows by their item values through a comparator given a param, moves each
 * row's cells, tag and value together, keeps equal rows in their order, and can be abandoned
 * through a progress callback. An observer is told of each append, delete, cell change and reset.
 * Cells with no text of their own read a column source keyed by the row tag.
 */
#include "engine/text_table.h"

#include <gtest/gtest.h>

#include "engine/tables.h"

namespace imgorder {
namespace {

// Reads column 0 row by row through getCell, so a whole table's order compares as one vector.
std::vector<std::string> column0(const TextTable& table) {
  std::vector<std::string> texts;
  for (std::int32_t row = 0; row < table.rowCount(); ++row) texts.push_back(table.getCell(row, 0));
  return texts;
}

// One row per name, in column 0 of a work table.
TextTable tableOf(const std::vector<std::string>& names) {
  TextTable table = makeWorkTable();
  for (const std::string& name : names) table.setCell(table.appendRow(), 0, name);
  return table;
}

TEST(TextTable, AppendsEmptyRowsAtTheEnd) {
  TextTable table = makeWorkTable();
  // appendRow returns the new row's index: 0 for the first, 7 for the eighth after six more; the
  // new row is empty in all three columns and has item value 0.
  EXPECT_EQ(table.appendRow(), 0);
  for (int i = 0; i < 6; ++i) table.appendRow();
  EXPECT_EQ(table.appendRow(), 7);
  EXPECT_EQ(table.rowCount(), 8);
  for (std::int32_t column = 0; column < 3; ++column) EXPECT_EQ(table.getCell(7, column), "");
  EXPECT_EQ(table.itemValue(7), 0);
}

// Row 2 of two rows, negative rows and column 3 are all outside: setCell, deleteRow and
// setItemValue ignore them and getCell gives "".
TEST(TextTable, OutOfRangeRowsAndColumnsChangeNothing) {
  TextTable table = tableOf({"A", "B"});
  table.setCell(2, 0, "x");
  table.setCell(-1, 0, "x");
  table.setCell(0, 3, "x");
  table.deleteRow(-1);
  table.deleteRow(2);
  table.setItemValue(5, 9);
  EXPECT_EQ(column0(table), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(table.getCell(-1, 0), "");
  EXPECT_EQ(table.getCell(0, 3), "");
  EXPECT_EQ(table.getCell(0, -1), "");
}

TEST(TextTable, DeleteRowMovesLaterRowsUp) {
  TextTable table = tableOf({"A", "B", "C"});
  table.deleteRow(0);
  EXPECT_EQ(column0(table), (std::vector<std::string>{"B", "C"}));
}

TEST(TextTable, ClearRowsKeepsColumns) {
  TextTable table = tableOf({"A", "B"});
  table.clearRows();
  EXPECT_EQ(table.rowCount(), 0);
  EXPECT_EQ(table.appendRow(), 0);
  EXPECT_EQ(table.columnCount(), 3);
}

// Longer than the first block and than the largest: each gets a block of its
// own, and the texts around them stay where they were.
TEST(TextTable, KeepsLongTextsWhole) {
  TextTable table = makeWorkTable();
  // The last long text is 3 << 20 = 3,145,728 bytes; each text must read back whole, and the short
  // ones between them keep their rows.
  const std::vector<std::string> texts = {"short", std::string(2000, '\xB0'), "after", std::string(3 << 20, 'x'),
                                          "end"};
  for (const std::string& text : texts) table.setCell(table.appendRow(), 1, text);
  for (std::size_t row = 0; row < texts.size(); ++row)
    EXPECT_EQ(table.getCell(static_cast<std::int32_t>(row), 1), texts[row]);
}

TEST(TextTable, SortMovesWholeRowsWithTheirTagsAndIsStable) {
  // Enough equal keys, interleaved, that an unstable sort would show it
  // (below 16 rows std::sort happens to keep the order).
  std::vector<std::string> cells;
  // "bacb"[i % 4] starts rows 0, 3, 4, 7 and so on with 'b', so 40 rows give 20 'b', 10 'a' and 10
  // 'c', each followed by its first row index.
  for (int i = 0; i < 40; ++i) cells.push_back(std::string(1, "bacb"[i % 4]) + std::to_string(i));
  TextTable table = tableOf(cells);
  for (std::int32_t row = 0; row < table.rowCount(); ++row) {
    // The item value is the letter's code, 'a' 97 to 'c' 99, so rows with one letter tie.
    table.setItemValue(row, table.getCell(row, 0)[0]);  // rank by first letter only
    table.setRowTag(row, row);
  }
  // With param 1 the comparator returns b - a, so larger values come first: all 'c' rows, then
  // 'b', then 'a', each group in its first order, as built below.
  table.sortRows([](std::int32_t a, std::int32_t b, std::intptr_t param) { return (b - a) * param; }, 1);
  std::vector<std::string> expected;
  for (char letter : {'c', 'b', 'a'})
    for (const std::string& cell : cells)
      if (cell[0] == letter) expected.push_back(cell);
  EXPECT_EQ(column0(table), expected);
  for (std::int32_t row = 0; row < table.rowCount(); ++row) {
    // The digits are the row's first index, which was also its tag, so the tag must have moved
    // with the row.
    EXPECT_EQ(table.rowTag(row), std::stoi(table.getCell(row, 0).substr(1)));
    EXPECT_EQ(table.itemValue(row), table.getCell(row, 0)[0]);
  }
}

// Records what a view over the table would be told.
class RecordingObserver : public TableObserver {
 public:
  std::vector<std::string> events;
  void rowAboutToBeAppended(std::int32_t row) override { add("append", row); }
  void rowAppended() override {}
  void rowAboutToBeDeleted(std::int32_t row) override { add("delete", row); }
  void rowDeleted() override {}
  // Row and column packed in one number: row 1, column 0 records "cell10".
  void cellChanged(std::int32_t row, std::int32_t column) override { add("cell", row * 10 + column); }
  void tableAboutToBeReset() override { events.push_back("reset"); }
  void tableReset() override { events.push_back("done"); }

 private:
  void add(const char* what, std::int32_t n) { events.push_back(what + std::to_string(n)); }
};

TEST(TextTable, TellsItsObserver) {
  TextTable table = makeLayerTable();
  RecordingObserver observer;
  table.setObserver(&observer);
  table.setCell(table.appendRow(), 1, "1");
  table.deleteRow(0);
  for (int i = 0; i < 3; ++i) table.setCell(table.appendRow(), 0, "x");
  table.clearRows();
  // Trace: append row 0, set its column 1, delete row 0, three appends each followed by a column 0
  // cell, then clearRows as one reset; rowAppended and rowDeleted record nothing.
  EXPECT_EQ(observer.events, (std::vector<std::string>{"append0", "cell1", "delete0", "append0", "cell0", "append1",
                                                       "cell10", "append2", "cell20", "reset", "done"}));
  EXPECT_EQ(table.rowCount(), 0);
}

// Enough text to fill several of the table's blocks, rewritten shorter and
// longer: every cell keeps exactly its last text, and a copy is its own.
TEST(TextTable, EveryCellKeepsItsLastTextAcrossManyBlocks) {
  TextTable table = makeWorkTable();
  std::vector<std::string> expected;
  for (int i = 0; i < 60000; ++i) {
    expected.push_back("name" + std::string(static_cast<std::size_t>(i % 50), 'x') + std::to_string(i));
    table.setCell(table.appendRow(), 1, expected.back());
  }
  for (std::size_t i = 0; i < expected.size(); i += 3) {
    // Every third row is rewritten, odd indexes cut to three bytes and even ones made longer, so
    // texts shrink and grow in place.
    expected[i] = i % 2 ? expected[i].substr(0, 3) : expected[i] + "-longer";
    table.setCell(static_cast<std::int32_t>(i), 1, expected[i]);
  }
  // The copy is taken before row 0 changes; that change must not reach it.
  const TextTable copy = table;
  table.setCell(0, 1, "changed");
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(copy.cell(static_cast<std::int32_t>(i), 1), expected[i]) << i;
    // Row 0 was changed after the copy and is checked on its own below.
    if (i > 0) {
      ASSERT_EQ(table.cell(static_cast<std::int32_t>(i), 1), expected[i]) << i;
    }
  }
  EXPECT_EQ(table.cell(0, 1), "changed");
}

TEST(TextTable, UnsetCellsReadTheColumnSourceByRowTag) {
  const std::vector<std::string> names = {"zero.img", "one.img", "two.img"};
  TextTable table = makeWorkTable();
  // The source returns a view into names, captured by reference, which outlives the table here.
  table.setColumnSource(0, [&](std::int32_t tag) { return std::string_view(names[static_cast<std::size_t>(tag)]); });
  for (std::int32_t tag : {2, 0, 1}) table.setRowTag(table.appendRow(), tag);
  table.appendRow();  // no tag: nothing to read
  // Row 2 is tagged 1, but its own text wins over the source's "one.img".
  table.setCell(2, 0, "own text");
  EXPECT_EQ(column0(table), (std::vector<std::string>{"two.img", "zero.img", "own text", ""}));
  EXPECT_EQ(table.getCell(0, 1), "");  // other columns have no source

  for (std::int32_t row = 0; row < table.rowCount(); ++row) table.setItemValue(row, table.rowTag(row));
  // Item values are the tags, sorted ascending: tags 0, 1 and 2 follow the untagged row, and "own
  // text" moves with its row, not with the source.
  table.sortRows([](std::int32_t a, std::int32_t b, std::intptr_t) { return a - b; }, 0);
  EXPECT_EQ(column0(table), (std::vector<std::string>{"", "zero.img", "own text", "two.img"}));
}

// Wherever a sort is abandoned, no row is torn apart: the rows are in their
// old order, or (abandoned while they moved) in the new one.
TEST(TextTable, AbandonedSortNeverMixesRows) {
  constexpr int kRows = 20000;
  // Values run from 20000 down to 1, so an ascending sort reverses the rows.
  auto make = [] {
    TextTable table = makeWorkTable();
    for (int i = 0; i < kRows; ++i) {
      const std::int32_t row = table.appendRow();
      table.setCell(row, 0, std::to_string(kRows - i));
      table.setItemValue(row, kRows - i);
    }
    return table;
  };
  const std::vector<std::string> before = column0(make());
  std::vector<std::string> sorted(before.rbegin(), before.rend());
  auto ascending = [](std::int32_t a, std::int32_t b, std::intptr_t) { return a - b; };
  int calls = 0;
  TextTable table = make();
  // A full run first counts the progress calls, so that each one can be the point of abandoning
  // below.
  ASSERT_TRUE(table.sortRows(ascending, 0, [&] { return ++calls, PickProgress::Continue; }));
  ASSERT_GT(calls, 2);
  for (int abandonAt = 1; abandonAt <= calls; ++abandonAt) {
    SCOPED_TRACE(abandonAt);
    // A fresh table each round, since an abandoned sort may leave either order.
    table = make();
    int call = 0;
    EXPECT_FALSE(table.sortRows(ascending, 0,
                                [&] { return ++call == abandonAt ? PickProgress::Abandon : PickProgress::Continue; }));
    const std::vector<std::string> now = column0(table);
    EXPECT_TRUE(now == before || now == sorted);
    for (std::int32_t row = 0; row < table.rowCount(); row += 997) {
      // Every 997th row must still show its own value as text: cell and value were not parted.
      ASSERT_EQ(table.getCell(row, 0), std::to_string(table.itemValue(row)));
    }
  }
}

TEST(TextTable, TakenRowsAppearInOneReset) {
  TextTable shown = makeLayerTable();
  shown.setCell(shown.appendRow(), 0, "old");
  RecordingObserver observer;
  shown.setObserver(&observer);
  TextTable filled = makeLayerTable();
  for (const char* name : {"a", "b"}) filled.setCell(filled.appendRow(), 0, name);
  // takeRows replaces the shown rows with one reset and done pair, no per-row events, and leaves
  // the source empty but usable.
  shown.takeRows(std::move(filled));
  EXPECT_EQ(column0(shown), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(observer.events, (std::vector<std::string>{"reset", "done"}));
  EXPECT_EQ(filled.rowCount(), 0);  // NOLINT(bugprone-use-after-move): left empty, as promised
  filled.setCell(filled.appendRow(), 0, "again");
  EXPECT_EQ(filled.getCell(0, 0), "again");
}

}  // namespace
}  // namespace imgorder
