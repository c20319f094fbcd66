// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_preview_model.h"

#include "sheets/workbook.h"

namespace vandrel {

void SheetPreviewModel::SetWorkbook(const Workbook* workbook) {
    beginResetModel();
    m_workbook = workbook;
    m_rows = workbook != nullptr ? workbook->RowCount() : 0;
    m_columns = workbook != nullptr ? workbook->ColumnCount() : 0;
    endResetModel();
}

int SheetPreviewModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rows;
}

int SheetPreviewModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant SheetPreviewModel::data(const QModelIndex& index, int role) const {
    if (m_workbook == nullptr || !index.isValid()) {
        return {};
    }
    const int row = index.row() + 1;
    const int column = index.column() + 1;
    try {
        if (role == Qt::DisplayRole) {
            return QString::fromStdString(m_workbook->FormattedText(row, column));
        }
        if (role == Qt::TextAlignmentRole) {
            // Numbers stand to the right of their cells, text to the left, as in the sheet.
            const CellValue value = m_workbook->Value(row, column);
            const CellKind kind = value.kind == CellKind::Formula ? value.resultKind : value.kind;
            return kind == CellKind::Number ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                            : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        }
    } catch (const std::exception&) {
        // A cell the reader cannot show stays blank; the preview is only a look at the sheet.
    }
    return {};
}

QVariant SheetPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) {
        return QAbstractTableModel::headerData(section, orientation, role);
    }
    return orientation == Qt::Horizontal
               ? QVariant(QString::fromStdString(ColumnLetters(section + 1)))
               : QVariant(QString::number(section + 1));
}

}  // namespace vandrel
