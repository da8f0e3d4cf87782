#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text_table.h"
#include "files/folder_entry.h"

namespace imgorder::ui {

// What the window's list shows, in UTF-8: the introduction texts, or the
// listed files in merge order. A listed row holds nothing but its entry's
// index in the listing: its name is read from the listing's own store (and
// escaped as it is read, see files::displayName) and its number is its place.
// So a million rows cost 4 bytes each, and a deletion moves the rows below it
// by one place without touching them: their numbers follow by themselves.
//
// Out-of-range rows and columns are never errors: they read the empty text.
class DisplayList {
 public:
  // Listed rows read their names from `entries`, which must outlive them.
  explicit DisplayList(const files::FolderEntries& entries) : entries_(&entries) {}

  static std::int32_t columnCount() { return 2; }
  // Empty for a column that does not exist.
  static std::string_view columnTitle(std::int32_t column);

  std::int32_t rowCount() const { return static_cast<std::int32_t>(rows_.size()); }
  // A row that shows `text` and no number, and stands for no file.
  void appendText(std::string_view text);
  // A row that shows the listed entry `entry` and its place.
  void appendEntry(std::int32_t entry);

  std::string getCell(std::int32_t row, std::int32_t column) const;
  // The same, appended to `out`: a million rows copied without a string each.
  void appendCell(std::int32_t row, std::int32_t column, std::string& out) const;
  // The listed entry the row shows, or -1.
  std::int32_t rowTag(std::int32_t row) const;

  void deleteRow(std::int32_t row);
  void clearRows();
  // Takes the rows of `other`, which is left empty, and the entries they
  // read: a list filled out of sight appears at once, in one reset.
  void takeRows(DisplayList&& other);

  // At most one observer; nullptr detaches it. It is never told of a changed cell.
  void setObserver(TableObserver* observer) { observer_ = observer; }

 private:
  bool hasRow(std::int32_t row) const { return row >= 0 && row < rowCount(); }

  const files::FolderEntries* entries_;
  // An entry's index, or for a text row -1 - its index in texts_.
  std::vector<std::int32_t> rows_;
  std::vector<std::string> texts_;
  TableObserver* observer_ = nullptr;
};

}  // namespace imgorder::ui
