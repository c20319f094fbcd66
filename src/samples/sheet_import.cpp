#include "samples/sheet_import.h"

#include <algorithm>
#include <cstdint>

#include "model/ascii_text.h"
#include "model/number_text.h"
#include "samples/sample_table.h"
#include "sheets/cell_text.h"

namespace vandrel {

const std::array<const char*, kImportFieldCount> kImportFieldLabels = {
    "Sample number", "Show data",   "238U/204Pb",  "232Th/238U", "206Pb/204Pb",
    "207Pb/204Pb",   "208Pb/204Pb", "207Pb/206Pb", "208Pb/206Pb"};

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
        throw ImportError("No column entered for " + std::string(label) +
                          ". Specify column letter or 0 (zero) to omit.");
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
        throw ImportError("Incorrect value entered for From row");
    }
    const std::optional<int> toRow = ReadRowNumber(request.toRow);
    if (!toRow) {
        throw ImportError("Incorrect value entered for To row");
    }
    if (*toRow < *fromRow) {
        throw ImportError("Incorrect values entered for rows to import");
    }
    std::array<int, kImportFieldCount> columns{};
    for (std::size_t field = 0; field < kImportFieldCount; ++field) {
        columns[field] = ColumnNumber(request.columns[field], kImportFieldLabels[field]);
    }

    // Open the workbook before the table is touched: a workbook that cannot be read leaves
    // the table, and the store on disk, as they were.
    std::optional<Workbook> reopened;
    if (request.opened == nullptr) {
        reopened.emplace(Workbook::Open(request.workbookPath));
    }
    Workbook& workbook = request.opened != nullptr ? *request.opened : *reopened;
    workbook.SetActiveSheet(request.sheet);

    table.DeleteAllRows();
    if (showStatus) {
        showStatus("Appending new definitions");
    }
    // Rows outside the format's rows can yield no field (every read fails), so they would all
    // be dropped: skipping them gives the same table without looping over billions of rows.
    const long long first = std::max(*fromRow, 1);
    const long long last = std::min(*toRow, workbook.LastAllowedRow());
    ImportSummary summary;
    for (long long r = first; r <= last; ++r) {
        const int row = static_cast<int>(r);
        table.AppendRow();
        int fieldsSet = 0;
        bool cutShort = false;
        for (std::size_t field = 0; field < kImportFieldCount; ++field) {
            if (IsOmittedColumn(request.columns[field])) {
                continue;
            }
            try {
                const std::string text =
                    CellToText(workbook.Value(row, columns[field]), request.decimalSeparator);
                table.SetFieldText(field, text);
                ++fieldsSet;
            } catch (const std::exception&) {
                cutShort = true;
                break;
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

void SampleTableImport::DeleteAllRows() {
    m_table.DeleteAllRows();
}

void SampleTableImport::AppendRow() {
    m_table.AppendRow();
}

void SampleTableImport::SetFieldText(std::size_t field, const std::string& text) {
    m_table.SetFieldText(SampleFields().at(field).field, text);
}

void SampleTableImport::SaveRow() {
    m_table.SaveRow();
}

void SampleTableImport::CancelRow() {
    m_table.CancelRow();
}

void SampleTableImport::SaveAndReload() {
    m_table.SaveToFile(m_storePath);
    m_table.LoadFromFile(m_storePath);
}

}  // namespace vandrel
