// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/translatable.h"

// The model fit's warnings are kept as English text (the runner's JSON, a saved session); the
// window shows them translated by finding the template a warning was filled from, which also
// serves a fit read back from a session, where only the text is left.
namespace vandrel {

inline constexpr const char* kFitWarningNoThorium = VANDREL_TRANSLATABLE(
    "vandrel::Messages", "No sample has 208Pb/204Pb: %1 stay at their given values");
inline constexpr const char* kFitWarningFewSamples =
    VANDREL_TRANSLATABLE("vandrel::Messages", "There are few samples for %1 free parameters");
inline constexpr const char* kFitWarningNotAMinimum = VANDREL_TRANSLATABLE(
    "vandrel::Messages",
    "The curvature of the likelihood at the best fit is not that of a minimum in every "
    "direction: some free parameters are not determined by these samples");
inline constexpr const char* kFitWarningCorrelated = VANDREL_TRANSLATABLE(
    "vandrel::Messages",
    "The samples cannot tell %1 and %2 apart: their estimates are correlated at %3; fix one of "
    "them to read the other");
inline constexpr const char* kFitWarningSpreadUnconstrained = VANDREL_TRANSLATABLE(
    "vandrel::Messages",
    "The samples do not constrain %1: its 95 % interval runs from 0 to its upper bound");
inline constexpr const char* kFitWarningUnconstrained = VANDREL_TRANSLATABLE(
    "vandrel::Messages",
    "The samples do not constrain %1: its 95 % interval runs to both of its bounds");
inline constexpr const char* kFitWarningOneLine = VANDREL_TRANSLATABLE(
    "vandrel::Messages",
    "The samples lie on one line in 206Pb/204Pb-207Pb/204Pb (the spread of first-stage mu is "
    "indistinguishable from 0): the fitted T2 takes the line for its isochron, which holds only "
    "if mu1 and its change vary independently; equally spaced mu with a stepwise change, for "
    "one, makes a line of another slope");
inline constexpr const char* kFitWarningLimitCut = VANDREL_TRANSLATABLE(
    "vandrel::Messages", "The lower limit of %1 (%2) is cut at %3 on the Definition page");

// Every template above.
const std::vector<const char*>& FitWarningTemplates();

// The arguments that fill the template (%1 ... %9, each used once, none empty) to give the text,
// or nothing when no filling does.
std::optional<std::vector<std::string>> MatchTemplate(std::string_view messageTemplate,
                                                      std::string_view text);

}  // namespace vandrel
