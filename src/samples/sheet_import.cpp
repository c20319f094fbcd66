// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/sheet_import.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "model/ascii_text.h"
#include "model/number_text.h"
#include "model/translatable.h"
#include "samples/sample_table.h"
#include "sheets/cell_text.h"

namespace vandrel {

const std::array<const char*, kImportFieldCount> kImportFieldLabels = {
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "Sample number"),
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "Show data"),
    "238U/204Pb",
    "232Th/238U",
    "206Pb/204Pb",
    "207Pb/204Pb",
    "208Pb/204Pb",
    "207Pb/206Pb",
    "208Pb/206Pb"};

const std::array<const char*, kSampleErrorFieldCount> kImportErrorFieldLabels = {
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "206Pb/204Pb error"),
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "207Pb/204Pb error"),
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "208Pb/204Pb error"),
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "Correlation 7/4-6/4"),
    VANDREL_TRANSLATABLE("vandrel::SheetImportDialog", "Correlation 8/4-6/4")};

namespace {

std::string_view Trim(std::string_view text) {
    // Blanks and control characters, as the trimming of the original entries did.
    return TrimAscii(text, kSpaceAndControls);
}

int LetterValue(char c) {
    return static_cast<unsigned char>(c) - 64;
}

}  // namespace

int ColumnNumber(std::string_view entry, std::string_view label) {
    const std::string text = AsciiUpperCase(Trim(entry));
    if (text.empty()) {
        throw ImportError(
            VANDREL_TRANSLATABLE(
                "vandrel::Messages",
                "No column entered for %1. Specify column letter or 0 (zero) to omit."),
            {std::string(label)});
    }
    if (text.size() == 2) {
        return 26 * LetterValue(text[0]) + LetterValue(text[1]);
    }
    return LetterValue(text[0]);
}

bool IsOmittedColumn(std::string_view entry) {
    return Trim(entry) == "0";
}

std::optional<int> ReadRowNumber(std::string_view text) {
    return ReadWholeInteger(text);
}

std::optional<std::string> FindEndOfFile(const Workbook& workbook, std::string_view sampleNoEntry) {
    try {
        const int column = ColumnNumber(sampleNoEntry);
        int last = 0;
        int row = 2;
        while (!CellToText(workbook.Value(row, column)).empty()) {
            last = std::max(last, row);
            ++row;
        }
        return std::to_string(last);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {

// The imported error of a row in field k of the five as absolute 1 sigma (correlations as they
// are), or none for an empty cell or a per-cent error of a ratio the row lacks. ImportError for a
// cell that is not a number or a value that the field cannot take.
std::optional<double> ImportedError(const Workbook& workbook, int row, std::size_t k, int column,
                                    std::optional<int> ratioColumn, const ImportRequest& request) {
    const std::string text = CellToText(workbook.Value(row, column), request.decimalSeparator);
    const std::string_view trimmed = Trim(text);
    if (trimmed.empty()) {
        return std::nullopt;
    }
    const SampleFieldDefinition& field = SampleErrorFields()[k];
    // Row, column letters and field name of the cell, the first three arguments of the messages.
    const std::vector<std::string> cell{std::to_string(row), ColumnLetters(column), field.name};
    const std::optional<double> read = ParseRatioText(trimmed, request.decimalSeparator);
    if (!read) {
        throw ImportError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                               "Row %1, column %2 (%3): '%4' is not a number"),
                          {cell[0], cell[1], cell[2], std::string(trimmed)});
    }
    double value = *read;
    const bool isSigma = k < 3;
    if (isSigma) {
        value /= request.errorUnits.sigmas;
        if (request.errorUnits.percent) {
            if (!ratioColumn) {
                return std::nullopt;
            }
            const std::optional<double> ratio = ParseRatioText(
                CellToText(workbook.Value(row, *ratioColumn), request.decimalSeparator),
                request.decimalSeparator);
            if (!ratio) {
                return std::nullopt;
            }
            value = std::fabs(*ratio) * value / 100.0;
        }
    }
    if (const auto fault = ErrorFieldFault(field.field, value)) {
        throw ImportError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Row %1, column %2 (%3): %4 is %5"),
            {cell[0], cell[1], cell[2], std::string(trimmed), *fault});
    }
    return value;
}

// The number as a cell typed with the import's decimal separator would hold it.
std::string NumberTextWith(double value, char decimalSeparator) {
    std::string text = ExactNumberText(value);
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

}  // namespace

ImportSummary RunSheetImport(ImportRequest& request, ImportMemory& memory,
                             ImportColumnSettings& columnSettings, ImportTable& table,
                             const std::function<void(const std::string&)>& showStatus) {
    // What the user typed is kept before any check, so that it is there when the dialog opens
    // again, whatever the checks find.
    memory.fromRowText = AsciiUpperCase(request.fromRow);
    memory.toRowText = AsciiUpperCase(request.toRow);
    for (std::size_t field = 0; field < kImportFieldCount; ++field) {
        request.columns[field] = AsciiUpperCase(request.columns[field]);
        columnSettings[field] = request.columns[field];
    }

    const std::optional<int> fromRow = ReadRowNumber(request.fromRow);
    if (!fromRow) {
        throw ImportError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Incorrect value entered for From row"));
    }
    const std::optional<int> toRow = ReadRowNumber(request.toRow);
    if (!toRow) {
        throw ImportError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Incorrect value entered for To row"));
    }
    if (*toRow < *fromRow) {
        throw ImportError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                               "Incorrect values entered for rows to import"));
    }
    std::array<int, kImportFieldCount> columns{};
    std::array<bool, kImportFieldCount> omitted{};
    for (std::size_t field = 0; field < kImportFieldCount; ++field) {
        columns[field] = ColumnNumber(request.columns[field], kImportFieldLabels[field]);
        omitted[field] = IsOmittedColumn(request.columns[field]);
    }

    std::array<std::optional<int>, kSampleErrorFieldCount> errorColumns{};
    for (std::size_t k = 0; k < kSampleErrorFieldCount; ++k) {
        request.errorColumns[k] = AsciiUpperCase(request.errorColumns[k]);
        if (!Trim(request.errorColumns[k]).empty() && !IsOmittedColumn(request.errorColumns[k])) {
            errorColumns[k] = ColumnNumber(request.errorColumns[k], kImportErrorFieldLabels[k]);
        }
    }
    // The ratio each error belongs to: 206Pb/204Pb, 207Pb/204Pb, 208Pb/204Pb (fields 4 to 6).
    const auto ratioColumn = [&](std::size_t k) -> std::optional<int> {
        const std::size_t field = 4 + k;
        if (k >= 3 || omitted[field]) {
            return std::nullopt;
        }
        return columns[field];
    };

    // Open the workbook before the table is touched: a workbook that cannot be read leaves
    // the table, and the store on disk, as they were.
    std::optional<Workbook> reopened;
    if (request.opened == nullptr) {
        reopened.emplace(Workbook::Open(request.workbookPath));
    }
    Workbook& workbook = request.opened != nullptr ? *request.opened : *reopened;
    workbook.SetActiveSheet(request.sheet);
    const bool withErrors = std::any_of(errorColumns.begin(), errorColumns.end(),
                                        [](const std::optional<int>& c) { return c.has_value(); });

    // Rows outside the format's rows can yield no field (every read fails), so they would all
    // be dropped: skipping them gives the same table without looping over billions of rows.
    const long long first = std::max(*fromRow, 1);
    const long long last = std::min(*toRow, workbook.LastAllowedRow());
    const long long lastFilled = std::min<long long>(last, workbook.RowCount());
    const auto rowErrors = [&](int row) {
        std::array<std::optional<double>, kSampleErrorFieldCount> errors{};
        for (std::size_t k = 0; k < kSampleErrorFieldCount; ++k) {
            if (errorColumns[k]) {
                errors[k] =
                    ImportedError(workbook, row, k, *errorColumns[k], ratioColumn(k), request);
            }
        }
        return errors;
    };
    if (withErrors) {
        // Every error is checked before the table changes: a refused one leaves it as it was.
        for (long long r = first; r <= lastFilled; ++r) {
            rowErrors(static_cast<int>(r));
        }
    }
    table.DeleteAllRows();
    // At most one row per row of the range that the sheet fills; the rows past its end are empty.
    table.ReserveRows(lastFilled >= first ? static_cast<std::size_t>(lastFilled - first + 1) : 0);
    if (showStatus) {
        showStatus(VANDREL_TRANSLATABLE("vandrel::Status", "Appending new definitions"));
    }
    ImportSummary summary;
    for (long long r = first; r <= last; ++r) {
        const int row = static_cast<int>(r);
        table.AppendRow();
        int fieldsSet = 0;
        bool cutShort = false;
        for (std::size_t field = 0; field < kImportFieldCount; ++field) {
            if (omitted[field]) {
                continue;
            }
            try {
                const CellValue cell = workbook.Value(row, columns[field]);
                if (cell.resultKind == CellKind::Number && !SampleFields()[field].isText) {
                    // The number its text would give, without the text.
                    table.SetFieldNumber(field, CellNumberByValue(cell.number));
                } else {
                    table.SetFieldText(field, CellToText(cell, request.decimalSeparator));
                }
                ++fieldsSet;
            } catch (const std::exception&) {
                cutShort = true;
                break;
            }
        }
        if (withErrors && !cutShort) {
            const auto errors = rowErrors(row);
            for (std::size_t k = 0; k < kSampleErrorFieldCount; ++k) {
                if (errors[k]) {
                    table.SetFieldText(kImportFieldCount + k,
                                       NumberTextWith(*errors[k], request.decimalSeparator));
                    ++fieldsSet;
                }
            }
        }
        if (fieldsSet == 0) {
            table.CancelRow();
            continue;
        }
        table.SaveRow();
        ++summary.rowsImported;
        summary.rowsCutShort += cutShort ? 1 : 0;
    }
    table.SaveAndReload();
    return summary;
}

SampleTableImport::SampleTableImport(SampleTable& table, std::filesystem::path storePath)
    : m_table(table), m_storePath(std::move(storePath)) {}

namespace {

SampleField ImportedField(std::size_t field) {
    return field < kImportFieldCount ? SampleFields().at(field).field
                                     : SampleErrorFields().at(field - kImportFieldCount).field;
}

}  // namespace

void SampleTableImport::DeleteAllRows() {
    m_table.DeleteAllRows();
    m_rows.clear();
}

void SampleTableImport::AppendRow() {
    m_rows.emplace_back();
}

void SampleTableImport::SetFieldText(std::size_t field, const std::string& text) {
    const SampleFieldDefinition& d = DefinitionOf(ImportedField(field));
    SampleRecord& row = m_rows.back();
    if (d.isText) {
        TextOf(row, d.field) = CutToCharacters(text, d.width);
    } else {
        RatioOf(row, d.field) =
            RatioFromText(d.field, text, m_table.DecimalSeparator(), m_rows.size());
    }
}

void SampleTableImport::SetFieldNumber(std::size_t field, double value) {
    const SampleField f = ImportedField(field);
    RatioOf(m_rows.back(), f) = CheckedRatio(f, value, m_rows.size());
}

void SampleTableImport::SaveRow() {}

void SampleTableImport::CancelRow() {
    m_rows.pop_back();
}

void SampleTableImport::SaveAndReload() {
    m_table.ReplaceRecords(std::move(m_rows));
    m_rows = {};
    SaveStore();
}

void SampleTableImport::SaveStore() {
    m_table.SaveToFile(m_storePath);
}

}  // namespace vandrel
