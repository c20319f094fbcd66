// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "model/constants.h"
#include "model/fp_error.h"
#include "model/growth.h"
#include "model/reference_model.h"

namespace vandrel::test {
namespace {

// Pins the lead-isotope growth functions to known figures and to each other. Reference models are
// picked by choice, evaluated at an age and compared with tabulated ratios. Compositions grown
// forward with GrowClosedSystem are then fed to CalcMu, CalcKappa and IsochronSlope, which must
// give back the inputs. The last test checks that degenerate arguments surface as
// FloatingPointError with a fixed text. Ages are in Ma before today, so growth runs from the
// larger number to the smaller.
struct CompositionCase {
    ReferenceModelChoice model;
    double age;
    double r64, r74, r84;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CompositionCase; otherwise failures show raw bytes.
void PrintTo(const CompositionCase& c, std::ostream* os) {
    *os << (c.model == ReferenceModelChoice::SingleStage ? "single stage" : "Stacey-Kramers")
        << " at " << c.age;
}

class ReferenceCurve : public testing::TestWithParam<CompositionCase> {};

TEST_P(ReferenceCurve, GivesThePublishedComposition) {
    const CompositionCase& c = GetParam();
    const PbComposition p = ModelCompositionAt(ReferenceModelFor(c.model), c.age);
    // The expected ratios carry four decimals, so the tolerance is half a unit of the last one.
    EXPECT_NEAR(p.r64, c.r64, 5e-5);
    EXPECT_NEAR(p.r74, c.r74, 5e-5);
    EXPECT_NEAR(p.r84, c.r84, 5e-5);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, ReferenceCurve,
    testing::Values(
        CompositionCase{ReferenceModelChoice::StaceyKramers, 2000, 15.1602, 15.1931, 34.7985},
        CompositionCase{ReferenceModelChoice::StaceyKramers, 0, 18.7033, 15.6288, 38.6299},
        CompositionCase{ReferenceModelChoice::SingleStage, 0, 16.7256, 14.9395, 37.9126},
        CompositionCase{ReferenceModelChoice::SingleStage, 3700, 11.1513, 12.9975, 31.2411}));

TEST(ReferenceCurve, StartsExactlyAtItsStartingComposition) {
    for (ReferenceModelChoice choice :
         {ReferenceModelChoice::StaceyKramers, ReferenceModelChoice::SingleStage}) {
        const ReferenceModel m = ReferenceModelFor(choice);
        const PbComposition p = ModelCompositionAt(m, m.refAge);
        // Exact equality is intended: at refAge no time has passed, so growth must add precisely
        // zero.
        EXPECT_EQ(p.r64, m.refR64);
        EXPECT_EQ(p.r74, m.refR74);
        EXPECT_EQ(p.r84, m.refR84);
    }
    // The loop compares each model with itself and would accept any starting values; these two
    // lines pin them.
    EXPECT_EQ(ReferenceModelFor(ReferenceModelChoice::SingleStage).refR64, 9.307);
    EXPECT_EQ(ReferenceModelFor(ReferenceModelChoice::StaceyKramers).refR64, 11.152);
}

TEST(ReferenceCurve, StaceyKramersReachesThePublishedModernLead) {
    // Stacey and Kramers (1975): 18.700, 15.628, 38.630 today; the rounded mu 9.74 moves
    // 206Pb/204Pb by 0.003.
    const PbComposition today =
        ModelCompositionAt(ReferenceModelFor(ReferenceModelChoice::StaceyKramers), 0);
    EXPECT_NEAR(today.r64, 18.700, 0.005);
    EXPECT_NEAR(today.r74, 15.628, 0.005);
    EXPECT_NEAR(today.r84, 38.630, 0.005);
}

TEST(CalcMu, RecoversTheSourceMuWhateverTheSecondStage) {
    const PbComposition atT2 = GrowClosedSystem({11.152, 12.998, 31.23}, 9.74, 3.782, 3700, 2000);
    // Changing mu2 only slides today's point along the 2000 Ma isochron through atT2, so the
    // source mu must not move. With mu2 = 0 the point stays at atT2.
    for (double mu2 : {0.0, 5.0, 12.0, 30.0}) {
        const PbComposition today = GrowClosedSystem(atT2, mu2, 3.0, 2000, 0);
        EXPECT_NEAR(CalcMu(2000, 3700, 11.152, 12.998, today.r64, today.r74), 9.74, 1e-12) << mu2;
    }
    const PbComposition today = GrowClosedSystem(atT2, 12, 3.0, 2000, 0);
    EXPECT_NEAR(today.r64, 19.5254, 5e-5);
    EXPECT_NEAR(today.r74, 15.7300, 5e-5);
    EXPECT_NEAR(today.r84, 38.5429, 5e-5);
}

TEST(CalcKappa, IsTheThUOfSingleStageGrowthSinceTheEarthAge) {
    const PbComposition sk =
        ModelCompositionAt(ReferenceModelFor(ReferenceModelChoice::StaceyKramers), 0);
    EXPECT_NEAR(CalcKappa(sk.r64, sk.r84), 3.9568, 5e-5);
    // The single-stage model starts at 4570 Ma, not at the 4568 Ma of the calculation.
    const PbComposition ss =
        ModelCompositionAt(ReferenceModelFor(ReferenceModelChoice::SingleStage), 0);
    EXPECT_NEAR(CalcKappa(ss.r64, ss.r84), 4.6184, 5e-5);
    // Starting from the primordial ratios at earthAge matches what CalcKappa assumes, so the 3.9
    // put in returns to within rounding.
    const PbComposition grown =
        GrowClosedSystem({primR64, primR74, primR84}, 8.0, 3.9, earthAge, 0);
    EXPECT_NEAR(CalcKappa(grown.r64, grown.r84), 3.9, 1e-12);
}

TEST(IsochronSlope, OfSystemsClosedSinceAnAge) {
    // Two systems with a common start and different mu lie on the isochron of their age.
    const PbComposition a = GrowClosedSystem({11.152, 12.998, 31.23}, 8, 4, 2500, 0);
    const PbComposition b = GrowClosedSystem({11.152, 12.998, 31.23}, 12, 4, 2500, 0);
    // Subtracting cancels the common start, and the mu difference of 4 divides out, leaving a
    // ratio that depends on age alone.
    EXPECT_NEAR((b.r74 - a.r74) / (b.r64 - a.r64), IsochronSlope(2500), 1e-12);
}

TEST(FloatingPointFaults, BecomeTheProgramsMessages) {
    // Returns the text instead of throwing; "no error" makes a missing exception show up as a
    // readable mismatch.
    const auto message = [](auto&& f) {
        try {
            f();
        } catch (const FloatingPointError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // At age 0 the isochron slope becomes 0/0, which is invalid rather than a division by zero.
    EXPECT_EQ(message([] { CalcMu(0, 3700, 11.152, 12.998, 18, 15.5); }),
              "Invalid floating point operation");
    EXPECT_EQ(message([] { CalcMu(2000, 2000, 11.152, 12.998, 18, 15.5); }),
              "Floating point division by zero");
    EXPECT_EQ(message([] { CalcKappa(primR64, 38); }), "Floating point division by zero");
    // With the 235U decay constant near 9.85e-4 per Ma the exponent is about 985, beyond the
    // roughly 709 that a double's exponential can hold.
    EXPECT_EQ(message([] { E235(1e6); }), "Floating point overflow");
}

}  // namespace
}  // namespace vandrel::test
