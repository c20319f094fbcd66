#pragma once

#include <array>
#include <span>
#include <string_view>
#include <variant>

#include "model_parameters.h"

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

// The six fields of the group "Graph scales", each showing "0.0" when the window opens.
inline constexpr std::array<std::string_view, 6> kScaleFields = {"e64Min", "e74Min", "e84Min",
                                                                 "e64Max", "e74Max", "e84Max"};
inline constexpr std::string_view kScaleFieldInitialText = "0.0";

// Radio groups; the first button of each is checked when the window opens, except the reference
// model group, which starts on the Stacey-Kramers model.
inline constexpr std::array<std::string_view, 2> kStartModeGroup = {"rbUniformStart",
                                                                    "rbMixedStart"};
inline constexpr std::array<std::string_view, 2> kReferenceGroup = {"rbSingleStage", "rbTwoStage"};
inline constexpr std::array<std::string_view, 2> kMuModeGroup = {"rbRandomMu", "rbSteppedMu"};
inline constexpr std::array<std::string_view, 2> kMuModeMixGroup = {"rbRandomMuMix",
                                                                    "rbSteppedMuMix"};
inline constexpr std::array<std::string_view, 3> kChangeModeGroup = {
    "rbRandomChange", "rbSteppedChange", "rbInverseSteppedChange"};
std::span<const std::string_view> RadioGroupOf(std::string_view button);

inline constexpr std::string_view kUseMinMax = "cbUseMinMax";
inline constexpr std::string_view kShowSamples = "cbShowSamples";
inline constexpr std::string_view kCalculateModelValues = "sbCalculateModelValues";
inline constexpr std::string_view kGroupStartUniform = "gbStartUniform";
inline constexpr std::string_view kGroupStartMix = "gbStartMix";

inline constexpr std::string_view kMinChangeWarning =
    "Minimum change may not be less than -100.00 %";

}  // namespace vandrel
