// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sheets/cell_allocator.h"
#include "sheets/workbook_cell.h"

// What a reader takes out of a workbook file: everything the import and its preview use, held
// in memory so that every later question is answered without touching the file again.
namespace vandrel {

// A cell as it is held: small and without a text of its own, since a large sheet has millions of
// them and most texts are shared strings named by many cells. CellValue is made from it on demand.
struct SheetCell {
    int column = 0;  // counted from 1
    int format = 0;  // index into WorkbookContent::formats
    CellKind kind = CellKind::Empty;
    CellKind resultKind = CellKind::Empty;
    bool boolean = false;
    std::uint32_t text = 0;  // index into WorkbookContent::texts, for texts and error spellings
    double number = 0;
};

struct SheetRow {
    int row = 0;         // counted from 1
    double height = -1;  // in points; below 0 when the row has the sheet's default height
    bool hidden = false;
    // In column order once the sheet is finished; from the reader's arena where it has one.
    std::vector<SheetCell, CellAllocator<SheetCell>> cells;
};

struct ColumnSpan {
    int first = 0;
    int last = 0;
    double width = 0;  // in widths of the default font's digit "0", margins included
    bool hidden = false;
};

struct SheetContent {
    std::string name;
    double defaultRowHeight = 15;  // points
    // Excel's default 8.43 characters plus the cell margins: 64 pixels with a 7-pixel digit.
    double defaultColumnWidth = 64.0 / 7.0;
    std::vector<SheetRow> rows;  // in row order once the sheet is finished
    // Once the sheet is finished: in column order and not overlapping.
    std::vector<ColumnSpan> columns;
    // Delimited text only: how many fields each record held, 0 for a blank line, in row order.
    // A row split on the wrong delimiter shows itself by another count than the header's.
    std::vector<std::size_t> fieldCounts;
};

struct WorkbookLimits {
    int lastRow = 0;
    int lastColumn = 0;
};

struct WorkbookContent {
    std::vector<SheetContent> sheets;
    int activeSheet = 0;  // counted from 0 as the files store it
    bool date1904 = false;
    WorkbookLimits limits;
    std::vector<std::string> formats{"General"};  // number format codes; 0 is General
    // The texts the cells name: an XLSX workbook's shared strings first, then every other text.
    std::vector<std::string> texts;
};

// The value of a held cell, its text taken from the workbook's texts.
CellValue ValueOfCell(const SheetCell& cell, const std::vector<std::string>& texts);

// What one workbook may hold, far beyond any real workbook: a small hostile file must not claim
// gigabytes (one shared text of 65,535 characters can be named by a million cells, a few bytes
// of zip can unpack to millions of empty cells). Each is checked before anything is allocated
// for it; tests lower them.
struct WorkbookCaps {
    std::size_t sheets = 4096;
    // Across all sheets; a row counts as a cell. A delimited text of the row limit (1,000,000)
    // in the sample table's nine columns fits: 1,000,000 x (9 + 1).
    std::size_t cells = 10'000'000;
    std::size_t textBytes = 128u * 1024u * 1024u;
    std::size_t sharedStrings = 1'000'000;
    std::size_t columnSpans = 100'000;  // per sheet
};

// What is left of the caps while a workbook is read.
struct CellBudget {
    std::size_t cells = WorkbookCaps{}.cells;
    std::size_t textBytes = WorkbookCaps{}.textBytes;
    std::size_t columnSpans = WorkbookCaps{}.columnSpans;
};

// Collects the cells of one sheet in file order and finishes them into row and column order.
// Later cells at the same place replace earlier ones, as the spreadsheet programs do.
class SheetBuilder {
  public:
    SheetBuilder(SheetContent& sheet, std::vector<std::string>& texts, CellBudget& budget,
                 WorkbookLimits limits);
    void AddCell(int row, int column, int format, CellValue value);
    // A text cell (or a formula's text result) naming one of the texts already held, such as
    // a shared string: it costs the budget the text's size, as a copy of it would.
    void AddTextCell(int row, int column, int format, std::uint32_t text, bool formula);
    SheetRow& Row(int row);
    void AddColumnSpan(const ColumnSpan& span);
    void Finish();

  private:
    void Place(int row, const SheetCell& cell);

    SheetContent& m_sheet;
    std::vector<std::string>& m_texts;
    CellBudget& m_budget;
    WorkbookLimits m_limits;
    bool m_sorted = true;
    std::size_t m_spansLeft;
};

// Refuses a count that is over its cap, with the message the user sees.
void CheckCount(std::size_t count, std::size_t cap, const char* what);

}  // namespace vandrel
