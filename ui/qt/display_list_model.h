#pragma once

#include <functional>

#include <QAbstractTableModel>

#include "ui/commands/display_list.h"

namespace imgorder::ui {

// Shows the display list as it is: the list stays the only storage of the
// rows, and the model passes on every change the list reports, a deletion as
// the removal of one row (the rows below keep their place in the view's eyes
// and read their new numbers when painted).
class DisplayListModel : public QAbstractTableModel, public TableObserver {
  Q_OBJECT

 public:
  explicit DisplayListModel(DisplayList& list, QObject* parent = nullptr);
  ~DisplayListModel() override;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Per column; the display list centres its numbers.
  void setColumnAlignment(int column, Qt::Alignment alignment);
  // A row's tooltip; an empty text shows none.
  void setToolTipProvider(std::function<QString(int row)> provider) { toolTipProvider_ = std::move(provider); }

 private:
  void rowAboutToBeAppended(std::int32_t row) override;
  void rowAppended() override;
  void rowAboutToBeDeleted(std::int32_t row) override;
  void rowDeleted() override;
  void cellChanged(std::int32_t row, std::int32_t column) override;
  void tableAboutToBeReset() override;
  void tableReset() override;

  DisplayList& list_;
  QList<Qt::Alignment> alignments_;
  std::function<QString(int row)> toolTipProvider_;
};

}  // namespace imgorder::ui
