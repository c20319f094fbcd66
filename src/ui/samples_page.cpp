// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "command_boundary.h"
#include "growth_model_choice.h"
#include "isochron_box.h"
#include "model/page_fields.h"
#include "sample_edit_commands.h"
#include "sample_table_model.h"
#include "samples/sample_table.h"
#include "samples_clipboard.h"
#include "user_growth_model_dialog.h"
#include "user_messages.h"

namespace vandrel {

// Remembers the open cell editor, so that its text can be handed over before the table is saved.
class TrackingDelegate : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        m_editor = editor;
        return editor;
    }

    // The grid hides a closed editor and deletes it later; it is no longer the open one.
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
        if (m_editor.data() == editor) {
            m_editor.clear();
        }
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    QWidget* OpenEditor() const { return m_editor.data(); }

    void CommitOpenEditor() {
        if (QWidget* editor = m_editor.data()) {
            m_editor.clear();
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

  private:
    mutable QPointer<QWidget> m_editor;
};

namespace {

// Column widths in pixels; the others fit their field.
int ColumnWidth(SampleField field) {
    switch (field) {
        case SampleField::Show:
            return 50;
        case SampleField::Pb206Pb204:
        case SampleField::Pb207Pb204:
        case SampleField::Pb208Pb204:
        case SampleField::Pb207Pb206:
        case SampleField::Pb208Pb206:
            return 70;
        default:
            return 0;
    }
}

}  // namespace

SamplesPage::SamplesPage(SampleTable& table, UserMessages& messages, QWidget* parent)
    : QWidget(parent), m_table(table), m_messages(messages) {
    setObjectName(QStringLiteral("tsSamples"));
    auto* bar = new QWidget(this);
    bar->setFixedHeight(31);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 4, 0);
    m_showSamples = new QCheckBox(tr("Show Samples"), bar);
    m_showSamples->setObjectName(QString::fromLatin1(kShowSamples.data(), kShowSamples.size()));
    row->addWidget(m_showSamples);
    row->addSpacing(16);
    auto* modelLabel = new QLabel(tr("Model ages from:"), bar);
    row->addWidget(modelLabel);
    m_modelBox = new QComboBox(bar);
    m_modelBox->setObjectName(QStringLiteral("cbGrowthModel"));
    m_modelBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // As wide as its longest name where the window has room; a narrow window shortens it rather
    // than growing wider than it was.
    m_modelBox->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_modelBox->setMinimumWidth(120);
    modelLabel->setBuddy(m_modelBox);
    row->addWidget(m_modelBox);
    row->addStretch();
    m_growthModels = new GrowthModelChoice(this);
    m_askUserModel = [this](const std::optional<UserGrowthModelInput>& current)
        -> std::optional<UserGrowthModelInput> {
        UserGrowthModelDialog dialog(current, this);
        if (dialog.exec() != QDialog::Accepted) {
            return std::nullopt;
        }
        return dialog.Input();
    };

    m_model = new SampleTableModel(
        table,
        [this](const QModelIndex& cell, const QString& typed, const QString& message) {
            RefuseEdit(cell, typed, message);
        },
        this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("gSamples"));
    m_delegate = new TrackingDelegate(m_grid);
    m_grid->setItemDelegate(m_delegate);
    m_grid->setModel(m_model);
    m_grid->installEventFilter(this);
    m_history = new SampleEditHistory(table, this);
    m_history->SetBeforeStep([this] { return CommitGridEdit(); });
    connect(m_history, &SampleEditHistory::Stepped, this, &SamplesPage::Refresh);
    m_model->SetHistory(m_history);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // One rectangle of cells, as a spreadsheet copies it.
    m_grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    m_grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::AnyKeyPressed);
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    for (std::size_t i = 0; i < kSampleFieldCount; ++i) {
        const SampleFieldDefinition& field = SampleFields()[i];
        // The design's widths, widened where the title would not fit in this font.
        const int titleWidth =
            m_grid->fontMetrics().horizontalAdvance(QString::fromLatin1(field.title)) + 12;
        int width =
            std::max(ColumnWidth(field.field), ColumnWidth(field.field) > 0 ? titleWidth : 0);
        if (width == 0) {
            const int characters = field.isText ? static_cast<int>(field.width) : 10;
            width =
                std::max(
                    m_grid->fontMetrics().horizontalAdvance(QString(characters, QLatin1Char('0'))),
                    m_grid->fontMetrics().horizontalAdvance(QString::fromLatin1(field.title))) +
                12;
        }
        m_grid->setColumnWidth(static_cast<int>(i), width);
    }
    // The error columns are narrow: their values are short, and the header's tool tip says what
    // each holds.
    for (std::size_t i = 0; i < kSampleErrorFieldCount; ++i) {
        m_grid->setColumnWidth(
            SampleTableModel::FirstErrorColumn() + static_cast<int>(i),
            m_grid->fontMetrics().horizontalAdvance(QStringLiteral("-0.0000")) + 12);
    }
    // The model columns: wide enough for their titles and a four-digit age with decimals.
    for (int column = SampleTableModel::FirstModelColumn(); column < m_model->columnCount();
         ++column) {
        const QString title =
            m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        m_grid->setColumnWidth(
            column,
            std::max(m_grid->fontMetrics().horizontalAdvance(title),
                     m_grid->fontMetrics().horizontalAdvance(QStringLiteral("-0000.0000"))) +
                12);
    }

    const std::pair<const char*, void (SampleTable::*)()> buttons[] = {
        {QT_TR_NOOP("First"), &SampleTable::FirstRow},
        {QT_TR_NOOP("Prior"), &SampleTable::PriorRow},
        {QT_TR_NOOP("Next"), &SampleTable::NextRow},
        {QT_TR_NOOP("Last"), &SampleTable::LastRow},
        {QT_TR_NOOP("Insert"), &SampleTable::InsertRow},
        {QT_TR_NOOP("Append"), &SampleTable::AppendRow},
        {QT_TR_NOOP("Delete"), &SampleTable::DeleteRow},
        {QT_TR_NOOP("Edit"), &SampleTable::EditRow},
        {QT_TR_NOOP("Post"), &SampleTable::SaveRow},
        {QT_TR_NOOP("Cancel"), &SampleTable::CancelRow},
    };
    for (const auto& [caption, operation] : buttons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QStringLiteral("nb%1").arg(QString::fromLatin1(caption)));
        button->setText(tr(caption));
        button->setToolTip(tr(caption));
        row->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, op = operation] { Navigate(op); });
    }

    m_clipboard = new SamplesClipboard(*this);

    FillModelBox();
    connect(m_modelBox, qOverload<int>(&QComboBox::activated), this, &SamplesPage::PickModel);
    connect(m_growthModels, &GrowthModelChoice::OfferChanged, this, &SamplesPage::FillModelBox);
    connect(m_growthModels, &GrowthModelChoice::ChosenChanged, this, [this] {
        FillModelBox();
        m_model->SetGrowthModel(m_growthModels->Chosen());
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    // The grid over the isochron box; the user moves the line between them.
    auto* split = new QSplitter(Qt::Vertical, this);
    split->setObjectName(QStringLiteral("splSamples"));
    split->setChildrenCollapsible(false);
    m_isochron = new IsochronBox(split);
    split->addWidget(m_grid);
    split->addWidget(m_isochron);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    split->setSizes({400, 170});
    layout->addWidget(split, 1);

    // Choosing a cell of another row moves the table there, which posts the row being left.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (m_following || !current.isValid()) {
                    return;
                }
                const std::size_t rowsBefore = m_table.RowCount();
                // Leaving a new row with no value drops it, which takes back its insert.
                m_history->Record(QString(), [this, current] {
                    m_table.MoveToRow(static_cast<std::size_t>(current.row()));
                });
                if (m_table.RowCount() != rowsBefore) {
                    Refresh();
                }
            });
}

namespace {
// The entry that opens the dialog carries this instead of a model id.
const QString kDefineEntry = QStringLiteral("define");
}  // namespace

void SamplesPage::FillModelBox() {
    const QSignalBlocker quiet(m_modelBox);
    m_modelBox->clear();
    m_modelBox->addItem(tr("the Definition page's reference model"), QString());
    for (const GrowthModel& model : m_growthModels->Offered()) {
        m_modelBox->addItem(QString::fromStdString(model.name), QString::fromStdString(model.id));
    }
    m_modelBox->addItem(tr("User-defined..."), kDefineEntry);
    m_modelBox->setCurrentIndex(std::max(
        0, m_modelBox->findData(QString::fromStdString(m_growthModels->Settings().chosen))));
}

void SamplesPage::PickModel(int entry) {
    const QString id = m_modelBox->itemData(entry).toString();
    if (id != kDefineEntry) {
        m_growthModels->Choose(id.toStdString());
        return;
    }
    if (const std::optional<UserGrowthModelInput> input =
            m_askUserModel(m_growthModels->Settings().user)) {
        RunCommand(m_messages, [&] { m_growthModels->DefineUserModel(*input); });
    }
    // Cancelled or refused: the box shows the model still in use.
    FillModelBox();
}

bool SamplesPage::CommitGridEdit() {
    m_refused = false;
    m_delegate->CommitOpenEditor();
    return !m_refused;
}

void SamplesPage::RefuseEdit(const QModelIndex& cell, const QString& typed,
                             const QString& message) {
    m_refused = true;
    m_messages.Error(message);
    // The grid closes the editor when the commit is over, and Tab moves on to the next cell;
    // once that is done the cell opens again with the text as it was typed.
    QTimer::singleShot(0, this, [this, where = QPersistentModelIndex(cell), typed] {
        ReopenEditor(where, typed);
    });
}

void SamplesPage::ReopenEditor(const QPersistentModelIndex& cell, const QString& typed) {
    // The table may have been reloaded meanwhile; then the cell is gone and so is the edit.
    if (!cell.isValid()) {
        return;
    }
    const QModelIndex index(cell);
    m_grid->setCurrentIndex(index);
    m_grid->setFocus();
    m_grid->edit(index);
    if (auto* editor = qobject_cast<QLineEdit*>(m_delegate->OpenEditor())) {
        editor->setText(typed);
    }
}

void SamplesPage::Navigate(void (SampleTable::*operation)()) {
    // A refused value stays in its cell; the navigator waits until it is corrected.
    if (!CommitGridEdit()) {
        return;
    }
    SampleTable& table = m_table;
    // Insert, Delete and Cancel change rows and are steps of their own; the others change rows
    // only by dropping a new row left empty, which takes back its insert.
    QString step;
    auto kind = SampleEditHistory::StepKind::Change;
    if (operation == &SampleTable::InsertRow) {
        step = tr("row insert");
        kind = SampleEditHistory::StepKind::RowInsert;
    } else if (operation == &SampleTable::AppendRow) {
        step = tr("row append");
        kind = SampleEditHistory::StepKind::RowInsert;
    } else if (operation == &SampleTable::DeleteRow) {
        step = tr("row delete");
    } else if (operation == &SampleTable::CancelRow) {
        step = tr("cancel");
    }
    RunCommand(m_messages, [&] {
        m_history->Record(
            step, [&] { (table.*operation)(); }, kind);
    });
    Refresh();
    if (operation == &SampleTable::EditRow || operation == &SampleTable::InsertRow ||
        operation == &SampleTable::AppendRow) {
        m_grid->setFocus();
        if (operation == &SampleTable::EditRow) {
            m_grid->edit(m_grid->currentIndex());
        }
    }
}

bool SamplesPage::eventFilter(QObject* watched, QEvent* event) {
    // An open cell editor passes the arrow keys it has no use for on to the grid.
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Down && (key->modifiers() & ~Qt::KeypadModifier) == 0) {
            return AppendFromLastRow();
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool SamplesPage::AppendFromLastRow() {
    const int rows = m_model->rowCount();
    if (rows > 0 && m_grid->currentIndex().row() != rows - 1) {
        return false;
    }
    // A new row left as it came is the one Down would add: no second one below it.
    if (m_table.State() == TableState::Insert && !m_table.AtEnd() &&
        m_table.Records()[m_table.CurrentRow()] == SampleRecord{}) {
        return true;
    }
    Navigate(&SampleTable::AppendRow);
    return true;
}

void SamplesPage::Refresh() {
    const int column = m_grid->currentIndex().column();
    m_model->Refresh();
    FollowTable(column);
}

void SamplesPage::FollowTable(int column) {
    if (m_table.AtEnd()) {
        return;
    }
    m_following = true;
    m_grid->setCurrentIndex(
        m_model->index(static_cast<int>(m_table.CurrentRow()), std::max(column, 0)));
    m_following = false;
}

}  // namespace vandrel
