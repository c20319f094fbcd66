#pragma once

#include <vector>

#include "chart_page.h"
#include "model/reference_model.h"

// Ages written along the reference growth curve of the Pb-Pb charts, so that a reader can tell
// at a glance how old a composition on the curve is.
namespace vandrel {

inline constexpr double kAgeLabelStep = 500.0;  // Ma

// The labels of one chart for a curve drawn from today back to `oldest` Ma; none for charts that
// do not plot two Pb ratios against each other.
std::vector<CurveLabel> ReferenceAgeLabels(int chart, const ReferenceModel& model, double oldest);

}  // namespace vandrel
