// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv_cell_text.h"

namespace vandrel {

bool StartsLikeAFormula(std::string_view text) {
    return !text.empty() &&
           std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

namespace {

// A text that starts like a formula after any quotes of its own: guarding those too keeps the
// way back unambiguous ("'=1" is written "''=1" and reads back as "'=1").
bool NeedsGuard(std::string_view text) {
    const auto quotes = text.find_first_not_of('\'');
    return quotes != std::string_view::npos && StartsLikeAFormula(text.substr(quotes));
}

}  // namespace

std::string FormulaSafeText(std::string_view text) {
    std::string safe;
    if (NeedsGuard(text)) {
        safe.reserve(text.size() + 1);
        safe += '\'';
    }
    safe += text;
    return safe;
}

std::string_view WithoutFormulaGuard(std::string_view cell) {
    if (!cell.empty() && cell.front() == '\'' && NeedsGuard(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return cell;
}

}  // namespace vandrel
