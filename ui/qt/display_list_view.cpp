#include "ui/qt/display_list_view.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>

namespace imgorder::ui {

DisplayListView::DisplayListView(QWidget* parent) : QTableView(parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Measuring each row would make a large list slow to appear.
  const int rowHeight = fontMetrics().height() + 2;
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setMinimumSectionSize(rowHeight);
  verticalHeader()->setDefaultSectionSize(rowHeight);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  // Tab leaves the list instead of walking its cells.
  setTabKeyNavigation(false);

  QPalette colours = palette();
  colours.setColor(QPalette::Base, Qt::white);
  colours.setColor(QPalette::Text, Qt::black);
  for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
    colours.setColor(QPalette::Inactive, role, colours.color(QPalette::Active, role));
  }
  setPalette(colours);
}

int DisplayListView::selectedRow() const {
  if (!selectionModel()) return -1;
  const QModelIndexList rows = selectionModel()->selectedRows();
  if (rows.isEmpty()) return -1;
  int lowest = rows.front().row();
  for (const QModelIndex& index : rows) lowest = std::min(lowest, index.row());
  return lowest;
}

void DisplayListView::rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) {
  const int selected = selectedRow();
  QTableView::rowsAboutToBeRemoved(parent, first, last);
  // Qt would select the next row in its place; a later deletion from empty
  // space would then take a file the user never chose.
  if (selected >= first && selected <= last) selectionModel()->clearSelection();
}

void DisplayListView::keyPressEvent(QKeyEvent* event) {
  if (!event->matches(QKeySequence::Copy)) {
    QTableView::keyPressEvent(event);
    return;
  }
  const int row = selectedRow();
  if (row != -1 && model()) {
    QGuiApplication::clipboard()->setText(model()->index(row, 0).data().toString());
  }
  event->accept();
}

}  // namespace imgorder::ui
