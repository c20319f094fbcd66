// SPDX-License-Identifier: GPL-3.0-or-later
#include "control_captions.h"

#include <array>

namespace vandrel {
namespace {

// Holds a fixed table that ties each control name to its group title, its caption and whether it
// takes a text or is a button. The group titles are named constants shared by the rows below, and
// Button builds the rows that are not fields. Everything is built at compile time from string
// literals, so ControlCaptions can hand out a view of the table without copying or any setup call.
constexpr std::string_view kStart = "Starting compositions";
constexpr std::string_view kUniform = "Starting parameters (Uniform Start)";
// The uniform and mixed groups repeat captions such as "T1 (Ma)" and "# points", so a caption
// alone doesn't identify a control; the group title tells eT1 from eT1Mix.
constexpr std::string_view kMixed = "Starting parameters (Mixed Start)";
constexpr std::string_view kChange = "Parameters at change";
constexpr std::string_view kShow = "Show";
constexpr std::string_view kRegression = "Regression parameters";
constexpr std::string_view kScales = "Graph scales";

// Sets the field flag to false, which a row written as a plain ControlCaption leaves at its
// default of true. A button entered without this helper would therefore be listed as a field.
constexpr ControlCaption Button(std::string_view name, std::string_view group,
                                std::string_view caption) {
    return {name, group, caption, false};
}

// The array's size is deduced from its rows, so a new control needs only a new row, placed where
// the page shows it because callers receive this order. Each row must spell out its type, since
// deduction can't work from bare braces. Controls that share one label carry a suffix after a
// comma, as in "206/204, Min" and "206/204, Max".
constexpr std::array kCaptions = {
    Button("rbUniformStart", kStart, "Uniform Start"),
    Button("rbMixedStart", kStart, "Mixed Start"),
    ControlCaption{"eT1", kUniform, "T1 (Ma)"},
    Button("sbCalculateModelValues", kUniform, "Model values"),
    ControlCaption{"eR64_0", kUniform, "206Pb/204Pb"},
    ControlCaption{"eR74_0", kUniform, "207Pb/204Pb"},
    ControlCaption{"eR84_0", kUniform, "208Pb/204Pb"},
    ControlCaption{"eFromMu", kUniform, "238U/204Pb  range for T1 to T2, From"},
    ControlCaption{"eToMu", kUniform, "238U/204Pb  range for T1 to T2, To"},
    ControlCaption{"eNPoints", kUniform, "# points"},
    ControlCaption{"eFromK", kUniform, "232Th/238U  range for T1 to T2, From"},
    ControlCaption{"eToK", kUniform, "232Th/238U  range for T1 to T2, To"},
    Button("rbRandomMu", kUniform, "Random"),
    Button("rbSteppedMu", kUniform, "Equally spaced"),
    ControlCaption{"eT1Mix", kMixed, "T1 (Ma)"},
    ControlCaption{"eR64_0s1", kMixed, "206Pb/204Pb, Source 1"},
    ControlCaption{"eR64_0s2", kMixed, "206Pb/204Pb, Source 2"},
    ControlCaption{"eR74_0s1", kMixed, "207Pb/204Pb, Source 1"},
    ControlCaption{"eR74_0s2", kMixed, "207Pb/204Pb, Source 2"},
    ControlCaption{"eR84_0s1", kMixed, "208Pb/204Pb, Source 1"},
    ControlCaption{"eR84_0s2", kMixed, "208Pb/204Pb, Source 2"},
    ControlCaption{"eFromMuMix", kMixed, "238U/204Pb  range for T1 to T2, From"},
    ControlCaption{"eToMuMix", kMixed, "238U/204Pb  range for T1 to T2, To"},
    ControlCaption{"eNPointsMix", kMixed, "# points"},
    ControlCaption{"eFromKMix", kMixed, "232Th/238U  range for T1 to T2, From"},
    ControlCaption{"eToKMix", kMixed, "232Th/238U  range for T1 to T2, To"},
    Button("rbRandomMuMix", kMixed, "Random"),
    Button("rbSteppedMuMix", kMixed, "Equally spaced"),
    ControlCaption{"eT2", kChange, "T2 (Ma)"},
    ControlCaption{"eTSigma", kChange, "Sigma (T2) (Ma)"},
    ControlCaption{"eDelMuLo", kChange, "% change in 238U/204Pb  at T2, From"},
    ControlCaption{"eDelMuHi", kChange, "% change in 238U/204Pb  at T2, To"},
    ControlCaption{"eDelKLo", kChange, "% change in 232Th/238U  at T2, From"},
    ControlCaption{"eDelKHi", kChange, "% change in 232Th/238U  at T2, To"},
    Button("rbRandomChange", kChange, "Random"),
    Button("rbSteppedChange", kChange, "Stepwise"),
    Button("rbInverseSteppedChange", kChange, "Reverse Stepwise for U/Pb"),
    Button("rbSingleStage", kShow, "Single stage model"),
    Button("rbTwoStage", kShow, "Stacey-Kramers model"),
    ControlCaption{"eWeight6", kRegression, "206Pb/204Pb  % wt"},
    ControlCaption{"eWeight7", kRegression, "207Pb/204Pb  % wt"},
    ControlCaption{"eR_Coeff", kRegression, "Error correlation (207Pb/204Pb)"},
    ControlCaption{"eWeight8", kRegression, "208Pb/204Pb  % wt"},
    ControlCaption{"eR_Coeff8", kRegression, "Error correlation (208Pb/204Pb)"},
    ControlCaption{"e64Min", kScales, "206/204, Min"},
    ControlCaption{"e64Max", kScales, "206/204, Max"},
    ControlCaption{"e74Min", kScales, "207/204, Min"},
    ControlCaption{"e74Max", kScales, "207/204, Max"},
    ControlCaption{"e84Min", kScales, "208/204, Min"},
    ControlCaption{"e84Max", kScales, "208/204, Max"},
    Button("cbUseMinMax", kScales, "Use"),
    Button("cbShowSamples", "Samples", "Show Samples"),
};

}  // namespace

// The span refers to static storage and stays valid for the whole run; its elements are const, so
// callers can't alter the table.
std::span<const ControlCaption> ControlCaptions() {
    return kCaptions;
}

}  // namespace vandrel
