#include "engine/text_table.h"

#include <gtest/gtest.h>

#include "engine/tables.h"

namespace imgorder {
namespace {

std::vector<std::string> column0(const TextTable& table) {
  std::vector<std::string> texts;
  for (std::int32_t row = 0; row < table.rowCount(); ++row) texts.push_back(table.getCell(row, 0));
  return texts;
}

TextTable tableOf(const std::vector<std::string>& names) {
  TextTable table = makeWorkTable();
  for (const std::string& name : names) table.setCell(table.appendRow(), 0, name);
  return table;
}

TEST(TextTable, AppendsEmptyRowsAtTheEnd) {
  TextTable table = makeWorkTable();
  EXPECT_EQ(table.appendRow(), 0);
  for (int i = 0; i < 6; ++i) table.appendRow();
  EXPECT_EQ(table.appendRow(), 7);
  EXPECT_EQ(table.rowCount(), 8);
  for (std::int32_t column = 0; column < 3; ++column) EXPECT_EQ(table.getCell(7, column), "");
  EXPECT_EQ(table.itemValue(7), 0);
}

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

TEST(TextTable, KeepsLongTextsWhole) {
  TextTable table = makeWorkTable();
  const std::string text(2000, '\xB0');
  table.setCell(table.appendRow(), 1, text);
  EXPECT_EQ(table.getCell(0, 1), text);
}

TEST(TextTable, SortMovesWholeRowsWithTheirTagsAndIsStable) {
  // Enough equal keys, interleaved, that an unstable sort would show it
  // (below 16 rows std::sort happens to keep the order).
  std::vector<std::string> cells;
  for (int i = 0; i < 40; ++i) cells.push_back(std::string(1, "bacb"[i % 4]) + std::to_string(i));
  TextTable table = tableOf(cells);
  for (std::int32_t row = 0; row < table.rowCount(); ++row) {
    table.setItemValue(row, table.getCell(row, 0)[0]);  // rank by first letter only
    table.setRowTag(row, row);
  }
  table.sortRows([](std::int32_t a, std::int32_t b, std::intptr_t param) { return (b - a) * param; },
                 1);
  std::vector<std::string> expected;
  for (char letter : {'c', 'b', 'a'})
    for (const std::string& cell : cells)
      if (cell[0] == letter) expected.push_back(cell);
  EXPECT_EQ(column0(table), expected);
  for (std::int32_t row = 0; row < table.rowCount(); ++row) {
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
  void cellChanged(std::int32_t row, std::int32_t column) override { add("cell", row * 10 + column); }
  void tableAboutToBeReset() override { events.push_back("reset"); }
  void tableReset() override { events.push_back("done"); }

 private:
  void add(const char* what, std::int32_t n) { events.push_back(what + std::to_string(n)); }
};

TEST(TextTable, TellsItsObserverAndBatchesIntoOneReset) {
  TextTable table = makeDisplayList();
  RecordingObserver observer;
  table.setObserver(&observer);
  table.setCell(table.appendRow(), 1, "1");
  table.deleteRow(0);
  {
    TextTable::Batch batch(table);
    for (int i = 0; i < 3; ++i) table.setCell(table.appendRow(), 0, "x");
  }
  table.clearRows();
  EXPECT_EQ(observer.events, (std::vector<std::string>{"append0", "cell1", "delete0", "reset",
                                                       "done", "reset", "done"}));
  EXPECT_EQ(table.rowCount(), 0);
}

}  // namespace
}  // namespace imgorder
