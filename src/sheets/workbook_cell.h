// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

// One cell of a workbook as the file stores it: its kind and its content. A formula keeps the
// result that the spreadsheet program stored when it last calculated; nothing is recalculated.
namespace vandrel {

enum class CellKind : std::uint8_t { Empty, Number, Text, Boolean, Error, Formula };

struct CellValue {
    CellKind kind = CellKind::Empty;
    // The kind of the content: the same as kind, except for a formula, where it is the kind of
    // its stored result (Number, Text, Boolean, Error, or Empty when none was stored).
    CellKind resultKind = CellKind::Empty;
    double number = 0;  // numbers, and dates as day numbers
    bool boolean = false;
    std::string text;  // text in UTF-8, or the spelling of an error value such as "#DIV/0!"

    static CellValue Number(double value);
    static CellValue Text(std::string value);
    static CellValue Boolean(bool value);
    static CellValue Error(std::string spelling);
    // A formula cell with the result the file stored for it.
    static CellValue Formula(CellValue result);
};

}  // namespace vandrel
