// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "sheets/number_format.h"

// A format code from the file and a number: the renderer must always give some text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) {
        return 0;
    }
    double value;
    std::memcpy(&value, data, sizeof value);
    const std::string_view code(reinterpret_cast<const char*>(data + 8), size - 8);
    vandrel::FormatNumber(value, code, false);
    vandrel::FormatNumber(value, code, true);
    vandrel::FormatCell(vandrel::CellValue::Text("abc"), code, false);
    // Long codes too, which a real workbook never has, must cost time linear in their length:
    // the code repeated to a few thousand characters.
    if (!code.empty() && code.size() < 64) {
        std::string longCode;
        while (longCode.size() < 4000) {
            longCode += code;
        }
        vandrel::FormatNumber(value, longCode, false);
        vandrel::FormatCell(vandrel::CellValue::Text("abc"), longCode, false);
    }
    return 0;
}
