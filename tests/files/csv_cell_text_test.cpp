// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/csv_cell_text.h"

#include <gtest/gtest.h>

namespace vandrel::test {
namespace {

TEST(CsvCellText, TextThatStartsLikeAFormulaGetsALeadingQuoteAndComesBack) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"=1+1", "'=1+1"},
        {"+cmd|' /C calc'!A0", "'+cmd|' /C calc'!A0"},
        {"-2+3", "'-2+3"},
        {"@SUM(1)", "'@SUM(1)"},
        {"\tK-1", "'\tK-1"},
        {"\rK-1", "'\rK-1"},
        // Safe texts, also with a formula character further on, stay as they are.
        {"K-1", "K-1"},
        {"a=b", "a=b"},
        {"", ""},
        // A quote of the text's own before a formula start is guarded too, so it comes back.
        {"'=1", "''=1"},
        {" =1", " =1"},
        {"'K", "'K"},
    };
    for (const auto& [text, safe] : cases) {
        EXPECT_EQ(FormulaSafeText(text), safe) << text;
        EXPECT_EQ(WithoutFormulaGuard(FormulaSafeText(text)), text) << text;
    }
    // A quote that guards nothing is the user's own.
    EXPECT_EQ(WithoutFormulaGuard("'K-1"), "'K-1");
    EXPECT_EQ(WithoutFormulaGuard("'"), "'");
}

}  // namespace
}  // namespace vandrel::test
