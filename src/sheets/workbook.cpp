// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/workbook.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <new>

#include "files/read_file.h"
#include "sheets/csv_reader.h"
#include "sheets/number_format.h"
#include "sheets/xls_reader.h"
#include "sheets/xlsx_reader.h"

namespace vandrel {

namespace {

// Far beyond any sheet of samples, and small enough that a stray huge file is refused at once.
constexpr std::size_t kMaxWorkbookFileSize = 256u * 1024u * 1024u;

// These signatures, and not the file's name, pick the reader: a ZIP package goes to ReadXlsx and a
// compound file to ReadXls.
const unsigned char kZipMagic[] = {'P', 'K', 0x03, 0x04};
const unsigned char kCompoundMagic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

bool StartsWith(const unsigned char* data, std::size_t size, const unsigned char* magic,
                std::size_t magicSize) {
    // The size is compared first, so that memcmp does not read past the end of a file shorter than
    // the signature.
    return size >= magicSize && std::memcmp(data, magic, magicSize) == 0;
}

// Tests the same two signatures as FromBytes. A further workbook format has to be added in both,
// or such a file under a text name would be read as delimited text.
bool StartsAsWorkbook(const unsigned char* data, std::size_t size) {
    return StartsWith(data, size, kZipMagic, sizeof kZipMagic) ||
           StartsWith(data, size, kCompoundMagic, sizeof kCompoundMagic);
}

}  // namespace

Workbook Workbook::Open(const std::string& path) {
    // Text has no signature, so a text name says it; a workbook saved under such a name still
    // shows what it is by its first bytes.
    const bool textName = IsDelimitedTextName(path);
    const DelimitedTextLimits textLimits;
    FileBytes block;
    try {
        // What a file with a text name holds is unknown until it is read, so the read allows the
        // larger of the two limits. The workbook limit is applied again below, once the first
        // bytes have shown a workbook.
        block = ReadFileBlock(path, textName ? std::max(textLimits.fileBytes, kMaxWorkbookFileSize)
                                             : kMaxWorkbookFileSize);
    } catch (const NotARegularFileError&) {
        // A folder or device is no workbook, and a pipe could keep the reader waiting for ever.
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "Cannot open file \"%1\": it is not a regular file."),
            {path});
    } catch (const FileTooLargeError&) {
        // Under a text name the file is beyond both limits here, so the text message holds
        // whatever the content is.
        if (textName) {
            throw DelimitedTextTooLarge(path, textLimits);
        }
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "The file \"%1\" is too large to be read as a workbook."),
            {path});
    } catch (const FileError& e) {
        // The reason, as "File not found" or "Too many levels of symbolic links".
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Cannot open file \"%1\": %2."),
            {path, e.what()});
    }
    // The view and the pointer refer to memory that block owns, so block has to stay alive until
    // the reader returns.
    const std::string_view bytes = block.View();
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    if (textName && !StartsAsWorkbook(data, bytes.size())) {
        return Workbook(ReadDelimitedText(bytes, std::filesystem::path(path).stem().string(), path,
                                          textLimits));
    }
    // Only a workbook under a text name can fail this test, as the read already held other names
    // to this limit.
    if (bytes.size() > kMaxWorkbookFileSize) {
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "The file \"%1\" is too large to be read as a workbook."),
            {path});
    }
    return FromBytes(data, bytes.size());
}

// The constructor runs inside the try as well, so running out of memory there gives the same
// message as in the readers. Data with neither signature, empty data included, falls through to
// the last error.
Workbook Workbook::FromBytes(const unsigned char* data, std::size_t size,
                             const WorkbookCaps& caps) {
    try {
        if (StartsWith(data, size, kZipMagic, sizeof kZipMagic)) {
            return Workbook(ReadXlsx(data, size, caps));
        }
        if (StartsWith(data, size, kCompoundMagic, sizeof kCompoundMagic)) {
            return Workbook(ReadXls(data, size, caps));
        }
    } catch (const std::bad_alloc&) {
        // Memory running out is no damage: the workbook is too large, as at the other caps.
        throw WorkbookError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The workbook is too large for the memory at hand."));
    }
    throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages",
                                             "The file is not an Excel workbook (XLS or XLSX)."));
}

// Establishes what the other methods rely on: there is at least one sheet, and m_active is a valid
// index counted from 0. With three sheets, an activeSheet of 3 or -1 becomes 0.
Workbook::Workbook(WorkbookContent content) : m_content(std::move(content)) {
    if (m_content.sheets.empty()) {
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook holds no sheet."));
    }
    // A workbook that names a sheet beyond its last as active opens on its first.
    m_active = m_content.activeSheet >= 0 &&
                       m_content.activeSheet < static_cast<int>(m_content.sheets.size())
                   ? m_content.activeSheet
                   : 0;
}

int Workbook::SheetCount() const {
    return static_cast<int>(m_content.sheets.size());
}

std::string Workbook::SheetName(int sheet) const {
    if (sheet < 1 || sheet > SheetCount()) {
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook has no sheet %1."),
            {std::to_string(sheet)});
    }
    return m_content.sheets[static_cast<std::size_t>(sheet - 1)].name;
}

// Callers count sheets from 1 and m_active counts from 0, so sheet 2 is stored as 1. The row hint
// may stay as it was for the former sheet, because FindRow checks it against the rows of the sheet
// now active.
void Workbook::SetActiveSheet(int sheet) {
    if (sheet < 1 || sheet > SheetCount()) {
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook has no sheet %1."),
            {std::to_string(sheet)});
    }
    m_active = sheet - 1;
}

const SheetContent& Workbook::Active() const {
    return m_content.sheets[static_cast<std::size_t>(m_active)];
}

// Gives the number of the last row with cells, not how many rows are stored. With cells in rows 1
// and 5 and a stored row 9 without any, the result is 5.
int Workbook::RowCount() const {
    const auto& rows = Active().rows;
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (!it->cells.empty()) {
            return it->row;
        }
    }
    return 0;
}

int Workbook::ColumnCount() const {
    int last = 0;
    for (const SheetRow& row : Active().rows) {
        // Cells are in column order within a row, so the last one is its farthest, but any row may
        // be the widest and all are looked at.
        if (!row.cells.empty()) {
            last = std::max(last, row.cells.back().column);
        }
    }
    return last;
}

// Returns null for a row that is not stored. The method is const yet updates m_rowHint, so threads
// sharing one workbook need a lock even for reading.
const SheetRow* Workbook::FindRow(int row) const {
    const auto& rows = Active().rows;
    // Tries the row found last and the stored row after it, so reading a sheet downwards needs no
    // search. With rows 3 and 7 stored and the hint on 3, asking for 7 succeeds here.
    for (const std::size_t at : {m_rowHint, m_rowHint + 1}) {
        if (at < rows.size() && rows[at].row == row) {
            m_rowHint = at;
            return &rows[at];
        }
    }
    auto it = std::lower_bound(rows.begin(), rows.end(), row,
                               [](const SheetRow& r, int wanted) { return r.row < wanted; });
    // In a gap the search stops at the next higher row, so the number has to be compared.
    if (it != rows.end() && it->row == row) {
        m_rowHint = static_cast<std::size_t>(it - rows.begin());
        return &*it;
    }
    return nullptr;
}

const SheetCell* Workbook::FindCell(int row, int column) const {
    const SheetRow* found = FindRow(row);
    if (found == nullptr) {
        return nullptr;
    }
    auto it = std::lower_bound(found->cells.begin(), found->cells.end(), column,
                               [](const SheetCell& c, int wanted) { return c.column < wanted; });
    return it != found->cells.end() && it->column == column ? &*it : nullptr;
}

// The bounds are the limits that came with the content, not the used area: a place beyond RowCount
// but within them is an empty cell, not an error.
void Workbook::CheckPlace(int row, int column) const {
    if (row < 1 || row > m_content.limits.lastRow) {
        throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages", "Invalid row number %1."),
                            {std::to_string(row)});
    }
    if (column < 1 || column > m_content.limits.lastColumn) {
        throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages", "Invalid column number %1."),
                            {std::to_string(column)});
    }
}

int Workbook::UsedCellCount(int row) const {
    CheckPlace(row, 1);
    const SheetRow* found = FindRow(row);
    return found == nullptr ? 0 : static_cast<int>(found->cells.size());
}

// The index counts the stored cells of the row from 1, left to right: with cells in columns 2 and
// 5, index 2 gives 5.
int Workbook::UsedCellColumn(int row, int index) const {
    CheckPlace(row, 1);
    const SheetRow* found = FindRow(row);
    if (found == nullptr || index < 1 || index > static_cast<int>(found->cells.size())) {
        throw WorkbookError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Row %1 has no used cell %2."),
            {std::to_string(row), std::to_string(index)});
    }
    return found->cells[static_cast<std::size_t>(index - 1)].column;
}

CellValue Workbook::Value(int row, int column) const {
    CheckPlace(row, column);
    const SheetCell* cell = FindCell(row, column);
    return cell == nullptr ? CellValue{} : ValueOfCell(*cell, m_content.texts);
}

std::string Workbook::NumberFormat(int row, int column) const {
    CheckPlace(row, column);
    const SheetCell* cell = FindCell(row, column);
    // A format index outside the table is treated like a missing cell.
    if (cell == nullptr || cell->format < 0 ||
        cell->format >= static_cast<int>(m_content.formats.size())) {
        return "General";
    }
    return m_content.formats[static_cast<std::size_t>(cell->format)];
}

std::string Workbook::FormattedText(int row, int column) const {
    CheckPlace(row, column);
    const SheetCell* cell = FindCell(row, column);
    if (cell == nullptr) {
        return {};
    }
    // The date system goes along because the same serial number means another day under the 1904
    // system.
    return FormatCell(ValueOfCell(*cell, m_content.texts), NumberFormat(row, column),
                      m_content.date1904);
}

double Workbook::RowHeight(int row) const {
    CheckPlace(row, 1);
    const SheetRow* found = FindRow(row);
    if (found != nullptr && found->hidden) {
        return 0;
    }
    // A negative height marks a row without one of its own, which takes the sheet's default; a
    // height of 0 is kept.
    return found != nullptr && found->height >= 0 ? found->height : Active().defaultRowHeight;
}

double Workbook::ColumnWidth(int column) const {
    CheckPlace(1, column);
    // The spans are in column order and do not overlap (later column records won over earlier).
    const auto& spans = Active().columns;
    // Finds the first span starting after the column, so only the one before it can hold the
    // column. With spans 2 to 4 and 7 to 9, column 5 is checked against 2 to 4, lies past its end
    // and gets the default width.
    auto it = std::upper_bound(spans.begin(), spans.end(), column,
                               [](int wanted, const ColumnSpan& s) { return wanted < s.first; });
    if (it != spans.begin() && column <= std::prev(it)->last) {
        return std::prev(it)->hidden ? 0 : std::prev(it)->width;
    }
    return Active().defaultColumnWidth;
}

// Letters have no zero digit, so 1 is taken off before each division. Column 28 gives B with 1
// left over, then A, hence "AB"; column 26 gives "Z". Zero or a negative number gives an empty
// string.
std::string ColumnLetters(int column) {
    std::string letters;
    while (column > 0) {
        const int digit = (column - 1) % 26;
        letters.insert(letters.begin(), static_cast<char>('A' + digit));
        column = (column - 1) / 26;
    }
    return letters;
}

}  // namespace vandrel
