// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <memory>
#include <optional>

#include <QDialog>
#include <QString>

#include "samples/sheet_import.h"
#include "sheets/workbook.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;
class QTableView;
class QToolButton;

// The dialog "Import sample data": pick a workbook, look at its sheets, name the column of each
// sample field and the range of rows, and replace the sample table by those rows.
namespace vandrel {

class FileDialogs;
class SheetPreviewModel;
class UserMessages;
struct Settings;

// What the dialog works on; all of it outlives the dialog.
struct SheetImportContext {
    FileDialogs& dialogs;
    UserMessages& messages;
    ImportMemory& memory;  // the From row and To row texts of this run of the program
    Settings& settings;    // spreadsheetFolder and the nine column settings
    ImportTable& table;    // the sample table and its store
    char decimalSeparator = '.';
    // A workbook chosen already (dropped on the window): opened without asking; empty: ask.
    QString chosenFile;
};

class SheetImportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SheetImportDialog(const SheetImportContext& context, QWidget* parent = nullptr);
    ~SheetImportDialog() override;

    QTableView* SheetData() const { return m_sheetData; }
    QTabBar* Tabs() const { return m_tabs; }
    QComboBox* SheetNames() const { return m_cbSheetName; }
    QLineEdit* FromRow() const { return m_eFromRow; }
    QLineEdit* ToRow() const { return m_eToRow; }
    QLineEdit* ColumnEntry(std::size_t field) const { return m_columns.at(field); }
    // The optional columns of the five error fields, and the units of the errors in them.
    QLineEdit* ErrorColumnEntry(std::size_t k) const { return m_errorColumns.at(k); }
    QComboBox* ErrorSigmas() const { return m_errorSigmas; }
    QComboBox* ErrorPercent() const { return m_errorPercent; }
    QStatusBar* StatusLine() const { return m_status; }
    // The workbook the preview shows; none before a file was opened.
    const Workbook* ShownWorkbook() const { return m_xls ? &*m_xls : nullptr; }

  public slots:
    void OpenWorkbook();
    void ShowChosenSheet();
    void FindLastRow();
    void ImportRows();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    void BuildTopBar();
    QWidget* BuildLowerPanel();
    void OpenOnShow();
    // The Open step; false when the chosen workbook could not be read.
    bool OpenStep();
    void FillSheetNames();
    void FillPreview();
    void ClearPreview();
    void SetImportControlsVisible(bool visible);

    SheetImportContext m_context;
    std::optional<Workbook> m_xls;
    QString m_fileName;  // the workbook the preview shows, read again by the import
    bool m_started = false;

    QPushButton* m_bbCancel = nullptr;
    QPushButton* m_bbOpenSheet = nullptr;
    QPushButton* m_bbImport = nullptr;
    QWidget* m_previewArea = nullptr;
    QTableView* m_sheetData = nullptr;
    SheetPreviewModel* m_preview = nullptr;
    QTabBar* m_tabs = nullptr;
    QSplitter* m_splitter = nullptr;
    QComboBox* m_cbSheetName = nullptr;
    QGroupBox* m_gbRows = nullptr;
    QGroupBox* m_gbFields = nullptr;
    QLineEdit* m_eFromRow = nullptr;
    QLineEdit* m_eToRow = nullptr;
    QToolButton* m_sbFindLastRow = nullptr;
    std::array<QLineEdit*, kImportFieldCount> m_columns{};
    std::array<QLineEdit*, kSampleErrorFieldCount> m_errorColumns{};
    QComboBox* m_errorSigmas = nullptr;
    QComboBox* m_errorPercent = nullptr;
    QStatusBar* m_status = nullptr;
};

}  // namespace vandrel
