#include "engine/text_table.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace imgorder {

TextTable::TextTable(std::vector<std::string> columnTitles)
    : columnTitles_(std::move(columnTitles)) {}

std::int32_t TextTable::appendRow() {
  if (rows_.size() >= static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) return -1;
  const std::int32_t row = rowCount();
  if (observer_) observer_->rowAboutToBeAppended(row);
  rows_.push_back(TableRow{std::vector<std::string>(columnTitles_.size()), 0, -1});
  if (observer_) observer_->rowAppended();
  return row;
}

void TextTable::setCell(std::int32_t row, std::int32_t column, std::string_view text) {
  if (!hasCell(row, column)) return;
  rows_[row].cells[column].assign(text);
  if (observer_) observer_->cellChanged(row, column);
}

std::string TextTable::getCell(std::int32_t row, std::int32_t column) const {
  return std::string(cell(row, column));
}

std::string_view TextTable::cell(std::int32_t row, std::int32_t column) const {
  if (!hasCell(row, column)) return {};
  return rows_[row].cells[column];
}

void TextTable::deleteRow(std::int32_t row) {
  if (!hasRow(row)) return;
  if (observer_) observer_->rowAboutToBeDeleted(row);
  rows_.erase(rows_.begin() + row);
  if (observer_) observer_->rowDeleted();
}

void TextTable::clearRows() {
  if (observer_) observer_->tableAboutToBeReset();
  rows_.clear();
  if (observer_) observer_->tableReset();
}

void TextTable::setItemValue(std::int32_t row, std::int32_t value) {
  if (hasRow(row)) rows_[row].itemValue = value;
}

std::int32_t TextTable::itemValue(std::int32_t row) const {
  return hasRow(row) ? rows_[row].itemValue : 0;
}

void TextTable::setRowTag(std::int32_t row, std::int32_t tag) {
  if (hasRow(row)) rows_[row].tag = tag;
}

std::int32_t TextTable::rowTag(std::int32_t row) const { return hasRow(row) ? rows_[row].tag : -1; }

void TextTable::sortRows(const Comparison& comparison, std::intptr_t param) {
  if (rows_.size() < 2) return;
  if (observer_) observer_->tableAboutToBeReset();
  std::stable_sort(rows_.begin(), rows_.end(), [&](const TableRow& a, const TableRow& b) {
    return comparison(a.itemValue, b.itemValue, param) < 0;
  });
  if (observer_) observer_->tableReset();
}

TextTable::Batch::Batch(TextTable& table) : table_(table), observer_(table.observer_) {
  if (!observer_) return;
  observer_->tableAboutToBeReset();
  table_.observer_ = nullptr;
}

TextTable::Batch::~Batch() {
  if (!observer_) return;
  table_.observer_ = observer_;
  observer_->tableReset();
}

}  // namespace imgorder
