// SPDX-License-Identifier: GPL-3.0-or-later
#include "plots/label_placement.h"

#include <cmath>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

namespace vandrel {
namespace {

// A tick on a circle of radius r around c, at `degrees`, with its neighbours 5 degrees either
// side: the convex side of a circle is outside it.
CurveLabelRequest OnCircle(PixelPoint c, double r, double degrees, double w = 40, double h = 12) {
    const auto at = [&](double d) {
        const double a = d * M_PI / 180;
        return PixelPoint{c.x + r * std::cos(a), c.y + r * std::sin(a)};
    };
    return {at(degrees - 5), at(degrees), at(degrees + 5), w, h};
}

CurveLabelRequest OnLine(PixelPoint at, PixelPoint step, double w = 40, double h = 12) {
    return {{at.x - step.x, at.y - step.y}, at, {at.x + step.x, at.y + step.y}, w, h};
}

double Distance(PixelPoint a, PixelPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

PixelPoint Centre(const PixelRect& r) {
    return {r.left + r.width / 2, r.top + r.height / 2};
}

const PixelRect kArea{0, 0, 600, 400};

TEST(LabelPlacement, LabelsGoToTheConvexSideOfTheBend) {
    const PixelPoint c{300, 200};
    struct Case {
        double degrees;
        bool curveTurnsBack;  // the same arc walked the other way
    } cases[] = {{0, false}, {90, false}, {200, false}, {300, true}, {45, true}};
    for (const Case& k : cases) {
        CurveLabelRequest request = OnCircle(c, 100, k.degrees);
        if (k.curveTurnsBack) {
            std::swap(request.before, request.after);
        }
        const auto places = PlaceCurveLabels({&request, 1}, {}, kArea, 4);
        ASSERT_TRUE(places[0]) << k.degrees;
        // Outside the circle: the label's centre is farther from the centre than its tick, and
        // its nearest corner clears the curve.
        EXPECT_GT(Distance(Centre(*places[0]), c), 100 + 4) << k.degrees;
        const PixelPoint n = OuterNormal(request);
        EXPECT_NEAR(n.x, std::cos(k.degrees * M_PI / 180), 1e-9) << k.degrees;
        EXPECT_NEAR(n.y, std::sin(k.degrees * M_PI / 180), 1e-9) << k.degrees;
    }
}

TEST(LabelPlacement, AStraightStretchTakesTheSideAboveAndTheGapIsKept) {
    // A horizontal line: the label sits above it, its bottom edge `gap` over the tick.
    const CurveLabelRequest flat = OnLine({100, 200}, {10, 0});
    const auto above = PlaceCurveLabels({&flat, 1}, {}, kArea, 4);
    ASSERT_TRUE(above[0]);
    EXPECT_DOUBLE_EQ(above[0]->Bottom(), 196);
    EXPECT_DOUBLE_EQ(Centre(*above[0]).x, 100);
    // A rising line (up to the right on the screen): above-left of it.
    const CurveLabelRequest rising = OnLine({100, 200}, {10, -10});
    const PixelPoint n = OuterNormal(rising);
    EXPECT_LT(n.x, 0);
    EXPECT_LT(n.y, 0);
    // A vertical line: to its right, its left edge `gap` off the tick.
    const CurveLabelRequest vertical = OnLine({100, 200}, {0, 10});
    const auto right = PlaceCurveLabels({&vertical, 1}, {}, kArea, 4);
    ASSERT_TRUE(right[0]);
    EXPECT_DOUBLE_EQ(right[0]->left, 104);
    // Points on top of each other give no direction: still above, never a not-a-number.
    const CurveLabelRequest still{{50, 50}, {50, 50}, {50, 50}, 20, 10};
    const auto stacked = PlaceCurveLabels({&still, 1}, {}, kArea, 4);
    ASSERT_TRUE(stacked[0]);
    EXPECT_DOUBLE_EQ(stacked[0]->Bottom(), 46);
}

TEST(LabelPlacement, LabelsThatCollideOrLeaveTheAreaAreLeftOut) {
    struct Case {
        const char* what;
        std::vector<CurveLabelRequest> requests;
        std::vector<bool> placed;
    } cases[] = {
        {"apart", {OnLine({100, 200}, {10, 0}), OnLine({200, 200}, {10, 0})}, {true, true}},
        // The second would lie over the first: the first asked keeps its place.
        {"overlapping", {OnLine({100, 200}, {10, 0}), OnLine({120, 202}, {10, 0})}, {true, false}},
        {"overlapping, first kept, third fits",
         {OnLine({100, 200}, {10, 0}), OnLine({110, 200}, {10, 0}), OnLine({300, 200}, {10, 0})},
         {true, false, true}},
        // Above a line along the top edge there is no room; beyond the left edge neither.
        {"outside at the top",
         {OnLine({100, 10}, {10, 0}), OnLine({300, 200}, {10, 0})},
         {false, true}},
        {"outside at the left", {OnLine({5, 200}, {10, 0})}, {false}},
        {"outside at the right", {OnLine({590, 200}, {10, 0})}, {false}},
        // A label may not hide the tick of another age, even one it does not overlap as a label.
        {"covers a tick",
         {OnLine({100, 200}, {10, 0}), OnLine({60, 205}, {0, 10}, 50, 12)},
         {true, false}},
    };
    for (const Case& k : cases) {
        const auto places = PlaceCurveLabels(k.requests, {}, kArea, 4);
        ASSERT_EQ(places.size(), k.placed.size()) << k.what;
        std::vector<PixelRect> kept;
        for (std::size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].has_value(), k.placed[i]) << k.what << " label " << i;
            if (places[i]) {
                EXPECT_TRUE(kArea.Contains(*places[i])) << k.what;
                for (const PixelRect& other : kept) {
                    EXPECT_FALSE(places[i]->Intersects(other)) << k.what;
                }
                kept.push_back(*places[i]);
            }
        }
    }
}

// A marker beside the tick pushes the label further out along the normal, by half its height at
// a time, up to two heights; a label with no free place there is left out.
TEST(LabelPlacement, MarkersPushALabelOutwardsOrLeaveItOut) {
    const CurveLabelRequest flat = OnLine({100, 200}, {10, 0});  // label 40 x 12, above
    struct Case {
        const char* what;
        std::vector<PixelRect> markers;
        std::optional<double> bottom;  // of the label; none: left out
    } cases[] = {
        {"no marker", {}, 196},
        {"a marker elsewhere", {{300, 300, 9, 9}}, 196},
        {"a marker just above the tick", {{96, 190, 9, 9}}, 190},
        {"markers up to two heights out", {{96, 172, 9, 18}}, 172},
        {"markers beyond reach", {{96, 150, 9, 50}}, std::nullopt},
    };
    for (const Case& k : cases) {
        const auto places = PlaceCurveLabels({&flat, 1}, k.markers, kArea, 4);
        ASSERT_EQ(places[0].has_value(), k.bottom.has_value()) << k.what;
        if (k.bottom) {
            EXPECT_DOUBLE_EQ(places[0]->Bottom(), *k.bottom) << k.what;
            EXPECT_DOUBLE_EQ(places[0]->left, 80) << k.what;
            for (const PixelRect& marker : k.markers) {
                EXPECT_FALSE(places[0]->Intersects(marker)) << k.what;
            }
        }
    }
    // Another label in the way is no reason to move out: the later label is left out.
    const CurveLabelRequest pair[] = {OnLine({100, 200}, {10, 0}), OnLine({120, 202}, {10, 0})};
    const std::vector<PixelRect> marker{{300, 300, 9, 9}};
    const auto places = PlaceCurveLabels(pair, marker, kArea, 4);
    EXPECT_TRUE(places[0]);
    EXPECT_FALSE(places[1]);
}

}  // namespace
}  // namespace vandrel
