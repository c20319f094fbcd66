// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <utility>

#include "sheets/cell_text.h"

namespace vandrel::test {
namespace {

TEST(CellToText, ReadsCellsByValue) {
    const std::pair<CellValue, const char*> cases[] = {
        {CellValue{}, ""},
        {CellValue::Number(18.123), "18.123"},
        {CellValue::Number(1002), "1002"},
        {CellValue::Number(-2.5), "-2.5"},
        {CellValue::Number(0.1 + 0.2), "0.3"},
        {CellValue::Number(0.0001), "0.0001"},
        {CellValue::Number(1e-7), "1E-7"},
        {CellValue::Number(999999999999999), "999999999999999"},
        {CellValue::Number(1e15), "1E15"},
        {CellValue::Number(123456789012345678.0), "1.23456789012346E17"},
        {CellValue::Number(45366.5732638889), "45366.5732638889"},  // a date: its day number
        {CellValue::Text("n.d."), "n.d."},
        {CellValue::Boolean(true), "TRUE"},
        {CellValue::Error("#DIV/0!"), "#DIV/0!"},
        {CellValue::Formula(CellValue::Number(85)), "85"},
        {CellValue::Formula(CellValue::Text("abcd")), "abcd"},
        {CellValue::Formula(CellValue{}), ""}};
    for (const auto& [cell, text] : cases) {
        EXPECT_EQ(CellToText(cell), text);
    }
    EXPECT_EQ(CellToText(CellValue::Number(2.5), ','), "2,5");
}

}  // namespace
}  // namespace vandrel::test
