/*
 * Tests DisplayList, the two-column row model behind the window's list. Rows are appended from
 * folder entries or as plain text, read back cell by cell, deleted one at a time, or replaced all
 * at once from another list. A RecordingObserver attached with setObserver logs the notifications
 * a view would get. Each test can then check that a change is announced as exactly one row removal
 * or one reset pair, and no more.
 */
#include "ui/commands/display_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/tables.h"

namespace imgorder::ui {
namespace {

// Records what a view over the list is told.
class RecordingObserver : public TableObserver {
 public:
  // Each notification that carries data is logged as a short string such as "append0", "delete1",
  // "cell2,0", "reset" or "done". The completion calls for appends and deletions log nothing, so a
  // deletion appears as a single entry.
  std::vector<std::string> events;
  void rowAboutToBeAppended(std::int32_t row) override { events.push_back("append" + std::to_string(row)); }
  void rowAppended() override {}
  void rowAboutToBeDeleted(std::int32_t row) override { events.push_back("delete" + std::to_string(row)); }
  void rowDeleted() override {}
  void cellChanged(std::int32_t row, std::int32_t column) override {
    events.push_back("cell" + std::to_string(row) + "," + std::to_string(column));
  }
  void tableAboutToBeReset() override { events.push_back("reset"); }
  void tableReset() override { events.push_back("done"); }
};

// Builds one entry per name, in input order, with the name in both text fields and the last field
// value-initialised.
files::FolderEntries entriesNamed(const std::vector<std::string>& names) {
  files::FolderEntries entries;
  for (const std::string& name : names) entries.push_back({name, name, {}});
  return entries;
}

// Reads every row of one column from the top through getCell, so only in-range rows are read here.
std::vector<std::string> column(const DisplayList& list, std::int32_t column) {
  std::vector<std::string> cells;
  for (std::int32_t row = 0; row < list.rowCount(); ++row) cells.push_back(list.getCell(row, column));
  return cells;
}

// Rows read their names from the listing, escaped where needed, and number
// themselves by place: a deletion is one removed row, with no cell rewritten,
// and the numbers below still run on from 1.
TEST(DisplayList, DeletionRemovesOneRowAndTheNumbersBelowFollow) {
  const files::FolderEntries entries = entriesNamed({"a.img", "tab\there.img", "c.img", "d.img"});
  DisplayList list(entries);
  RecordingObserver observer;
  list.setObserver(&observer);
  // Appending entries 3, 1, 0, 2 makes display order differ from listing order. The expected names
  // follow that order, and the tab in the second name shows escaped as a backslash and a t.
  for (std::int32_t entry : {3, 1, 0, 2}) list.appendEntry(entry);
  EXPECT_EQ(column(list, display_column::name),
            (std::vector<std::string>{"d.img", "tab\\there.img", "a.img", "c.img"}));
  EXPECT_EQ(column(list, display_column::number), (std::vector<std::string>{"1", "2", "3", "4"}));

  // Clearing first leaves only the deletion's notifications. A single "delete1" with no cell event
  // shows that the numbers below come from row position and are not rewritten.
  observer.events.clear();
  list.deleteRow(1);
  EXPECT_EQ(observer.events, (std::vector<std::string>{"delete1"}));
  EXPECT_EQ(column(list, display_column::name), (std::vector<std::string>{"d.img", "a.img", "c.img"}));
  EXPECT_EQ(column(list, display_column::number), (std::vector<std::string>{"1", "2", "3"}));
  // rowTag gives the listing index behind a row. After row 1 goes, row 1 holds entry 0 (a.img) and
  // row 2 holds entry 2 (c.img).
  EXPECT_EQ(list.rowTag(1), 0);
  EXPECT_EQ(list.rowTag(2), 2);
}

TEST(DisplayList, TextRowsStandForNoFileAndShowNoNumber) {
  const files::FolderEntries entries = entriesNamed({"a.img"});
  DisplayList list(entries);
  list.appendText("intro");
  list.appendText("");
  EXPECT_EQ(column(list, display_column::name), (std::vector<std::string>{"intro", ""}));
  EXPECT_EQ(column(list, display_column::number), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(list.rowTag(0), -1);
  // Row -1 and row 2 lie outside the two rows, and columns 2 and -1 outside the two columns. Each
  // reads as empty with tag -1, and deleting an out-of-range row leaves the count at 2.
  for (std::int32_t row : {-1, 2}) {
    EXPECT_EQ(list.getCell(row, display_column::name), "");
    EXPECT_EQ(list.rowTag(row), -1);
  }
  EXPECT_EQ(list.getCell(0, 2), "");
  EXPECT_EQ(list.getCell(0, -1), "");
  list.deleteRow(-1);
  list.deleteRow(2);
  EXPECT_EQ(list.rowCount(), 2);
}

TEST(DisplayList, TakenRowsReplaceAllInOneReset) {
  const files::FolderEntries entries = entriesNamed({"a.img", "b.img"});
  DisplayList shown(entries);
  shown.appendText("intro");
  RecordingObserver observer;
  shown.setObserver(&observer);
  DisplayList filled(entries);
  filled.appendEntry(1);
  filled.appendEntry(0);
  // takeRows moves all of filled's rows in, and the observer sees one reset pair with no per-row
  // appends.
  shown.takeRows(std::move(filled));
  EXPECT_EQ(observer.events, (std::vector<std::string>{"reset", "done"}));
  EXPECT_EQ(column(shown, display_column::name), (std::vector<std::string>{"b.img", "a.img"}));
  EXPECT_EQ(filled.rowCount(), 0);  // left empty, as promised
  shown.clearRows();
  EXPECT_EQ(shown.rowCount(), 0);
  // clearRows announces a second reset pair, which brings the log to four entries.
  EXPECT_EQ(observer.events.size(), 4u);
}

}  // namespace
}  // namespace imgorder::ui
