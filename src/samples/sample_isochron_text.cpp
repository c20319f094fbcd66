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
    std::optional<double> age, ageSigma;
    if (isochrons.isochron207) {
        age = isochrons.isochron207->age;
        ageSigma = isochrons.isochron207->ageSigma;
    }
    std::string text = FitText(age, ageSigma, isochrons.isochron208->fit);
    if (isochrons.isochron208->kappa) {
        text += ", kappa " + Fixed(*isochrons.isochron208->kappa, 2);
    }
    return text;
}

}  // namespace vandrel
