#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "events/pending_events.h"

namespace imgorder {

// Told about every change of a TextTable, so that a view over it can follow.
class TableObserver {
 public:
  virtual ~TableObserver() = default;
  virtual void rowAboutToBeAppended(std::int32_t row) = 0;
  virtual void rowAppended() = 0;
  virtual void rowAboutToBeDeleted(std::int32_t row) = 0;
  virtual void rowDeleted() = 0;
  virtual void cellChanged(std::int32_t row, std::int32_t column) = 0;
  // Around clearRows, sortRows and takeRows.
  virtual void tableAboutToBeReset() = 0;
  virtual void tableReset() = 0;
};

// An ordered list of rows with one text cell per column and one 32-bit item
// value per row. Out-of-range rows and columns are never errors: writes change
// nothing and reads give the empty text.
//
// Built for a million rows: the texts lie packed in blocks and each cell is 8
// bytes pointing into them, rather than a string per cell. The blocks start
// small and double up to 1 MiB, so that a table of a few rows (the layer
// table, a small folder's) costs no more than its texts.
class TextTable {
 public:
  // Negative when the first row goes before the second, positive after, 0 equal.
  using Comparison = std::function<std::int32_t(std::int32_t first, std::int32_t second, std::intptr_t param)>;
  // The text of a cell that was never set, by its row's tag (see setColumnSource).
  using TextSource = std::function<std::string_view(std::int32_t tag)>;

  explicit TextTable(std::vector<std::string> columnTitles);
  // A copy has the rows and sources but no observer.
  TextTable(const TextTable& other);
  TextTable& operator=(const TextTable& other);
  TextTable(TextTable&&) noexcept = default;
  TextTable& operator=(TextTable&&) noexcept = default;

  const std::vector<std::string>& columnTitles() const { return columnTitles_; }
  std::int32_t columnCount() const { return static_cast<std::int32_t>(columnTitles_.size()); }

  std::int32_t appendRow();
  void setCell(std::int32_t row, std::int32_t column, std::string_view text);
  std::string getCell(std::int32_t row, std::int32_t column) const;
  // The cell without a copy; empty for a missing cell. Valid until the next change.
  std::string_view cell(std::int32_t row, std::int32_t column) const;
  std::int32_t rowCount() const { return static_cast<std::int32_t>(itemValues_.size()); }
  void deleteRow(std::int32_t row);
  void clearRows();
  void setItemValue(std::int32_t row, std::int32_t value);
  std::int32_t itemValue(std::int32_t row) const;
  // What the row stands for outside the table (for a listed file, its index
  // in the listing), -1 when nothing. Never shown, and unlike the item value,
  // which sorting uses, it is only ever set by whoever fills the table: it
  // travels with its row through sorting and deletion.
  void setRowTag(std::int32_t row, std::int32_t tag);
  std::int32_t rowTag(std::int32_t row) const;
  // Stable: rows that compare equal keep their order.
  void sortRows(const Comparison& comparison, std::intptr_t param);
  // The same, letting the front end handle events between pieces of work;
  // false when it abandoned the sort. The rows are then as they were, or,
  // when it was abandoned while they were being moved, sorted.
  bool sortRows(const Comparison& comparison, std::intptr_t param, const PendingEvents& processPendingEvents);

  // Cells of `column` that were never set read `source` with their row's tag
  // (rows without a tag read the empty text): for a text some other store
  // holds already, such as a listed name, so that it is not kept twice. The
  // source must outlive every row that reads it.
  void setColumnSource(std::int32_t column, TextSource source);

  // Takes the rows, texts and sources of `other` (same columns), which is
  // left empty: a table filled out of sight appears at once, in one reset.
  void takeRows(TextTable&& other);

  // At most one observer; nullptr detaches it.
  void setObserver(TableObserver* observer) { observer_ = observer; }

 private:
  // Where a cell's text lies in the blocks: offset's high bits name the block.
  struct CellText {
    std::uint32_t offset = 0;
    std::uint32_t length = kNotSet;
  };
  static constexpr std::uint32_t kNotSet = 0xFFFFFFFF;
  struct Block {
    std::unique_ptr<char[]> bytes;  // only the first `used` are written
    std::size_t capacity = 0;
    std::size_t used = 0;
  };
  struct Column {
    std::vector<CellText> cells;
    TextSource source;
  };

  CellText store(std::string_view text);
  std::string_view textAt(CellText cell) const;
  bool hasRow(std::int32_t row) const { return row >= 0 && row < rowCount(); }
  bool hasCell(std::int32_t row, std::int32_t column) const {
    return hasRow(row) && column >= 0 && column < columnCount();
  }

  std::vector<std::string> columnTitles_;
  std::vector<Column> columns_;
  std::vector<std::int32_t> itemValues_;
  std::vector<std::int32_t> tags_;
  std::vector<Block> blocks_;
  TableObserver* observer_ = nullptr;
};

}  // namespace imgorder
