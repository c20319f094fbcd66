// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAbstractTableModel>

// The preview of one sheet: the cells' texts as the spreadsheet program shows them, under the
// sheet's column letters and beside its row numbers. Texts are read when the grid asks for
// them, so a sheet of a million rows opens as fast as one of ten.
namespace vandrel {

class Workbook;

class SheetPreviewModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows the workbook's active sheet; null shows nothing. The workbook must outlive its use.
    void SetWorkbook(const Workbook* workbook);
    const Workbook* CurrentWorkbook() const { return m_workbook; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const Workbook* m_workbook = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};

}  // namespace vandrel
