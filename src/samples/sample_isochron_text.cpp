// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_isochron_text.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace vandrel {
namespace {

std::string Fixed(double value, int decimals) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    std::string text(buffer, result.ptr);
    // Rounding a small negative value to nothing leaves "-0", which reads as a different number.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') {
        text.erase(0, 1);
    }
    return text;
}

std::string FitText(const std::optional<double>& age, const std::optional<double>& ageSigma,
                    const YorkFit& fit) {
    std::string text;
    if (age && ageSigma) {
        text =
            "Isochron age " + Fixed(*age, 0) + " \u00B1 " + Fixed(*ageSigma, 0) + " Ma (1\u03C3), ";
    }
    if (fit.mswd) {
        text += "MSWD " + Fixed(*fit.mswd, 1) + ", ";
    }
    return text + "n = " + std::to_string(fit.n);
}

}  // namespace

std::string UranogenicIsochronText(const SampleIsochrons& isochrons) {
    if (!isochrons.isochron207) {
        return {};
    }
    const Isochron207& iso = *isochrons.isochron207;
    return FitText(iso.age, iso.ageSigma, iso.fit);
}

std::string ThorogenicIsochronText(const SampleIsochrons& isochrons) {
    if (!isochrons.isochron208) {
        return {};
    }
    // The two fits may rest on different samples (a sample without 208Pb/204Pb is on the 207
    // isochron only), so every figure says whose it is: the 208 fit's MSWD and n first, then the
    // Th/U it gives at the 207 fit's age, with that age and the 207 fit's n.
    const Isochron208& iso208 = *isochrons.isochron208;
    std::string text = "208 isochron: " + FitText(std::nullopt, std::nullopt, iso208.fit);
    const Isochron207* iso207 = isochrons.isochron207 ? &*isochrons.isochron207 : nullptr;
    if (iso208.kappa && iso207 && iso207->age && iso207->ageSigma) {
        text += "; Th/U " + Fixed(*iso208.kappa, 2) + " since the 207 isochron's age, " +
                Fixed(*iso207->age, 0) + " \u00B1 " + Fixed(*iso207->ageSigma, 0) +
                " Ma (1\u03C3, n = " + std::to_string(iso207->fit.n) + ")";
    }
    return text;
}

}  // namespace vandrel
