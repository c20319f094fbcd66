// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/point_table_csv.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/file_error.h"
#include "support/temp_folder.h"

namespace vandrel {
namespace {

// Checks the CSV table made from ModelPoint rows. PointTableCsv gives the text, Lines and Split
// cut it into rows and cells, and Read turns a cell back into a double, so values are found by
// column name and compared as numbers. The last test writes the table to disk with
// WritePointTableCsv and checks that a failed write leaves nothing behind. Split knows no quoting,
// so it suits cells without commas only.
std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string cell;
    while (std::getline(in, cell, ',')) {
        cells.push_back(cell);
    }
    // getline reports no cell after a final comma: "a,b," gives a and b, and the empty cell added
    // here makes three. Without it, a row ending in empty cells would come out shorter than the
    // header.
    if (!line.empty() && line.back() == ',') {
        cells.emplace_back();
    }
    return cells;
}

// A final line feed adds no empty line, so a header and two rows count as three lines. A carriage
// return would stay in the last cell.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::stringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

// No two fields share a value, so a column filled from the wrong field cannot pass by chance.
ModelPoint SamplePoint() {
    ModelPoint p;
    p.r64Start = 9.307;
    p.r74Start = 10.294;
    p.r84Start = 29.476;
    p.mu1 = 7.19;
    p.kappa1 = 3.78;
    p.t2Point = 1234.5;
    p.r64T2 = 16.1;
    p.r74T2 = 15.4;
    p.r84T2 = 36.2;
    p.muPlotT2 = 8.5;
    p.mu2 = 9.74;
    p.kappa2 = 3.9;
    p.pctMu = 35.5;
    p.pctKappa = -2.25;
    p.r64Now = 18.7;
    p.r74Now = 15.62;
    p.r84Now = 38.63;
    p.muPlotNow = 9.1;
    p.muSource = 9.9;
    return p;
}

// Parses the whole cell or fails the test: a cell such as "1.5x" stops before its end, and an
// empty one gives an error code. from_chars ignores the locale, so only "." counts as the decimal
// point. After a failure the test goes on with the value left in place.
double Read(const std::string& cell) {
    double value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    EXPECT_TRUE(ec == std::errc() && end == cell.data() + cell.size()) << cell;
    return value;
}

TEST(PointTableCsv, EveryFieldOfThePointUnderItsNamedColumn) {
    const ModelPoint p = SamplePoint();
    const std::vector<ModelPoint> points = {p, p};
    const auto lines = Lines(PointTableCsv(points));
    ASSERT_EQ(lines.size(), 3u);
    const auto header = Split(lines[0]);
    // The second of two equal points is used, so the row number is seen to count on from 1.
    const auto row = Split(lines[2]);
    ASSERT_EQ(header.size(), row.size());
    // Looks a value up by its header name, so the order of columns is free apart from the row
    // number in front. The header and row sizes were compared above, which keeps row[i] in range.
    const auto cell = [&](const std::string& name) {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == name) {
                return Read(row[i]);
            }
        }
        ADD_FAILURE() << "no column " << name;
        return 0.0;
    };
    EXPECT_EQ(row[0], "2");
    // Every value reads back as the same double.
    const struct {
        const char* column;
        double expected;
    } cases[] = {
        {"Pb206_Pb204_start", p.r64Start},
        {"Pb207_Pb204_start", p.r74Start},
        {"Pb208_Pb204_start", p.r84Start},
        {"mu1", p.mu1},
        {"kappa1", p.kappa1},
        {"t2_Ma", p.t2Point},
        {"mu2", p.mu2},
        {"kappa2", p.kappa2},
        {"mu_change_pct", p.pctMu},
        {"kappa_change_pct", p.pctKappa},
        {"Pb206_Pb204_stage1", p.r64T2},
        {"Pb207_Pb204_stage1", p.r74T2},
        {"Pb208_Pb204_stage1", p.r84T2},
        {"U238_Pb204_plot_stage1", p.muPlotT2},
        {"Pb206_Pb204_present", p.r64Now},
        {"Pb207_Pb204_present", p.r74Now},
        {"Pb208_Pb204_present", p.r84Now},
        {"U238_Pb204_plot_present", p.muPlotNow},
        {"U238_Pb204_source", p.muSource},
        {"Pb204_Pb206_stage1", 1.0 / p.r64T2},
        {"Pb207_Pb206_stage1", p.r74T2 / p.r64T2},
        {"Pb208_Pb206_stage1", p.r84T2 / p.r64T2},
        {"Pb204_Pb206_present", 1.0 / p.r64Now},
        {"Pb207_Pb206_present", p.r74Now / p.r64Now},
        {"Pb208_Pb206_present", p.r84Now / p.r64Now},
    };
    for (const auto& c : cases) {
        // Exact equality is meant: a quotient such as 15.4 / 16.1 has to be written with enough
        // digits to give the same double again.
        EXPECT_EQ(cell(c.column), c.expected) << c.column;
    }
    // The extra one is the row number. With 25 named cases this makes 26 columns, so a column
    // added to the table fails here until it is listed above.
    EXPECT_EQ(header.size(), std::size(cases) + 1);
    // The shared number form: "." and trailing zeros dropped.
    EXPECT_NE(lines[1].find(",1234.5,"), std::string::npos) << lines[1];
}

TEST(PointTableCsv, RatiosToAZero206AreEmptyCellsAndAnEmptyRunIsTheHeaderAlone) {
    ModelPoint p = SamplePoint();
    // Divided out, 1 / 0 and 15.62 / 0 would both be infinity; the cells have to stay empty
    // instead.
    p.r64Now = 0;
    const std::vector<ModelPoint> points = {p};
    const auto lines = Lines(PointTableCsv(points));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].find("inf"), std::string::npos);
    EXPECT_EQ(lines[1].find("nan"), std::string::npos);
    // The three present-day ratios are the last columns, so three empty cells leave the row ending
    // in three commas.
    EXPECT_EQ(lines[1].substr(lines[1].size() - 3), ",,,") << lines[1];

    EXPECT_EQ(Lines(PointTableCsv({})).size(), 1u);
}

TEST(PointTableCsv, WritesTheWholeFileOrNothing) {
    test::TempFolder folder;
    const std::vector<ModelPoint> points = {SamplePoint()};
    const auto target = folder.Path() / "points.csv";
    WritePointTableCsv(target, points);
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(std::filesystem::file_size(target), PointTableCsv(points).size());

    const auto missing = folder.Path() / "no such folder" / "points.csv";
    EXPECT_THROW(WritePointTableCsv(missing, points), FileError);
    // The failed write must not have made the missing folder on its way.
    EXPECT_FALSE(std::filesystem::exists(missing.parent_path()));
}

}  // namespace
}  // namespace vandrel
