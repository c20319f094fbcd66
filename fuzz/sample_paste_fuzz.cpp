// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "samples/sample_paste.h"

// Any clipboard text must give a paste plan or a PasteError: no crash, no hang, bounded memory.
// The first byte picks the format, the column the paste starts at and the decimal separator, as
// a user could; small limits let short inputs reach every refusal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t choice = data[0];
    const auto format =
        (choice & 1) != 0 ? vandrel::PasteFormat::Csv : vandrel::PasteFormat::TabSeparated;
    const std::size_t column = (choice >> 1) % 13;  // the nine fields and the model columns
    const char separator = (choice & 0x80) != 0 ? ',' : '.';
    vandrel::DelimitedTextLimits limits;
    limits.lineBytes = 256;
    limits.rows = 64;
    limits.columns = 32;
    std::vector<vandrel::SampleRecord> rows(3);
    rows[1].Sample_No = "A1";
    rows[1].Pb206Pb204 = 18.5;
    try {
        const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
        vandrel::PlanPaste(rows, 1, column, vandrel::ReadPasteBlock(text, format, limits),
                           separator);
    } catch (const vandrel::PasteError&) {
    }
    return 0;
}
