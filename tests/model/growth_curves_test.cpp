// SPDX-License-Identifier: GPL-3.0-or-later
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/growth_curves.h"
#include "model/growth_model.h"

namespace vandrel::test {
namespace {

// The count is the number of multiples of ten from 0 up to the start, plus one if the start is no
// multiple itself. From 4509 that is 4500 down to 0, 451 points, and the start makes 452.
TEST(GrowthCurves, EachCurveRunsFromItsStartToTodayEveryTenMa) {
    const struct {
        const char* id;
        double start;
        std::size_t count;
    } cases[] = {
        {"stacey-kramers", 4570, 458},    // 4570, 4560, ..., 0
        {"cumming-richards", 4509, 452},  // 4509, 4500, ..., 0
        {"albarede-juteau", 3800, 381},
        {"user:5,12,13,32,9,36", 5, 2},  // 5, 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const GrowthModel model = GrowthModelById(c.id);
        const std::vector<GrowthCurveAge> points = GrowthCurvePoints(model);
        ASSERT_EQ(points.size(), c.count);
        EXPECT_EQ(points.front().age, c.start);
        EXPECT_EQ(points.front().pb.r64, model.stages.front().atStart.r64);
        EXPECT_EQ(points.back().age, 0.0);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // Counted from the end, where the age is 0, so it holds for a start off the grid too:
            // for 4509 the point at i = 1 has age 10 * (452 - 1 - 1) = 4500. Point 0 is left out
            // because the formula would give 4510 for it.
            EXPECT_EQ(points[i].age, 10.0 * static_cast<double>(points.size() - 1 - i));
            EXPECT_EQ(points[i].pb.r74, CompositionAt(model, points[i].age).r74);
            // Ages fall along the list, so 206Pb/204Pb has to grow from point to point, across a
            // change of stage as well.
            EXPECT_GT(points[i].pb.r64, points[i - 1].pb.r64);
        }
    }
    // Stacey-Kramers passes from its first stage to its second at 3700 Ma.
    const GrowthModel sk = GrowthModelById("stacey-kramers");
    const auto points = GrowthCurvePoints(sk);
    // Of 458 points the one at index 87 has age 10 * (458 - 1 - 87) = 3700. That boundary age
    // already takes the second stage's starting composition, while the point before it, at 3710,
    // still comes from the first stage.
    EXPECT_EQ(points[87].age, 3700);
    EXPECT_EQ(points[87].pb.r64, 11.152);
    EXPECT_EQ(points[86].pb.r84, StageCompositionAt(sk.stages.front(), 137.88, 3710).r84);
}

TEST(GrowthCurves, TheListNamesEveryModelInAlignedColumns) {
    const std::string text = ReferenceListText();
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    // One line for the header and one for the form of a user-defined model, besides the models.
    ASSERT_EQ(lines.size(), BuiltInGrowthModels().size() + 2);
    EXPECT_THAT(lines.front(), testing::StartsWith("id  "));
    EXPECT_THAT(lines.back(), testing::StartsWith("user:T0,x0,y0,z0,mu,omega[,238U/235U]"));
    // Each column starts at the same character on every line ("è" is one character).
    const auto column = [](const std::string& line, const std::string& cell) {
        // If the cell is missing, find gives npos and the whole line is counted, so the result is
        // the line's length.
        const std::string before = line.substr(0, line.find(cell));
        std::size_t n = 0;
        for (unsigned char c : before) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted; "è" is C3
            // A8 and adds one.
            n += (c & 0xC0) != 0x80 ? 1 : 0;
        }
        return n;
    };
    const std::size_t nameColumn = column(lines[0], "name");
    const std::size_t t0Column = column(lines[0], "T0 (Ma)");
    // In catalogue order and indexed by the model's position, so a model added there needs its
    // start here. Stacey-Kramers is listed with 3700, the start of its second stage, not with
    // 4570.
    const char* starts[] = {"3700", "4570", "4509", "3800", "4500", "4490"};
    for (std::size_t i = 0; i < BuiltInGrowthModels().size(); ++i) {
        const GrowthModel& model = BuiltInGrowthModels()[i];
        const std::string& line = lines[i + 1];
        EXPECT_THAT(line, testing::StartsWith(model.id + " "));
        EXPECT_EQ(column(line, model.name), nameColumn) << model.id;
        // The blanks around the number keep it from matching digits inside another cell; adding 2
        // steps over the leading ones to the number itself.
        EXPECT_EQ(column(line, std::string("  ") + starts[i] + " ") + 2, t0Column) << model.id;
    }
    EXPECT_THAT(lines[1], testing::HasSubstr("  11.152  "));
    EXPECT_THAT(lines[3], testing::HasSubstr("  10.7505 (1 - 5e-11 t)  41.25 (1 - 3.7e-11 t)  "));
    for (const char* cell :
         {"  10.9926  ", "  12.7416  ", "  31.0675  ", "  9.66  ", "  37.674  "}) {
        EXPECT_THAT(lines[4], testing::HasSubstr(cell));
    }
    EXPECT_THAT(lines[4], testing::EndsWith("  137.79"));
}

}  // namespace
}  // namespace vandrel::test
