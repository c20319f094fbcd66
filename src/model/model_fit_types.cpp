// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_fit_types.h"

namespace vandrel {

// The match is exact, including case: "tau" is found, "Tau" is not. The name table must keep the
// order of the enum, because the position found becomes the value.
std::optional<FitParam> FitParamNamed(std::string_view name) {
    for (std::size_t i = 0; i < kFitParamCount; ++i) {
        if (kFitParamNames[i] == name) {
            return static_cast<FitParam>(i);
        }
    }
    return std::nullopt;
}

FitBounds BoundsOf(FitParam p, double t1) {
    switch (p) {
        case FitParam::T2:
            return {1.0, t1 - 1.0};
        case FitParam::Tau:
            return {0.0, t1};
        case FitParam::M1:
        case FitParam::K1:
            return {1e-6, 100.0};
        case FitParam::S1:
        case FitParam::SK1:
            return {0.0, 100.0};
        case FitParam::P:
        case FitParam::Q:
            // Changes are fractions, so -0.99 still leaves 1 % of the first-stage value.
            return {-0.99, 10.0};
        case FitParam::Sp:
        case FitParam::Sq:
            return {0.0, 10.0};
    }
    return {};
}

}  // namespace vandrel
