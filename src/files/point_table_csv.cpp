// SPDX-License-Identifier: GPL-3.0-or-later
#include "point_table_csv.h"

#include <cmath>
#include <functional>
#include <vector>

#include "atomic_file.h"
#include "model/number_text.h"

namespace vandrel {
namespace {

// Turns model points into a comma-separated table. One shared list pairs each column name with the
// function that yields its cell, and both the header and the data rows walk that list in the same
// order, so a name cannot drift away from its values. The column functions may return NaN or
// infinity, because the test for a finite number is made once, where the cell is written. The text
// is complete in memory before the atomic writer receives it.
struct Column {
    const char* name;
    std::function<double(const ModelPoint&)> value;
};

// A ratio to 206Pb has no value when the point holds no 206Pb/204Pb; the cell stays empty
// rather than carrying an infinity into the file.
double Per206(double numerator, double r64) {
    // NaN marks a missing ratio, which PointTableCsv leaves blank. For example 15.5 over 18.6
    // gives 0.8333, while a zero denominator of either sign gives NaN.
    return r64 != 0 ? numerator / r64 : NAN;
}

const std::vector<Column>& Columns() {
    // Built on the first call and reused afterwards. The order here is the column order of the
    // file, so moving an entry shifts the columns for a reader that goes by position.
    static const std::vector<Column> columns = {
        {"Pb206_Pb204_start", [](const ModelPoint& p) { return p.r64Start; }},
        {"Pb207_Pb204_start", [](const ModelPoint& p) { return p.r74Start; }},
        {"Pb208_Pb204_start", [](const ModelPoint& p) { return p.r84Start; }},
        {"mu1", [](const ModelPoint& p) { return p.mu1; }},
        {"kappa1", [](const ModelPoint& p) { return p.kappa1; }},
        {"t2_Ma", [](const ModelPoint& p) { return p.t2Point; }},
        {"mu2", [](const ModelPoint& p) { return p.mu2; }},
        {"kappa2", [](const ModelPoint& p) { return p.kappa2; }},
        {"mu_change_pct", [](const ModelPoint& p) { return p.pctMu; }},
        {"kappa_change_pct", [](const ModelPoint& p) { return p.pctKappa; }},
        {"Pb206_Pb204_stage1", [](const ModelPoint& p) { return p.r64T2; }},
        {"Pb207_Pb204_stage1", [](const ModelPoint& p) { return p.r74T2; }},
        {"Pb208_Pb204_stage1", [](const ModelPoint& p) { return p.r84T2; }},
        {"U238_Pb204_plot_stage1", [](const ModelPoint& p) { return p.muPlotT2; }},
        {"Pb206_Pb204_present", [](const ModelPoint& p) { return p.r64Now; }},
        {"Pb207_Pb204_present", [](const ModelPoint& p) { return p.r74Now; }},
        {"Pb208_Pb204_present", [](const ModelPoint& p) { return p.r84Now; }},
        {"U238_Pb204_plot_present", [](const ModelPoint& p) { return p.muPlotNow; }},
        {"U238_Pb204_source", [](const ModelPoint& p) { return p.muSource; }},
        {"Pb204_Pb206_stage1", [](const ModelPoint& p) { return Per206(1.0, p.r64T2); }},
        {"Pb207_Pb206_stage1", [](const ModelPoint& p) { return Per206(p.r74T2, p.r64T2); }},
        {"Pb208_Pb206_stage1", [](const ModelPoint& p) { return Per206(p.r84T2, p.r64T2); }},
        {"Pb204_Pb206_present", [](const ModelPoint& p) { return Per206(1.0, p.r64Now); }},
        {"Pb207_Pb206_present", [](const ModelPoint& p) { return Per206(p.r74Now, p.r64Now); }},
        {"Pb208_Pb206_present", [](const ModelPoint& p) { return Per206(p.r84Now, p.r64Now); }},
    };
    return columns;
}

}  // namespace

std::string PointTableCsv(std::span<const ModelPoint> points) {
    // The row number has its own heading because it comes from the loop and not from a column
    // function. With no points the result is the header line alone.
    std::string text = "point";
    for (const Column& column : Columns()) {
        text += ',';
        text += column.name;
    }
    text += '\n';
    int number = 0;
    for (const ModelPoint& point : points) {
        text += std::to_string(++number);
        for (const Column& column : Columns()) {
            // The comma is written before the value is tested, so an empty cell still holds its
            // place and later cells stay under their names.
            text += ',';
            const double value = column.value(point);
            if (std::isfinite(value)) {
                text += CsvNumber(value);
            }
        }
        text += '\n';
    }
    return text;
}

void WritePointTableCsv(const std::filesystem::path& target, std::span<const ModelPoint> points) {
    WriteFileAtomically(target, PointTableCsv(points));
}

}  // namespace vandrel
