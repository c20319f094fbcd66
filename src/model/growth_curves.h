// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "growth_model.h"

// The growth models as the runner and the charts hand them out: each curve as points at even
// ages, and the table of the built-in models as text.
namespace vandrel {

struct GrowthCurveAge {
    double age = 0.0;  // Ma
    PbComposition pb;
};

// The model's curve from the start of its first stage to today: the start itself, then every
// multiple of stepMa below it down to 0 (a step of 10 Ma gives 4509, 4500, 4490, ..., 0).
std::vector<GrowthCurveAge> GrowthCurvePoints(const GrowthModel& model, double stepMa = 10.0);

// The built-in models, one line each under a heading, in columns: id, name, T0, start
// composition, mu, omega, 238U/235U (of the last stage, the one model ages use); then a line with
// the form of a user-defined model.
std::string ReferenceListText();

}  // namespace vandrel
