// SPDX-License-Identifier: GPL-3.0-or-later
#include "isochron_box.h"

#include "chart_text.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "samples/sample_isochron_text.h"

namespace vandrel {

// Shows an isochron's figures as rows of label and value and copies them as text. The constructor
// ends by showing no reports, so the box starts with an empty table and Copy disabled. ShowReports
// refills the table, and CopyFigures reads the texts back from it, so the clipboard gets the
// wording on display. The settings button only passes its click on as a signal.
IsochronBox::IsochronBox(QWidget* parent) : QGroupBox(tr("Isochron"), parent) {
    setObjectName(QStringLiteral("gbIsochron"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    m_figures = new QTableWidget(0, 2, this);
    m_figures->setObjectName(QStringLiteral("twIsochronFigures"));
    m_figures->setHorizontalHeaderLabels({tr("Figure"), tr("Value")});
    m_figures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_figures->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_figures->verticalHeader()->setVisible(false);
    m_figures->verticalHeader()->setDefaultSectionSize(m_figures->fontMetrics().height() + 4);
    m_figures->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Interactive);
    m_figures->horizontalHeader()->setStretchLastSection(true);
    // Room for 44 letters x in the table's font. It is only a starting width, since the user can
    // drag this column; the value column stretches over the rest.
    m_figures->setColumnWidth(0, m_figures->fontMetrics().horizontalAdvance(QString(44, 'x')));
    layout->addWidget(m_figures, 1);

    auto* buttons = new QVBoxLayout;
    m_copy = new QPushButton(tr("Copy"), this);
    m_copy->setObjectName(QStringLiteral("bbCopyIsochron"));
    m_settings = new QPushButton(tr("Isochron settings..."), this);
    m_settings->setObjectName(QStringLiteral("bbIsochronSettings"));
    buttons->addWidget(m_copy);
    buttons->addWidget(m_settings);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    auto* copyAction = new QAction(tr("Copy"), m_figures);
    copyAction->setShortcut(QKeySequence::Copy);
    // The copy key works only while the table itself has the focus, so other widgets in the window
    // keep theirs.
    copyAction->setShortcutContext(Qt::WidgetShortcut);
    m_figures->addAction(copyAction);
    // The context menu is made of the table's own actions, so one Copy action serves both the key
    // and the right click.
    m_figures->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copyAction, &QAction::triggered, this, &IsochronBox::CopyFigures);
    connect(m_copy, &QPushButton::clicked, this, &IsochronBox::CopyFigures);
    connect(m_settings, &QPushButton::clicked, this, &IsochronBox::SettingsRequested);
    ShowReports(std::nullopt);
}

void IsochronBox::ShowReports(const std::optional<SampleIsochronReports>& reports) {
    std::vector<IsochronFigure> figures;
    if (reports) {
        figures =
            IsochronFigures(reports->report207, reports->report208, TranslatedIsochronPhrases());
    }
    // Surplus rows go here together with their items; in the rows that stay, setItem deletes the
    // item it replaces.
    m_figures->setRowCount(static_cast<int>(figures.size()));
    for (std::size_t i = 0; i < figures.size(); ++i) {
        const int row = static_cast<int>(i);
        m_figures->setItem(row, 0, new QTableWidgetItem(QString::fromStdString(figures[i].first)));
        auto* value = new QTableWidgetItem(QString::fromStdString(figures[i].second));
        value->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_figures->setItem(row, 1, value);
    }
    m_copy->setEnabled(!figures.empty());
}

void IsochronBox::CopyFigures() {
    // The selected rows, or all of them when none is selected.
    const QModelIndexList selected = m_figures->selectionModel()->selectedRows();
    std::vector<IsochronFigure> figures;
    // Walking the table rather than the selection keeps the lines in table order: picking the
    // third row and then the first still copies the first one first.
    for (int row = 0; row < m_figures->rowCount(); ++row) {
        const bool take =
            selected.isEmpty() || m_figures->selectionModel()->isRowSelected(row, QModelIndex());
        if (take) {
            figures.emplace_back(m_figures->item(row, 0)->text().toStdString(),
                                 m_figures->item(row, 1)->text().toStdString());
        }
    }
    // The shortcut's action stays enabled when the button is not, so an empty table can get here;
    // the clipboard then keeps its content.
    if (figures.empty()) {
        return;
    }
    QGuiApplication::clipboard()->setText(QString::fromStdString(IsochronFiguresText(figures)));
}

}  // namespace vandrel
