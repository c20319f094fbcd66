// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "samples/sheet_import.h"
#include "sheets/cell_text.h"
#include "sheets/csv_reader.h"
#include "sheets/workbook.h"

// Any byte string must give a sheet or a WorkbookError: no crash, no hang, bounded memory.
// Small limits let short inputs reach every refusal; what opens is walked as the preview and the
// import walk it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vandrel::DelimitedTextLimits limits;
    limits.lineBytes = 256;
    limits.rows = 64;
    limits.columns = 32;
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        vandrel::Workbook book(vandrel::ReadDelimitedText(text, "fuzz", "fuzz.csv", limits));
        for (int row = 1; row <= book.RowCount(); ++row) {
            for (int i = 1; i <= book.UsedCellCount(row); ++i) {
                const int column = book.UsedCellColumn(row, i);
                book.FormattedText(row, column);
                vandrel::CellToText(book.Value(row, column), ',');
            }
        }
        vandrel::FindEndOfFile(book, "A");
    } catch (const vandrel::WorkbookError&) {
    }
    return 0;
}
