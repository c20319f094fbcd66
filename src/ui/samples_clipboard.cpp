// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples_clipboard.h"

#include <algorithm>
#include <optional>
#include <string>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QMimeData>
#include <QTableView>

#include "command_boundary.h"
#include "sample_edit_commands.h"
#include "sample_table_model.h"
#include "samples/sample_copy.h"
#include "samples/sample_paste.h"
#include "samples/sample_table.h"
#include "samples_page.h"

namespace vandrel {
namespace {

const QString kCsvType = QStringLiteral("text/csv");
// The grid's field columns: the nine, then the five error fields.
constexpr std::size_t kGridFieldColumns = kSampleFieldCount + kSampleErrorFieldCount;

// The cells of the model columns as the grid shows them: they are worked out, not measured, so
// the digits shown are the ones that mean something.
ExtraColumnText ModelColumnText(const SampleTableModel& model) {
    return [&model](std::size_t row, std::size_t column) {
        return model
            .index(static_cast<int>(row),
                   SampleTableModel::FirstModelColumn() + static_cast<int>(column))
            .data(Qt::DisplayRole)
            .toString()
            .toStdString();
    };
}

}  // namespace

SamplesClipboard::SamplesClipboard(SamplesPage& page) : QObject(&page), m_page(page) {
    QTableView* grid = page.Grid();
    m_copy = new QAction(tr("Copy"), grid);
    m_copy->setObjectName(QStringLiteral("Copy1"));
    m_copy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    m_paste = new QAction(tr("Paste"), grid);
    m_paste->setObjectName(QStringLiteral("Paste1"));
    m_paste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    for (QAction* action : {m_copy, m_paste}) {
        // While a cell is being typed, its editor keeps the keys for its own text.
        action->setShortcutContext(Qt::WidgetShortcut);
        grid->addAction(action);
    }
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(m_copy, &QAction::triggered, this, &SamplesClipboard::Copy);
    connect(m_paste, &QAction::triggered, this, &SamplesClipboard::Paste);
}

void SamplesClipboard::Copy() {
    const SampleTable& table = m_page.Table();
    const SampleTableModel& model = *m_page.Model();
    const QModelIndexList selected = m_page.Grid()->selectionModel()->selectedIndexes();
    std::string text;
    if (selected.isEmpty()) {
        std::vector<std::string> modelTitles;
        for (int column = SampleTableModel::FirstModelColumn(); column < model.columnCount();
             ++column) {
            modelTitles.push_back(
                model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
        }
        text = CopyTable(table.Records(), table.DecimalSeparator(), modelTitles,
                         ModelColumnText(model), kGridFieldColumns);
    } else {
        // The grid selects one rectangle; its corners bound every selected cell.
        int top = selected.front().row(), bottom = top;
        int left = selected.front().column(), right = left;
        for (const QModelIndex& cell : selected) {
            top = std::min(top, cell.row());
            bottom = std::max(bottom, cell.row());
            left = std::min(left, cell.column());
            right = std::max(right, cell.column());
        }
        const CellRect rect{
            static_cast<std::size_t>(top), static_cast<std::size_t>(bottom - top + 1),
            static_cast<std::size_t>(left), static_cast<std::size_t>(right - left + 1)};
        text = CopyCells(table.Records(), rect, table.DecimalSeparator(), ModelColumnText(model),
                         kGridFieldColumns);
    }
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data);
}

void SamplesClipboard::Paste() {
    // A value still being typed goes in first; a refused one waits for its correction.
    if (!m_page.CommitGridEdit()) {
        return;
    }
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr) {
        return;
    }
    std::string text;
    PasteFormat format = PasteFormat::TabSeparated;
    if (data->hasFormat(kCsvType)) {
        // Bytes as the other program wrote them; the reader tells UTF-8 from Windows-1252.
        text = data->data(kCsvType).toStdString();
        format = PasteFormat::Csv;
    } else if (data->hasText()) {
        text = data->text().toStdString();
    } else {
        return;
    }
    SampleTable& table = m_page.Table();
    QTableView* grid = m_page.Grid();
    const QModelIndex current = grid->currentIndex();
    const std::size_t row =
        current.isValid() ? static_cast<std::size_t>(current.row()) : table.RowCount();
    const std::size_t column = current.isValid() ? static_cast<std::size_t>(current.column()) : 0;
    std::optional<PastePlan> pasted;
    RunCommand(m_page.Messages(), [&] {
        PastePlan plan = PlanPaste(table.Records(), row, column, ReadPasteBlock(text, format),
                                   table.DecimalSeparator(), kGridFieldColumns);
        if (plan.rows.empty()) {
            return;
        }
        m_page.History()->Record(tr("paste"),
                                 [&] { table.ExchangeRows(plan.at, plan.count, plan.rows); });
        pasted = std::move(plan);
    });
    if (!pasted) {
        return;
    }
    m_page.Refresh();
    // The pasted cells stay selected, as a spreadsheet program leaves them.
    const int fieldColumns = SampleTableModel::FirstModelColumn();
    const int first = static_cast<int>(column);
    const int last = std::min(fieldColumns, first + static_cast<int>(pasted->columns)) - 1;
    if (first <= last) {
        const QAbstractItemModel* model = grid->model();
        grid->selectionModel()->select(
            QItemSelection(
                model->index(static_cast<int>(pasted->at), first),
                model->index(static_cast<int>(pasted->at + pasted->rows.size()) - 1, last)),
            QItemSelectionModel::ClearAndSelect);
    }
}

}  // namespace vandrel
