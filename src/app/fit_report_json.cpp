// SPDX-License-Identifier: GPL-3.0-or-later
#include "fit_report_json.h"

#include <cmath>
#include <optional>

namespace vandrel {
namespace {

using Json = nlohmann::ordered_json;

// Taking an optional lets a plain double and a value that may be absent share one check. Emptiness
// is tested first, because dereferencing an empty optional is undefined.
Json Number(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return nullptr;
    }
    return *value;
}

}  // namespace

Json FitReportJson(const FitSummary& fit) {
    // Starting from object() rather than a default Json makes a fit without parameters give {}
    // instead of null; samples starts from array() for the same reason, to give [].
    Json parameters = Json::object();
    for (const FitSummary::Parameter& p : fit.parameters) {
        // A name that came twice would keep its first place in the order and take the later
        // values.
        parameters[p.name] = Json{{"value", Number(p.value)},
                                  {"low", Number(p.low)},
                                  {"high", Number(p.high)},
                                  {"free", p.free}};
    }
    Json pageValues = Json::object();
    for (const auto& [control, text] : fit.pageValues) {
        pageValues[control] = text;
    }
    Json samples = Json::array();
    for (const FitSummary::Sample& s : fit.samples) {
        samples.push_back(Json{{"index", s.index},
                               {"mu1", Number(s.mu1)},
                               {"mu2", Number(s.mu2)},
                               {"pctMu", Number(s.pctMu)},
                               {"kappa2", Number(s.kappa2)},
                               {"distance", Number(s.distance)},
                               {"outlier", s.outlier}});
    }
    return Json{{"parameters", parameters},
                {"pageValues", pageValues},
                {"samples", samples},
                {"minus2LogL", Number(fit.minus2LogL)},
                {"warnings", fit.warnings}};
}

}  // namespace vandrel
