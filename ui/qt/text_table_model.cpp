/*
 * Adapts a TextTable to Qt's item views without copying rows: rowCount, data and headerData read
 * the table on each call. The model is the table's observer for its whole lifetime, and each
 * observer callback maps to the matching begin/end pair of QAbstractTableModel, so the table must
 * announce each change before making it and confirm it afterwards. Alignments and the tooltip
 * provider are the only state the model keeps itself.
 */
#include "ui/qt/text_table_model.h"

#include "files/name_encoding.h"
#include "ui/qt/qt_text.h"

namespace imgorder::ui {

TextTableModel::TextTableModel(TextTable& table, QObject* parent)
    : QAbstractTableModel(parent), table_(table), alignments_(table.columnCount(), Qt::AlignLeft | Qt::AlignVCenter) {
  // Cleared again in the destructor, so the table never calls a destroyed model.
  table_.setObserver(this);
}

TextTableModel::~TextTableModel() { table_.setObserver(nullptr); }

// A valid parent is a cell, and cells have no children.
int TextTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.rowCount(); }

int TextTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : table_.columnCount(); }

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return qtext(table_.cell(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      // Every column starts left-aligned and vertically centred.
      return alignments_.value(index.column()).toInt();
    case Qt::ToolTipRole: {
      const QString tip = toolTipProvider_ ? toolTipProvider_(index.row()) : QString();
      // A null variant rather than an empty string, so that no tooltip shows.
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
      return {};
  }
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= table_.columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  // Titles are engine texts, not UTF-8.
  return qtext(files::engineTextToUtf8(table_.columnTitles()[static_cast<std::size_t>(section)]));
}

Qt::ItemFlags TextTableModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void TextTableModel::setColumnAlignment(int column, Qt::Alignment alignment) {
  if (column < 0 || column >= alignments_.size()) return;
  alignments_[column] = alignment;
  // With no rows there is no valid range to report.
  if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

void TextTableModel::rowAboutToBeAppended(std::int32_t row) { beginInsertRows({}, row, row); }
void TextTableModel::rowAppended() { endInsertRows(); }
void TextTableModel::rowAboutToBeDeleted(std::int32_t row) { beginRemoveRows({}, row, row); }
void TextTableModel::rowDeleted() { endRemoveRows(); }

void TextTableModel::cellChanged(std::int32_t row, std::int32_t column) {
  const QModelIndex changed = index(row, column);
  // Only the text changes; alignment and tooltips stay as they were.
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void TextTableModel::tableAboutToBeReset() { beginResetModel(); }
void TextTableModel::tableReset() { endResetModel(); }

}  // namespace imgorder::ui
