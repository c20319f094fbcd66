// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>

#include "sheets/cell_text.h"
#include "sheets/workbook.h"

// Any byte string must give a workbook or a WorkbookError: no crash, no hang, bounded memory.
// The bytes go through the opener that tells XLS from XLSX by their content, so one harness
// reaches both readers. Whatever opens is also walked the way the preview and the import walk it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        vandrel::Workbook book = vandrel::Workbook::FromBytes(data, size);
        for (int sheet = 1; sheet <= book.SheetCount(); ++sheet) {
            book.SetActiveSheet(sheet);
            const int rows = book.RowCount();
            // Every present cell and every column width, as the preview can ask for them all: a
            // cost that grows faster than the file must show up here.
            for (int row = 1; row <= rows; ++row) {
                book.RowHeight(row);
                for (int i = 1; i <= book.UsedCellCount(row); ++i) {
                    const int column = book.UsedCellColumn(row, i);
                    book.FormattedText(row, column);
                    vandrel::CellToText(book.Value(row, column));
                }
            }
            for (int column = 1; column <= book.ColumnCount(); ++column) {
                book.ColumnWidth(column);
            }
        }
    } catch (const vandrel::WorkbookError&) {
    }
    return 0;
}
