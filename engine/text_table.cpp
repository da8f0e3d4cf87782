/*
 * Keeps a table's cell texts packed in byte blocks, with each cell held as an offset and length
 * into them. Columns, item values and row tags are parallel vectors indexed by row, so every row
 * operation changes all of them together. Texts are only appended to the blocks: a cell rewritten
 * with a longer text leaves its old bytes unused until clearRows or takeRows drops the blocks.
 * Appending, deleting, setting cells, clearing, taking and sorting rows tell the observer.
 * sortRows sorts an index order by item values, then moves every array through it.
 */
#include "engine/text_table.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

#include "events/sort_in_pieces.h"

namespace imgorder {

namespace {

// A cell's offset names its block in the high bits and the byte in the low
// bits, so no block but one holding a single longer text exceeds 1 MiB.
constexpr unsigned kBlockBits = 20;
constexpr std::size_t kBlockSize = std::size_t{1} << kBlockBits;
// The 12 bits left above the byte offset allow 4096 blocks; store refuses any text once they are
// all used.
constexpr std::size_t kMaxBlocks = std::size_t{1} << (32 - kBlockBits);
constexpr std::size_t kFirstBlockSize = 1024;
// sortRows lets events run after every 16384 values it moves, counted across all the arrays.
constexpr std::size_t kRowsBetweenEvents = 1 << 14;

}  // namespace

// columns_ is sized from the moved titles, which works because columnTitles_ is declared before
// columns_.
TextTable::TextTable(std::vector<std::string> columnTitles)
    : columnTitles_(std::move(columnTitles)), columns_(columnTitles_.size()) {}

TextTable::TextTable(const TextTable& other)
    : columnTitles_(other.columnTitles_), columns_(other.columns_), itemValues_(other.itemValues_), tags_(other.tags_) {
  blocks_.reserve(other.blocks_.size());
  for (const Block& block : other.blocks_) {
    // Only what is written: a copy is not a table to append to.
    Block copy{std::make_unique_for_overwrite<char[]>(block.used), block.used, block.used};
    if (block.used > 0) std::memcpy(copy.bytes.get(), block.bytes.get(), block.used);
    blocks_.push_back(std::move(copy));
  }
}

// The copy is made first, so a throwing copy leaves this table and its observer untouched. The
// move assignment would overwrite observer_ with the copy's null, so the observer is kept and
// restored.
TextTable& TextTable::operator=(const TextTable& other) {
  if (this == &other) return *this;
  TextTable copy(other);
  TableObserver* observer = observer_;
  if (observer) observer->tableAboutToBeReset();
  *this = std::move(copy);
  observer_ = observer;
  if (observer) observer->tableReset();
  return *this;
}

TextTable::CellText TextTable::store(std::string_view text) {
  // Length 0 marks a cell that was set to the empty text, unlike kNotSet, so it never reads the
  // column source.
  if (text.empty()) return {0, 0};
  // A text this long could not be told apart from an unset cell. The default CellText that comes
  // back has length kNotSet, which setCell turns into the empty text.
  if (text.size() >= kNotSet) return {};
  const bool fits = !blocks_.empty() && blocks_.back().used + text.size() <= blocks_.back().capacity;
  if (!fits) {
    if (blocks_.size() >= kMaxBlocks) return {};
    // Capacities run 1024, 2048 and so on, reaching 1 MiB at the eleventh block, and stay there.
    const std::size_t grown = blocks_.empty() ? kFirstBlockSize : std::min(2 * blocks_.back().capacity, kBlockSize);
    // Not zeroed: untouched pages of a fresh block cost nothing.
    const std::size_t capacity = std::max(grown, text.size());
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(capacity), capacity, 0});
  }
  Block& last = blocks_.back();
  const std::size_t block = blocks_.size() - 1;
  std::memcpy(last.bytes.get() + last.used, text.data(), text.size());
  // For example, block 3 with 100 bytes used gives offset (3 << 20) | 100 = 3145828.
  const CellText cell{static_cast<std::uint32_t>((block << kBlockBits) | last.used),
                      static_cast<std::uint32_t>(text.size())};
  last.used += text.size();
  return cell;
}

std::string_view TextTable::textAt(CellText cell) const {
  // An empty cell is {0, 0} and names no real block, so its length is checked before blocks_ is
  // indexed.
  if (cell.length == 0 || cell.length == kNotSet) return {};
  const Block& block = blocks_[cell.offset >> kBlockBits];
  return {block.bytes.get() + (cell.offset & (kBlockSize - 1)), cell.length};
}

std::int32_t TextTable::appendRow() {
  // Rows are counted in int32_t, so past its maximum no row is added and -1 is returned.
  if (itemValues_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  const std::int32_t row = rowCount();
  if (observer_) observer_->rowAboutToBeAppended(row);
  // New cells start with length kNotSet, so they read the column source until they are set.
  for (Column& column : columns_) column.cells.emplace_back();
  itemValues_.push_back(0);
  tags_.push_back(-1);
  if (observer_) observer_->rowAppended();
  return row;
}

void TextTable::setCell(std::int32_t row, std::int32_t column, std::string_view text) {
  if (!hasCell(row, column)) return;
  CellText& cell = columns_[column].cells[row];
  // A text no longer than the current one is written over it. A length of 0 is excluded because
  // the empty cell owns no bytes. memmove is used because text may be a view of this same cell.
  if (cell.length != kNotSet && text.size() <= cell.length && cell.length > 0) {
    // Shorter or as long: in place, so that rewriting a cell takes no new room.
    std::memmove(const_cast<char*>(textAt(cell).data()), text.data(), text.size());
    cell.length = static_cast<std::uint32_t>(text.size());
  } else {
    cell = store(text);
    if (cell.length == kNotSet) cell.length = 0;  // out of room: the empty text rather than a stale one
  }
  if (observer_) observer_->cellChanged(row, column);
}

std::string TextTable::getCell(std::int32_t row, std::int32_t column) const { return std::string(cell(row, column)); }

std::string_view TextTable::cell(std::int32_t row, std::int32_t column) const {
  if (!hasCell(row, column)) return {};
  const Column& col = columns_[column];
  const CellText text = col.cells[row];
  if (text.length != kNotSet) return textAt(text);
  // The source is consulted only for a cell that was never set and a row that has a tag of 0 or
  // more.
  return (col.source && tags_[row] >= 0) ? col.source(tags_[row]) : std::string_view();
}

void TextTable::deleteRow(std::int32_t row) {
  if (!hasRow(row)) return;
  if (observer_) observer_->rowAboutToBeDeleted(row);
  for (Column& column : columns_) column.cells.erase(column.cells.begin() + row);
  itemValues_.erase(itemValues_.begin() + row);
  tags_.erase(tags_.begin() + row);
  if (observer_) observer_->rowDeleted();
}

void TextTable::clearRows() {
  if (observer_) observer_->tableAboutToBeReset();
  // Swapped out, not cleared: the memory of a large table goes back at once.
  for (Column& column : columns_) std::vector<CellText>().swap(column.cells);
  std::vector<std::int32_t>().swap(itemValues_);
  std::vector<std::int32_t>().swap(tags_);
  std::vector<Block>().swap(blocks_);
  if (observer_) observer_->tableReset();
}

void TextTable::takeRows(TextTable&& other) {
  if (this == &other) return;
  if (observer_) observer_->tableAboutToBeReset();
  columns_ = std::move(other.columns_);
  itemValues_ = std::move(other.itemValues_);
  tags_ = std::move(other.tags_);
  blocks_ = std::move(other.blocks_);
  // Columns that other lacks are added unset and without a source; any extra columns of other are
  // dropped.
  columns_.resize(columnTitles_.size());
  // other gets fresh columns without sources, matching its own titles, so it can be filled again.
  other.columns_.assign(other.columnTitles_.size(), Column{});
  other.itemValues_.clear();
  other.tags_.clear();
  other.blocks_.clear();
  if (observer_) observer_->tableReset();
}

void TextTable::setItemValue(std::int32_t row, std::int32_t value) {
  if (hasRow(row)) itemValues_[row] = value;
}

std::int32_t TextTable::itemValue(std::int32_t row) const { return hasRow(row) ? itemValues_[row] : 0; }

void TextTable::setRowTag(std::int32_t row, std::int32_t tag) {
  if (hasRow(row)) tags_[row] = tag;
}

std::int32_t TextTable::rowTag(std::int32_t row) const { return hasRow(row) ? tags_[row] : -1; }

void TextTable::setColumnSource(std::int32_t column, TextSource source) {
  if (column < 0 || column >= columnCount()) return;
  if (observer_) observer_->tableAboutToBeReset();
  columns_[column].source = std::move(source);
  if (observer_) observer_->tableReset();
}

void TextTable::sortRows(const Comparison& comparison, std::intptr_t param) { sortRows(comparison, param, {}); }

bool TextTable::sortRows(const Comparison& comparison, std::intptr_t param, const PendingEvents& processPendingEvents) {
  // With fewer than two rows there is nothing to order, and the observer hears nothing.
  if (rowCount() < 2) return true;
  // order holds row indices; the comparison is given their item values, not the row numbers.
  std::vector<std::int32_t> order(itemValues_.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  const bool sorted = stableSortInPieces(
      order, [&](std::int32_t a, std::int32_t b) { return comparison(itemValues_[a], itemValues_[b], param) < 0; },
      processPendingEvents);
  // The sort only permuted order, so an abandoned sort returns with every array unchanged.
  if (!sorted) return false;

  if (observer_) observer_->tableAboutToBeReset();
  // One array at a time, so that only one extra array is alive. Events still
  // run between pieces, but the move is finished even if they abandon it:
  // half-moved columns would mix rows.
  bool abandoned = false;
  std::size_t sinceEvents = 0;
  // The same lambda moves the CellText vectors and the int32_t vectors: row i of the result is old
  // row order[i].
  auto reorder = [&](auto& values) {
    std::remove_reference_t<decltype(values)> moved(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      moved[i] = values[static_cast<std::size_t>(order[i])];
      if (++sinceEvents == kRowsBetweenEvents) {
        sinceEvents = 0;
        // keepGoing is still called after abandonment, but the flag is never cleared and the move
        // runs to its end.
        abandoned = !keepGoing(processPendingEvents) || abandoned;
      }
    }
    values.swap(moved);
  };
  for (Column& column : columns_) reorder(column.cells);
  reorder(itemValues_);
  reorder(tags_);
  if (observer_) observer_->tableReset();
  // True only when no event check asked to stop during the move.
  return !abandoned;
}

}  // namespace imgorder
