// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "model_fit.h"

// A fit as the runner's JSON object "fit" and a session hold it: plain values under the names
// the files use, absent where there is nothing to show (a fixed parameter's interval).
namespace vandrel {

struct FitSummary {
    struct Parameter {
        std::string name;  // T2, tau, m1, s1, p, sp, K1, sK1, q, sq
        double value = 0;
        std::optional<double> low, high;  // the 95 % profile interval; none when fixed
        bool free = false;

        bool operator==(const Parameter&) const = default;
    };
    struct Sample {
        int index = 0;  // the sample's row in the table
        std::optional<double> mu1, mu2, pctMu, kappa2, distance;
        bool outlier = false;

        bool operator==(const Sample&) const = default;
    };
    std::vector<Parameter> parameters;                            // in the order of the names
    std::vector<std::pair<std::string, std::string>> pageValues;  // control name, text
    std::vector<Sample> samples;
    double minus2LogL = 0;
    std::vector<std::string> warnings;

    bool operator==(const FitSummary&) const = default;
};

// rowIndices[i] is the table row of the fit's sample i (the rows whose Show is Y).
FitSummary SummarizeFit(const FitResult& result, std::span<const int> rowIndices);

}  // namespace vandrel
