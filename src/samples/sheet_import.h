// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "files/huge_pages.h"
#include "model/user_error.h"
#include "samples/sample_record.h"
#include "sheets/workbook.h"

// The steps of importing samples from a spreadsheet, as plain code that the import dialog
// drives: reading the column entries, finding the end of the samples, and replacing the rows of
// the sample table by the rows of a range of the sheet.
namespace vandrel {

inline constexpr std::size_t kImportFieldCount = 9;

// The labels of the nine column entries, in field order (Sample_No, Show, U238Pb204, ...).
extern const std::array<const char*, kImportFieldCount> kImportFieldLabels;
// The control names of the nine column entries, in field order; the runner's --column takes them.
inline constexpr std::array<std::string_view, kImportFieldCount> kImportColumnEntries = {
    "eSampleNo", "eShowData", "e238204", "e232238", "e206204",
    "e207204",   "e208204",   "e207206", "e208206"};

// The optional columns of the samples' own errors, in the order of the five error fields
// (Pb206Pb204_1s, Pb207Pb204_1s, Pb208Pb204_1s, Rho_7_6, Rho_8_6); an empty or "0" entry
// imports none.
extern const std::array<const char*, kSampleErrorFieldCount> kImportErrorFieldLabels;
// The import dialog's entries of those columns, by control name: the runner's --column names.
inline constexpr std::array<std::string_view, kSampleErrorFieldCount> kImportErrorColumnEntries = {
    "eErr206204", "eErr207204", "eErr208204", "eRho76", "eRho86"};

// What the errors in the sheet are: 1 or 2 sigma, absolute or in per cent of their ratio. The
// import turns them into absolute 1 sigma; correlations are taken as they are.
struct ImportErrorUnits {
    int sigmas = 1;  // 1 or 2
    bool percent = false;
};

// A check of the entries failed; the text is the message the user sees. Nothing was changed in
// the sample table.
class ImportError : public UserError {
  public:
    using UserError::UserError;
};

// The column number of a column entry: upper-cased and trimmed, two characters give
// 26 x first + second, one or three and more the first alone, each letter counted from "A" = 1
// (its code minus 64). Nothing else is checked: "AA" is 27, "ABC" is 1, "0" is -16, "1" is -15.
// An empty entry raises ImportError naming the entry's label.
int ColumnNumber(std::string_view entry, std::string_view label = "Sample number");

// Whether an entry asks to leave its field out: "0" (zero), as the dialog's hint says.
bool IsOmittedColumn(std::string_view entry);

// A row number as the dialog reads it: the whole text as a whole number, by the same rule as the
// page's count of points (ReadWholeInteger), so that both agree beyond 31 bits.
std::optional<int> ReadRowNumber(std::string_view text);

// "Find end of file": from row 2 down the sample number column of the workbook's active sheet
// until the first empty cell; the last row that held a value ("0" when row 2 is empty). Any
// error on the way (an empty entry, a column below 1, a row past the format's last row) gives
// no result, and the To row stays as it was.
std::optional<std::string> FindEndOfFile(const Workbook& workbook, std::string_view sampleNoEntry);

// What the import needs of the sample table.
class ImportTable {
  public:
    virtual ~ImportTable() = default;
    virtual void DeleteAllRows() = 0;
    // Room for the rows about to be appended; a table that needs none ignores it.
    virtual void ReserveRows(std::size_t /*count*/) {}
    virtual void AppendRow() = 0;
    // Sets field (0 to 8, field order; 9 to 13 the five error fields) from text: text fields are
    // cut to their width, ratio fields take a number (empty text leaves them empty) and refuse any
    // other text by throwing.
    virtual void SetFieldText(std::size_t field, const std::string& text) = 0;
    // Sets a ratio field (2 to 8) from a number cell, by the ratio rules of SetFieldText.
    virtual void SetFieldNumber(std::size_t field, double value) = 0;
    virtual void SaveRow() = 0;
    // Drops the new row that AppendRow started.
    virtual void CancelRow() = 0;
    // Puts the rows appended into the table, and saves it to the sample store.
    virtual void SaveAndReload() = 0;
};

// The From row and To row texts, kept in memory for the run of the program ("2" at start).
struct ImportMemory {
    std::string fromRowText = "2";
    std::string toRowText = "2";
};

// The nine column settings (Settings::sampleColumns), in field order.
using ImportColumnSettings = std::array<std::string, kImportFieldCount>;

class SampleTable;

// The sample table behind the import: the rows are built beside it and replace its rows in one
// step (a row inserted at a time moved the table's rows again and again), then the table is
// saved to the store. It already holds what the store holds: it is not read back.
class SampleTableImport : public ImportTable {
  public:
    SampleTableImport(SampleTable& table, std::filesystem::path storePath);
    void DeleteAllRows() override;
    // Nearly every row of the range makes a record, so their memory is taken at once.
    void ReserveRows(std::size_t count) override {
        ReserveInHugePages(m_rows, count);
        PrefaultForWriting(m_rows.data(), m_rows.capacity() * sizeof(SampleRecord));
    }
    void AppendRow() override;
    void SetFieldText(std::size_t field, const std::string& text) override;
    void SetFieldNumber(std::size_t field, double value) override;
    void SaveRow() override;
    void CancelRow() override;
    void SaveAndReload() override;

  protected:
    // Saves the table, holding the imported rows, to the store.
    virtual void SaveStore();
    SampleTable& Table() { return m_table; }

  private:
    SampleTable& m_table;
    std::filesystem::path m_storePath;
    std::vector<SampleRecord> m_rows;
};

struct ImportRequest {
    std::string workbookPath;
    int sheet = 1;  // the sheet the preview shows, counted from 1
    std::string fromRow;
    std::string toRow;
    // The nine column entries; the import upper-cases them in place, as the dialog shows them.
    std::array<std::string, kImportFieldCount> columns;
    // The five error columns (empty: not imported) and the units of the errors in them.
    std::array<std::string, kSampleErrorFieldCount> errorColumns;
    ImportErrorUnits errorUnits;
    char decimalSeparator = '.';
    // The workbook at workbookPath when the caller has just opened it and nothing can have
    // changed the file since (the headless runner); otherwise the import opens the file again,
    // as the dialog must, since the file may have changed while the dialog stood open.
    Workbook* opened = nullptr;
};

struct ImportSummary {
    int rowsImported = 0;  // rows appended to the table
    int rowsCutShort = 0;  // of them, rows that a failing field ended early
};

// The import behind the OK button. Stores the From row and To row texts in memory and the
// column entries in the column settings, upper-cased, before any check; checks the rows ("Incorrect
// value entered for From row", "Incorrect value entered for To row", "Incorrect values entered for
// rows to import") and the column entries, raising ImportError; opens the workbook and its sheet,
// raising WorkbookError when it cannot; only then empties the table and appends one row per
// spreadsheet row of the range, and saves and reloads the table. A field whose cell cannot be read,
// or whose text the table refuses, ends its row there; the fields read before stay, and a row with
// none is dropped. A "0" entry leaves only its own field empty. The error columns are checked
// for every row of the range before the table is touched: a cell that is not a number, a negative
// error or a correlation outside [-1, 1] raises ImportError naming the row and the column. An
// error in per cent of a ratio the row lacks stays empty. The table's fields 9 to 13 are the
// five error fields.
ImportSummary RunSheetImport(ImportRequest& request, ImportMemory& memory,
                             ImportColumnSettings& columnSettings, ImportTable& table,
                             const std::function<void(const std::string&)>& showStatus = {});

}  // namespace vandrel
