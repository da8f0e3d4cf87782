#pragma once

#include <QTableView>

namespace imgorder::ui {

// The display list's look: no header, fixed rows, one whole-row selection
// that stays visible without focus, no grid, no editing.
class DisplayListView : public QTableView {
  Q_OBJECT

 public:
  explicit DisplayListView(QWidget* parent = nullptr);

  // The selected row, or -1.
  int selectedRow() const;

 protected:
  void rowsAboutToBeRemoved(const QModelIndex& parent, int first, int last) override;
  // Copy takes the selected row's name, whichever cell has the focus.
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace imgorder::ui
