// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <vector>

#include "constants.h"
#include "growth_model.h"
#include "reference_model.h"

// What a single measured Pb composition says about its source in the two-stage model of Holmes
// and Houtermans as Stacey and Kramers (1975) use it: the Pb grew in a source with one U/Pb and
// Th/U from the start of the reference growth until it was separated at its model age, and has
// not changed since.
namespace vandrel {

struct PbModelValues {
    std::optional<double> age;    // Ma; negative: the Pb is more radiogenic than the model today
    std::optional<double> mu;     // 238U/204Pb of the source
    std::optional<double> kappa;  // time-integrated 232Th/238U of the source
};

class PbModelAgeSolver {
  public:
    // Against the growth model's last stage: its start T0, start composition and 238U/235U.
    explicit PbModelAgeSolver(const GrowthModel& model);
    // Against the Definition page's model.
    explicit PbModelAgeSolver(const ReferenceModel& model);

    // The model age is the age whose chord from the reference start point passes through (x, y),
    // in (-T0, T0), never T0 itself. None where no such age exists, and where x is not above the
    // start's: a chord from the start backwards would need a negative source mu.
    std::optional<double> ModelAge(double r64, double r74) const;

    // Model age, source mu and source kappa of a sample whose ratios may be missing. Kappa needs
    // 208Pb/204Pb and a mu other than 0. Where the model's mu and omega decline with time, mu and
    // omega are the source's at the model age, and kappa their ratio. A value that cannot be
    // computed is absent, never a not-a-number or an infinity.
    PbModelValues Solve(std::optional<double> r64, std::optional<double> r74,
                        std::optional<double> r84) const;

    // The slope in 206Pb/204Pb-207Pb/204Pb of the chord from the start point to the reference
    // curve at t (Ma); at t = T0 the tangent there. It rises strictly with t.
    double ChordSlope(double t) const;

  private:
    // The model age and T0 minus it (Ma); next to the start the second is solved for itself,
    // since there the age cannot hold it to the digits mu needs.
    struct Separation {
        double age = 0.0;
        double span = 0.0;
        bool nearStart = false;
    };
    std::optional<Separation> Separate(double r64, double r74) const;
    std::optional<double> SpanNearStart(double r64, double r74, double widest) const;

    GrowthStage m_stage;
    double m_ratio = u238U235;
    // Chord slopes at evenly spaced ages from -T0 to T0: a table search brackets each
    // root within a few Ma, so the solver needs only a handful of steps per sample.
    std::vector<double> m_nodeAges;
    std::vector<double> m_nodeSlopes;
};

}  // namespace vandrel
