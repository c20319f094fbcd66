// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "model_parameters.h"
#include "translatable.h"

// The controls of the Definition page, declared once with their display patterns.
namespace vandrel {

struct ParameterField {
    std::string_view name;
    std::string_view pattern;
    std::variant<double ModelParameters::*, int ModelParameters::*> value;
};

// The starting-parameters group of the uniform start, in reading order.
std::span<const ParameterField> UniformStartFields();
// The starting-parameters group of the mixed start, in reading order.
std::span<const ParameterField> MixedStartFields();
// The group "Regression parameters", in reading order.
std::span<const ParameterField> RegressionFields();
// T2 and its sigma.
std::span<const ParameterField> ChangeAgeFields();
// The four percentage fields of the change at T2, in reading order.
std::span<const ParameterField> ChangePercentFields();

// Every field of ModelParameters on the page, in the order above.
std::span<const ParameterField> AllParameterFields();

// The 27 fields whose edit makes the last results out of date.
std::span<const std::string_view> OutOfDateFields();
bool IsOutOfDateField(std::string_view name);

// The fields the logic addresses one by one; the tables above hold them with the others.
inline constexpr std::string_view kFieldT1 = "eT1";
inline constexpr std::string_view kFieldR64_0 = "eR64_0";
inline constexpr std::string_view kFieldR74_0 = "eR74_0";
inline constexpr std::string_view kFieldR84_0 = "eR84_0";
inline constexpr std::string_view kFieldNPoints = "eNPoints";
inline constexpr std::string_view kFieldNPointsMix = "eNPointsMix";
inline constexpr std::string_view kFieldDelMuLo = "eDelMuLo";
inline constexpr std::string_view kFieldDelKLo = "eDelKLo";

// The six fields of the group "Graph scales", each showing "0.0" when the window opens.
inline constexpr std::string_view kFieldMin64 = "e64Min";
inline constexpr std::string_view kFieldMin74 = "e74Min";
inline constexpr std::string_view kFieldMin84 = "e84Min";
inline constexpr std::string_view kFieldMax64 = "e64Max";
inline constexpr std::string_view kFieldMax74 = "e74Max";
inline constexpr std::string_view kFieldMax84 = "e84Max";
inline constexpr std::array<std::string_view, 6> kScaleFields = {
    kFieldMin64, kFieldMin74, kFieldMin84, kFieldMax64, kFieldMax74, kFieldMax84};
inline constexpr std::string_view kScaleFieldInitialText = "0.0";

// The radio buttons.
inline constexpr std::string_view kUniformStart = "rbUniformStart";
inline constexpr std::string_view kMixedStart = "rbMixedStart";
inline constexpr std::string_view kSingleStage = "rbSingleStage";
inline constexpr std::string_view kTwoStage = "rbTwoStage";
inline constexpr std::string_view kRandomMu = "rbRandomMu";
inline constexpr std::string_view kSteppedMu = "rbSteppedMu";
inline constexpr std::string_view kRandomMuMix = "rbRandomMuMix";
inline constexpr std::string_view kSteppedMuMix = "rbSteppedMuMix";
inline constexpr std::string_view kRandomChange = "rbRandomChange";
inline constexpr std::string_view kSteppedChange = "rbSteppedChange";
inline constexpr std::string_view kInverseSteppedChange = "rbInverseSteppedChange";

// Radio groups; the first button of each is checked when the window opens, except the reference
// model group, which starts on the Stacey-Kramers model.
inline constexpr std::array<std::string_view, 2> kStartModeGroup = {kUniformStart, kMixedStart};
inline constexpr std::array<std::string_view, 2> kReferenceGroup = {kSingleStage, kTwoStage};
inline constexpr std::array<std::string_view, 2> kMuModeGroup = {kRandomMu, kSteppedMu};
inline constexpr std::array<std::string_view, 2> kMuModeMixGroup = {kRandomMuMix, kSteppedMuMix};
inline constexpr std::array<std::string_view, 3> kChangeModeGroup = {kRandomChange, kSteppedChange,
                                                                     kInverseSteppedChange};
std::span<const std::string_view> RadioGroupOf(std::string_view button);

inline constexpr std::string_view kUseMinMax = "cbUseMinMax";
inline constexpr std::string_view kShowSamples = "cbShowSamples";
inline constexpr std::string_view kCalculateModelValues = "sbCalculateModelValues";
inline constexpr std::string_view kGroupStartUniform = "gbStartUniform";
inline constexpr std::string_view kGroupStartMix = "gbStartMix";

inline constexpr std::string_view kMinChangeWarning =
    VANDREL_TRANSLATABLE("vandrel::Messages", "Minimum change may not be less than -100.00 %");

}  // namespace vandrel
