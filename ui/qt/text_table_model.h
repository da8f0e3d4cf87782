#pragma once

#include <functional>

#include <QAbstractTableModel>

#include "engine/text_table.h"

namespace imgorder::ui {

// Shows a TextTable as it is: the table stays the only storage of the rows,
// and the model passes on every change the table reports.
class TextTableModel : public QAbstractTableModel, public TableObserver {
  Q_OBJECT

 public:
  explicit TextTableModel(TextTable& table, QObject* parent = nullptr);
  ~TextTableModel() override;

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

  TextTable& table_;
  QList<Qt::Alignment> alignments_;
  std::function<QString(int row)> toolTipProvider_;
};

}  // namespace imgorder::ui
