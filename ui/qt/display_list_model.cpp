/*
 * Adapts the display list to Qt's table model. The model sets itself as the list's observer when
 * built and detaches when destroyed, and it turns each observer call into the matching begin/end
 * pair of QAbstractTableModel. It answers every data request by reading the cell from the list
 * again. Column alignment and tooltips are kept here, not in the list.
 */
#include "ui/qt/display_list_model.h"

#include "ui/qt/qt_text.h"

namespace imgorder::ui {

DisplayListModel::DisplayListModel(DisplayList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), alignments_(list.columnCount(), Qt::AlignLeft | Qt::AlignVCenter) {
  list_.setObserver(this);
}

DisplayListModel::~DisplayListModel() { list_.setObserver(nullptr); }

// A flat table: only the invisible root has rows, so a valid parent gets 0.
int DisplayListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : list_.rowCount(); }

int DisplayListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : list_.columnCount();
}

QVariant DisplayListModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid)) return {};
  switch (role) {
    case Qt::DisplayRole:
      return qtext(list_.getCell(index.row(), index.column()));
    case Qt::TextAlignmentRole:
      // alignments_ holds one entry per list column, filled with left and vertically centred until
      // setColumnAlignment changes it.
      return alignments_.value(index.column()).toInt();
    case Qt::ToolTipRole: {
      const QString tip = toolTipProvider_ ? toolTipProvider_(index.row()) : QString();
      // An empty tip becomes a null QVariant, so Qt shows no tooltip at all.
      return tip.isEmpty() ? QVariant() : QVariant(tip);
    }
    default:
      return {};
  }
}

QVariant DisplayListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Vertical headers, other roles and columns out of range fall back to the base class.
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= list_.columnCount()) {
    return QAbstractTableModel::headerData(section, orientation, role);
  }
  return qtext(DisplayList::columnTitle(section));
}

Qt::ItemFlags DisplayListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void DisplayListModel::setColumnAlignment(int column, Qt::Alignment alignment) {
  if (column < 0 || column >= alignments_.size()) return;
  alignments_[column] = alignment;
  // Repaints the whole column; with no rows the index range would be invalid, so no signal is
  // sent.
  if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
}

// The list calls these around its own vector change, so each begin of Qt's pairs comes before the
// change and each end after it.
void DisplayListModel::rowAboutToBeAppended(std::int32_t row) { beginInsertRows({}, row, row); }
void DisplayListModel::rowAppended() { endInsertRows(); }
void DisplayListModel::rowAboutToBeDeleted(std::int32_t row) { beginRemoveRows({}, row, row); }
void DisplayListModel::rowDeleted() { endRemoveRows(); }

void DisplayListModel::cellChanged(std::int32_t row, std::int32_t column) {
  const QModelIndex changed = index(row, column);
  // Only the display role is named as changed.
  emit dataChanged(changed, changed, {Qt::DisplayRole});
}

void DisplayListModel::tableAboutToBeReset() { beginResetModel(); }
void DisplayListModel::tableReset() { endResetModel(); }

}  // namespace imgorder::ui
