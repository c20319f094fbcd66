// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet_import_dialog.h"

#include <utility>

#include <algorithm>
#include <cmath>
#include <map>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

#include "command_boundary.h"
#include "file_dialogs.h"
#include "files/settings.h"
#include "model/translatable.h"
#include "qt_text.h"
#include "sheet_preview_model.h"
#include "user_messages.h"

namespace vandrel {
namespace {

// The first four entries stand in the left column of the group, the other five in the right.
constexpr std::size_t kLeftColumnEntries = 4;

// Linux file dialogs match patterns with case: the Excel entries list both spellings. The first
// entry also shows delimited text (CSV, TSV), which opens as a workbook of one sheet.
constexpr const char* kWorkbookFilter = QT_TRANSLATE_NOOP(
    "vandrel::SheetImportDialog",
    "Spreadsheets (*.xls *.xlsx *.csv *.tsv *.txt);;Excel (*.XLS *.XLSX *.xls *.xlsx);;Excel 2003 "
    "(*.XLS *.xls);;Excel 2013 (*.XLSX *.xlsx)");

// Rounds to the nearest whole pixel, halves away from zero, so a product of 16.5 gives 17 where a
// plain cast would give 16. FillPreview uses it for both row heights and column widths, each with
// its own factor.
int Pixels(double size, double factor) {
    return static_cast<int>(std::lround(size * factor));
}

}  // namespace

// Builds every widget up front but reads no workbook: that waits for the first showEvent. The
// context is copied, so its references still reach the caller's settings, memory and table, while
// chosenFile is the dialog's own copy, which OpenStep may empty. BuildTopBar has to run before its
// bar is added to the layout, since the bar is reached through the Cancel button's parent.
SheetImportDialog::SheetImportDialog(const SheetImportContext& context, QWidget* parent)
    : QDialog(parent), m_context(context) {
    setObjectName(QStringLiteral("fmSheetImport"));
    setWindowTitle(tr("Import sample data"));
    setFont(QFont(QStringLiteral("Arial"), 8));
    setSizeGripEnabled(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    BuildTopBar();
    layout->addWidget(m_bbCancel->parentWidget());

    m_previewArea = new QWidget(this);
    m_previewArea->setObjectName(QStringLiteral("pnlPreview"));
    auto* preview = new QVBoxLayout(m_previewArea);
    preview->setContentsMargins(0, 0, 0, 0);
    preview->setSpacing(0);
    m_preview = new SheetPreviewModel(this);
    m_sheetData = new QTableView(m_previewArea);
    m_sheetData->setObjectName(QStringLiteral("SheetData"));
    m_sheetData->setModel(m_preview);
    m_sheetData->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_sheetData->setSelectionMode(QAbstractItemView::SingleSelection);
    m_sheetData->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_sheetData->setWordWrap(false);
    // A minimum of 0 lets FillPreview give rows and columns the workbook's own sizes. The style's
    // minimum would otherwise widen the very small ones. The horizontal header gets the same
    // below.
    m_sheetData->verticalHeader()->setMinimumSectionSize(0);
    m_sheetData->verticalHeader()->setDefaultSectionSize(18);
    m_sheetData->verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_sheetData->horizontalHeader()->setMinimumSectionSize(0);
    m_sheetData->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_sheetData->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_tabs = new QTabBar(m_previewArea);
    m_tabs->setObjectName(QStringLiteral("Tabs"));
    m_tabs->setShape(QTabBar::RoundedSouth);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setFixedHeight(21);
    m_tabs->setEnabled(false);  // shows the sheets; the combo box chooses
    preview->addWidget(m_sheetData, 1);
    preview->addWidget(m_tabs);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->setObjectName(QStringLiteral("Splitter1"));
    m_splitter->setHandleWidth(8);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_previewArea);
    m_splitter->addWidget(BuildLowerPanel());
    m_splitter->setStretchFactor(0, 1);
    m_splitter->setStretchFactor(1, 0);
    layout->addWidget(m_splitter, 1);

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("StatusBar1"));
    m_status->setSizeGripEnabled(false);
    layout->addWidget(m_status);

    // The signal activated comes from the user's choice alone, not from setCurrentIndex or from
    // filling the list. OpenStep can therefore set up the combo box without showing a sheet twice,
    // and must call FillPreview itself.
    connect(m_cbSheetName, &QComboBox::activated, this, &SheetImportDialog::ShowChosenSheet);
    // The tab strip is display only; were it enabled, the combo box would follow it.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        // Setting the index from code does not emit activated, hence the direct call that follows.
        m_cbSheetName->setCurrentIndex(index);
        ShowChosenSheet();
    });
    resize(783, 520);
    // The preview gets what is left of the starting height of 520 after the top bar (33), the
    // lower panel (252), the splitter handle (8) and the status bar. With a status bar of 22 that
    // is 205. The numbers repeat the fixed heights set elsewhere in this class, so a change to one
    // of those belongs here too.
    m_splitter->setSizes({520 - 33 - 252 - 8 - m_status->sizeHint().height(), 252});
}

SheetImportDialog::~SheetImportDialog() = default;

// Creates the bar and its three buttons and leaves them in the members; the constructor puts the
// bar into the layout.
void SheetImportDialog::BuildTopBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlTop"));
    bar->setFixedHeight(33);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 3, 4, 3);
    QStyle* style = this->style();
    m_bbCancel =
        new QPushButton(style->standardIcon(QStyle::SP_DialogCancelButton), tr("Cancel"), bar);
    m_bbCancel->setObjectName(QStringLiteral("bbCancel"));
    // Without this a push button in a dialog becomes the default as soon as it has the focus, and
    // Enter would press it instead of OK. The Open button is treated the same.
    m_bbCancel->setAutoDefault(false);
    m_bbOpenSheet =
        new QPushButton(style->standardIcon(QStyle::SP_DialogOpenButton), tr("&Open"), bar);
    m_bbOpenSheet->setObjectName(QStringLiteral("bbOpenSheet"));
    m_bbOpenSheet->setAutoDefault(false);
    m_bbImport = new QPushButton(style->standardIcon(QStyle::SP_DialogOkButton), tr("OK"), bar);
    m_bbImport->setObjectName(QStringLiteral("bbImport"));
    m_bbImport->setDefault(true);
    for (QPushButton* button : {m_bbCancel, m_bbOpenSheet, m_bbImport}) {
        button->setMinimumWidth(75);
        row->addWidget(button);
    }
    row->addStretch(1);
    connect(m_bbCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bbOpenSheet, &QPushButton::clicked, this, &SheetImportDialog::OpenWorkbook);
    connect(m_bbImport, &QPushButton::clicked, this, &SheetImportDialog::ImportRows);
}

// Builds the sheet, rows and fields groups and returns the panel for the constructor to put into
// the splitter. The fields group is one grid: columns 0 and 1 hold the left entries, 3 and 4 the
// right ones, 6 and 7 the error entries, while 2 and 5 are gaps and 8 takes the spare width.
QWidget* SheetImportDialog::BuildLowerPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("pnlDefinitions"));
    panel->setFixedHeight(252);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(6, 2, 6, 4);
    layout->setSpacing(4);

    auto* sheetGroup = new QGroupBox(tr("Define sheet from which to import"), panel);
    sheetGroup->setObjectName(QStringLiteral("gbSheet"));
    auto* sheetLayout = new QVBoxLayout(sheetGroup);
    m_cbSheetName = new QComboBox(sheetGroup);
    m_cbSheetName->setObjectName(QStringLiteral("cbSheetName"));
    m_cbSheetName->setMinimumWidth(200);
    sheetLayout->addWidget(m_cbSheetName);
    sheetLayout->addStretch(1);

    m_gbRows = new QGroupBox(tr("Define rows to import"), panel);
    m_gbRows->setObjectName(QStringLiteral("gbRows"));
    auto* rows = new QGridLayout(m_gbRows);
    const auto rowEntry = [this](const char* name) {
        auto* edit = new QLineEdit(m_gbRows);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setFixedWidth(60);
        return edit;
    };
    m_eFromRow = rowEntry("eFromRow");
    m_eToRow = rowEntry("eToRow");
    m_sbFindLastRow = new QToolButton(m_gbRows);
    m_sbFindLastRow->setObjectName(QStringLiteral("sbFindLastRow"));
    m_sbFindLastRow->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    m_sbFindLastRow->setToolTip(tr("Find end of file"));
    connect(m_sbFindLastRow, &QToolButton::clicked, this, &SheetImportDialog::FindLastRow);
    auto* note = new QLabel(
        tr("Number of rows is based on finding\nvalues in the Sample Number field."), m_gbRows);
    note->setObjectName(QStringLiteral("lblFindNote"));
    rows->addWidget(new QLabel(tr("From row"), m_gbRows), 0, 0);
    rows->addWidget(m_eFromRow, 0, 1);
    rows->addWidget(new QLabel(tr("To row"), m_gbRows), 0, 2);
    rows->addWidget(m_eToRow, 0, 3);
    rows->addWidget(m_sbFindLastRow, 0, 4);
    rows->addWidget(note, 0, 5);
    rows->setColumnStretch(6, 1);

    auto* top = new QHBoxLayout;
    top->addWidget(sheetGroup);
    top->addWidget(m_gbRows, 1);
    layout->addLayout(top);

    m_gbFields = new QGroupBox(tr("Define fields"), panel);
    m_gbFields->setObjectName(QStringLiteral("gbFields"));
    auto* fields = new QGridLayout(m_gbFields);
    fields->setHorizontalSpacing(8);
    fields->setVerticalSpacing(3);
    // Two columns of entries, each under its heading: label, entry | gap | label, entry.
    for (int side = 0; side < 2; ++side) {
        auto* heading = new QLabel(tr("Column"), m_gbFields);
        heading->setObjectName(QStringLiteral("lblColumn%1").arg(side + 1));
        // The headings stand over the entries, not the labels: side 0 gives grid column 1, side 1
        // gives column 4.
        fields->addWidget(heading, 0, side * 3 + 1);
    }
    for (std::size_t field = 0; field < kImportFieldCount; ++field) {
        const bool left = field < kLeftColumnEntries;
        // Row 0 belongs to the headings, so entries start at row 1. Field 3 goes to row 4 on the
        // left; field 4 starts the right column at row 1, with its label in grid column 3 and its
        // entry in column 4.
        const int row = static_cast<int>(left ? field : field - kLeftColumnEntries) + 1;
        const int column = left ? 0 : 3;
        auto* label = new QLabel(tr(kImportFieldLabels[field]), m_gbFields);
        auto* edit = new QLineEdit(m_gbFields);
        edit->setObjectName(Q(kImportColumnEntries[field]));
        edit->setFixedWidth(30);
        label->setBuddy(edit);
        fields->addWidget(label, row, column);
        fields->addWidget(edit, row, column + 1);
        m_columns[field] = edit;
    }
    fields->setColumnMinimumWidth(2, 40);
    // The samples' own errors, optional: a third column of entries, and what the sheet's errors
    // are, which the import turns into absolute 1 sigma.
    auto* errorHeading = new QLabel(tr("Column"), m_gbFields);
    errorHeading->setObjectName(QStringLiteral("lblColumn3"));
    fields->addWidget(errorHeading, 0, 7);
    for (std::size_t k = 0; k < kSampleErrorFieldCount; ++k) {
        auto* label = new QLabel(tr(kImportErrorFieldLabels[k]), m_gbFields);
        auto* edit = new QLineEdit(m_gbFields);
        edit->setObjectName(
            QString::fromLatin1(kImportErrorColumnEntries[k].data(),
                                static_cast<qsizetype>(kImportErrorColumnEntries[k].size())));
        edit->setFixedWidth(30);
        edit->setToolTip(tr("Optional; empty: the Definition page's errors"));
        label->setBuddy(edit);
        fields->addWidget(label, static_cast<int>(k) + 1, 6);
        fields->addWidget(edit, static_cast<int>(k) + 1, 7);
        m_errorColumns[k] = edit;
    }
    fields->setColumnMinimumWidth(5, 40);
    auto* units = new QHBoxLayout;
    auto* unitsLabel = new QLabel(tr("Errors in the sheet are:"), m_gbFields);
    m_errorSigmas = new QComboBox(m_gbFields);
    m_errorSigmas->setObjectName(QStringLiteral("cbErrorSigmas"));
    // ImportRows reads the position, not the text: index 1 means 2 sigma here and per cent in the
    // next box. Translating the items is harmless, reordering them is not.
    m_errorSigmas->addItems({tr("1σ"), tr("2σ")});
    m_errorPercent = new QComboBox(m_gbFields);
    m_errorPercent->setObjectName(QStringLiteral("cbErrorUnits"));
    m_errorPercent->addItems({tr("absolute"), tr("per cent")});
    unitsLabel->setBuddy(m_errorSigmas);
    units->addWidget(unitsLabel);
    units->addWidget(m_errorSigmas);
    units->addWidget(m_errorPercent);
    units->addStretch(1);
    // The units line lies below the five rows of entries and spans all nine grid columns, so its
    // width does not stretch any one of them.
    fields->addLayout(units, 6, 0, 1, 9);
    fields->setColumnStretch(8, 1);
    fields->setRowStretch(7, 1);
    layout->addWidget(m_gbFields, 1);
    return panel;
}

// A dialog can be shown more than once, for example after being hidden. The flag is set before the
// timer is started, so the opening step is scheduled for the first show only.
void SheetImportDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_started) {
        m_started = true;
        // After the dialog's own loop has started, so that closing it at once works.
        QTimer::singleShot(0, this, &SheetImportDialog::OpenOnShow);
    }
}

// Hides or shows what makes sense only with a workbook loaded: OK, the fields and the rows.
// Cancel, Open and the sheet list stay visible throughout.
void SheetImportDialog::SetImportControlsVisible(bool visible) {
    m_bbImport->setVisible(visible);
    m_gbFields->setVisible(visible);
    m_gbRows->setVisible(visible);
}

// Fills the entries from the remembered texts and settings, then runs the first Open step. The
// error columns are not filled here and start empty.
void SheetImportDialog::OpenOnShow() {
    SetImportControlsVisible(false);
    m_eFromRow->setText(Q(m_context.memory.fromRowText));
    m_eToRow->setText(Q(m_context.memory.toRowText));
    for (std::size_t field = 0; field < kImportFieldCount; ++field) {
        m_columns[field]->setText(Q(m_context.settings.sampleColumns[field]));
    }
    // A workbook that cannot be read, when the dialog opens, leaves nothing to show.
    if (!OpenStep()) {
        reject();
    }
}

// The result is dropped on purpose of the flow: unlike at the first show, a file that cannot be
// read does not close the dialog, and the earlier workbook stays in view.
void SheetImportDialog::OpenWorkbook() {
    OpenStep();
}

// Picks a file, reads it and shows its active sheet. It returns false only when reading failed; a
// cancelled choice and a blank name, which closes the dialog, both return true.
bool SheetImportDialog::OpenStep() {
    FileRequest request;
    request.title = tr("Open");
    request.filter = tr(kWorkbookFilter);
    request.defaultSuffix = QStringLiteral("XLSX");
    request.folder = Q(m_context.settings.spreadsheetFolder);
    // A workbook chosen before the dialog opened is taken once; Open asks again.
    const QString chosen = m_context.chosenFile.isEmpty()
                               ? m_context.dialogs.OpenFileName(request)
                               : std::exchange(m_context.chosenFile, QString());
    // Null and empty differ here: a null string means no choice was made, while a name that is
    // empty or all blanks goes on to the next test.
    if (chosen.isNull()) {
        return true;  // cancelled: everything stays as it was
    }
    if (chosen.trimmed().isEmpty()) {
        reject();
        return true;
    }
    // Stored before the file is read, so the folder is remembered even if the read fails. For
    // /data/rocks.xlsx the setting becomes "/data/".
    m_context.settings.spreadsheetFolder =
        (QFileInfo(chosen).absolutePath() + QLatin1Char('/')).toStdString();
    // The earlier workbook stays in the preview until the new one has been read whole, so a
    // file that cannot be read leaves the preview, the sheet list and the import source agreeing.
    const bool opened = RunCommand(m_context.messages, [&] {
        Workbook book = Workbook::Open(chosen.toStdString());
        // The preview model points into m_xls and must let go before the contents are replaced. If
        // Open throws, neither this line nor the next two run.
        ClearPreview();
        m_xls = std::move(book);
        m_fileName = chosen;
    });
    if (!opened) {
        return false;
    }
    FillSheetNames();
    // Sheets count from 1 in the workbook, tabs and combo entries from 0. The lists must already
    // be filled, or there would be no entry to select, and the tab must be set before FillPreview,
    // which reads its sheet from there.
    const int active = m_xls->ActiveSheet() - 1;
    m_tabs->setCurrentIndex(active);
    m_cbSheetName->setCurrentIndex(active);
    FillPreview();
    SetImportControlsVisible(true);
    m_previewArea->setVisible(true);
    return true;
}

void SheetImportDialog::FillSheetNames() {
    // QTabBar has no call that clears it, so the tabs go one by one from the end.
    while (m_tabs->count() > 0) {
        m_tabs->removeTab(m_tabs->count() - 1);
    }
    m_cbSheetName->clear();
    for (int sheet = 1; sheet <= m_xls->SheetCount(); ++sheet) {
        const QString name = Q(m_xls->SheetName(sheet));
        m_tabs->addTab(name);
        m_cbSheetName->addItem(name);
    }
}

// The combo box leads and the tab strip follows, because FillPreview takes the sheet from the
// strip.
void SheetImportDialog::ShowChosenSheet() {
    m_tabs->setCurrentIndex(m_cbSheetName->currentIndex());
    ClearPreview();
    FillPreview();
}

// Detaches the model from the workbook; m_xls itself stays loaded.
void SheetImportDialog::ClearPreview() {
    m_preview->SetWorkbook(nullptr);
}

// Shows the sheet of the current tab with the workbook's row heights and column widths. Does
// nothing before a workbook is loaded.
void SheetImportDialog::FillPreview() {
    if (!m_xls) {
        return;
    }
    const int position = m_tabs->currentIndex();
    // Tab 2 selects sheet 3; no tab, or one out of range, falls back to sheet 1. This comes first
    // because the row and column calls below name no sheet.
    m_xls->SetActiveSheet(position >= 0 && position < m_xls->SheetCount() ? position + 1 : 1);
    ClearPreview();
    m_preview->SetWorkbook(&*m_xls);

    // Most rows share one height: it becomes the default, and only the others are set one by
    // one, which keeps a long sheet quick to show.
    QHeaderView* rows = m_sheetData->verticalHeader();
    std::vector<int> heights(static_cast<std::size_t>(m_xls->RowCount()));
    std::map<int, int> counts;
    for (int r = 1; r <= m_xls->RowCount(); ++r) {
        const int pixels = Pixels(m_xls->RowHeight(r), Workbook::kPixelsPerPoint);
        heights[static_cast<std::size_t>(r - 1)] = pixels;
        ++counts[pixels];
    }
    // Heights of 17, 17 and 30 give the counts 17:2 and 30:1, so 17 becomes the default and only
    // the third row is resized. On a tie the smaller height wins, since the map is sorted and
    // max_element keeps the first maximum. A sheet without rows has no counts and gets 18.
    const auto common = std::max_element(counts.begin(), counts.end(),
                                         [](auto& a, auto& b) { return a.second < b.second; });
    rows->setDefaultSectionSize(common != counts.end() ? common->first : 18);
    for (int r = 0; r < static_cast<int>(heights.size()); ++r) {
        if (heights[static_cast<std::size_t>(r)] != rows->defaultSectionSize()) {
            rows->resizeSection(r, heights[static_cast<std::size_t>(r)]);
        }
    }
    for (int c = 1; c <= m_xls->ColumnCount(); ++c) {
        m_sheetData->setColumnWidth(c - 1,
                                    Pixels(m_xls->ColumnWidth(c), Workbook::kPixelsPerCharacter));
    }
}

// Searches the column typed in the first field entry. When no end is found, the To row text stays
// as it is.
void SheetImportDialog::FindLastRow() {
    if (!m_xls) {
        return;
    }
    if (const std::optional<std::string> last =
            FindEndOfFile(*m_xls, m_columns[0]->text().toStdString())) {
        m_eToRow->setText(Q(*last));
    }
}

// Collects the entries as typed, runs the import and closes the dialog only if it went through.
// The request carries the file's path rather than the loaded workbook.
void SheetImportDialog::ImportRows() {
    ImportRequest request;
    request.workbookPath = m_fileName.toStdString();
    // The workbook counts sheets from 1, and with no entry selected the first sheet is taken.
    request.sheet = m_cbSheetName->currentIndex() >= 0 ? m_cbSheetName->currentIndex() + 1 : 1;
    request.fromRow = m_eFromRow->text().toStdString();
    request.toRow = m_eToRow->text().toStdString();
    for (std::size_t field = 0; field < kImportFieldCount; ++field) {
        request.columns[field] = m_columns[field]->text().toStdString();
    }
    for (std::size_t k = 0; k < kSampleErrorFieldCount; ++k) {
        request.errorColumns[k] = m_errorColumns[k]->text().toStdString();
    }
    request.errorUnits = ImportErrorUnits{m_errorSigmas->currentIndex() == 1 ? 2 : 1,
                                          m_errorPercent->currentIndex() == 1};
    request.decimalSeparator = m_context.decimalSeparator;
    // Writes the column entries back from the request as it stands after the import, on success
    // and on failure alike. The error columns and row entries are not touched.
    const auto showEntries = [&] {
        for (std::size_t field = 0; field < kImportFieldCount; ++field) {
            m_columns[field]->setText(Q(request.columns[field]));
        }
    };
    std::optional<QString> refusal;
    const bool ran = RunCommand(m_context.messages, [&] {
        try {
            RunSheetImport(request, m_context.memory, m_context.settings.sampleColumns,
                           m_context.table, [this](const std::string& text) {
                               m_status->showMessage(
                                   QCoreApplication::translate(kStatusContext, text.c_str()));
                               // The import runs inside this call, so no event loop gets to paint
                               // the new text; repaint draws it at once.
                               m_status->repaint();
                           });
        } catch (const ImportError& e) {
            // An entry to correct: a plain box, and the dialog stays open for the correction.
            refusal = UserErrorText(e);
        } catch (...) {
            // Any other failure is passed on to RunCommand after the entries and status line are
            // put in order, so they are already right when it is handled there.
            showEntries();
            m_status->clearMessage();
            throw;
        }
    });
    showEntries();
    // Must be tested before ran: the ImportError was caught inside the command, so RunCommand saw
    // a normal end, and testing ran first would close the dialog on a refused entry.
    if (refusal) {
        m_context.messages.Plain(*refusal);
        return;
    }
    if (ran) {
        accept();
    }
}

}  // namespace vandrel
