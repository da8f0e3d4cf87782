/*
 * Keeps the list's rows as plain integers (file rows as entry indices, text rows as negative codes
 * into a side store of strings) and builds a cell's text only when it is read. Every change to the
 * rows is wrapped in two observer calls, one before the vectors change and one after, so a view
 * always sees the old count and then the new. takeRows brings in a list that was filled elsewhere,
 * under a single reset.
 */
#include "ui/commands/display_list.h"

#include <utility>

#include "engine/tables.h"
#include "files/name_display.h"

namespace imgorder::ui {

std::string_view DisplayList::columnTitle(std::int32_t column) {
  switch (column) {
    case display_column::name:
      return "列表";
    case display_column::number:
      return "序";
    default:
      return {};
  }
}

void DisplayList::appendText(std::string_view text) {
  const auto row = static_cast<std::int32_t>(rows_.size());
  if (observer_) observer_->rowAboutToBeAppended(row);
  texts_.emplace_back(text);
  // Stored as -1 - index: the first text lands in texts_[0] and is stored as -1, the second as -2,
  // which leaves 0 and up for entries.
  rows_.push_back(-static_cast<std::int32_t>(texts_.size()));
  if (observer_) observer_->rowAppended();
}

void DisplayList::appendEntry(std::int32_t entry) {
  // A negative entry would read as a text row, so it is dropped without telling the observer.
  if (entry < 0) return;
  const auto row = static_cast<std::int32_t>(rows_.size());
  if (observer_) observer_->rowAboutToBeAppended(row);
  rows_.push_back(entry);
  if (observer_) observer_->rowAppended();
}

std::string DisplayList::getCell(std::int32_t row, std::int32_t column) const {
  std::string text;
  appendCell(row, column, text);
  return text;
}

void DisplayList::appendCell(std::int32_t row, std::int32_t column, std::string& out) const {
  if (!hasRow(row)) return;
  const std::int32_t item = rows_[static_cast<std::size_t>(row)];
  if (item < 0) {
    // A text row shows only in the name column; -1 - item recovers its slot, so -2 reads
    // texts_[1].
    if (column == display_column::name) out += texts_[static_cast<std::size_t>(-1 - item)];
    return;
  }
  // A row is never meant to outlive its listing; if it did, it reads empty rather than past the end.
  if (static_cast<std::size_t>(item) >= entries_->size()) return;
  if (column == display_column::number) {
    // Row 0 shows "1".
    out += std::to_string(row + 1);
  } else if (column == display_column::name) {
    const std::string_view name = (*entries_)[static_cast<std::size_t>(item)].name;
    // Escaped as it is shown: only the rows on screen pay for it.
    if (files::needsEscaping(name)) {
      out += files::displayName(name);
    } else {
      out += name;
    }
  }
}

std::int32_t DisplayList::rowTag(std::int32_t row) const {
  if (!hasRow(row)) return -1;
  const std::int32_t item = rows_[static_cast<std::size_t>(row)];
  // Text rows answer -1, the same as rows out of range.
  return item < 0 ? -1 : item;
}

void DisplayList::deleteRow(std::int32_t row) {
  if (!hasRow(row)) return;
  if (observer_) observer_->rowAboutToBeDeleted(row);
  // Only the row code goes; a deleted text row's string stays in texts_, so the codes of the other
  // text rows still point to the right slots.
  rows_.erase(rows_.begin() + row);
  if (observer_) observer_->rowDeleted();
}

void DisplayList::clearRows() {
  if (observer_) observer_->tableAboutToBeReset();
  // Swapped out, not cleared: the memory of a large list goes back at once.
  std::vector<std::int32_t>().swap(rows_);
  std::vector<std::string>().swap(texts_);
  if (observer_) observer_->tableReset();
}

void DisplayList::takeRows(DisplayList&& other) {
  // Moving into itself would leave the list empty.
  if (this == &other) return;
  if (observer_) observer_->tableAboutToBeReset();
  // The rows are indices into other's entries, so the pointer must come with them.
  entries_ = other.entries_;
  rows_ = std::exchange(other.rows_, {});
  texts_ = std::exchange(other.texts_, {});
  if (observer_) observer_->tableReset();
}

}  // namespace imgorder::ui
