// SPDX-License-Identifier: GPL-3.0-or-later
#include "page_fields.h"

#include <algorithm>

namespace vandrel {
namespace {

using P = ModelParameters;

constexpr std::string_view kTime = " ###0.0";
constexpr std::string_view kRatio = "  ##0.000";
constexpr std::string_view kRange = "  ##0.00";
constexpr std::string_view kCount = "   #0";
constexpr std::string_view kPercent = "####0.00";
constexpr std::string_view kCorrelation = "    0.000";

// The declared size must match the rows: a larger one would leave value-initialised entries with
// empty names at the end, a smaller one does not compile.
const std::array<ParameterField, 9> kUniform = {{
    {kFieldT1, kTime, &P::t1},
    {kFieldR64_0, kRatio, &P::r64_0},
    {kFieldR74_0, kRatio, &P::r74_0},
    {kFieldR84_0, kRatio, &P::r84_0},
    {"eFromMu", kRange, &P::fromMu},
    {"eToMu", kRange, &P::toMu},
    {kFieldNPoints, kCount, &P::nPoints},
    {"eFromK", kRange, &P::fromK},
    {"eToK", kRange, &P::toK},
}};

// Six rows (T1, both mu limits, both K limits and the count of points) point to the same
// ModelParameters members as the uniform table. The two sets of controls therefore share one
// stored value each, and whichever is read last into a ModelParameters wins.
const std::array<ParameterField, 12> kMixed = {{
    {"eT1Mix", kTime, &P::t1},
    {"eR64_0s1", kRatio, &P::r64_0s1},
    {"eR74_0s1", kRatio, &P::r74_0s1},
    {"eR84_0s1", kRatio, &P::r84_0s1},
    {"eR64_0s2", kRatio, &P::r64_0s2},
    {"eR74_0s2", kRatio, &P::r74_0s2},
    {"eR84_0s2", kRatio, &P::r84_0s2},
    {"eFromMuMix", kRange, &P::fromMu},
    {"eToMuMix", kRange, &P::toMu},
    {kFieldNPointsMix, kCount, &P::nPoints},
    {"eFromKMix", kRange, &P::fromK},
    {"eToKMix", kRange, &P::toK},
}};

// None of these five names is in kOutOfDate, so IsOutOfDateField is false for them.
const std::array<ParameterField, 5> kRegression = {{
    {"eWeight6", kRatio, &P::weight6},
    {"eWeight7", kRatio, &P::weight7},
    {"eWeight8", kRatio, &P::weight8},
    {"eR_Coeff", kCorrelation, &P::rCoeff},
    {"eR_Coeff8", kCorrelation, &P::rCoeff8},
}};

const std::array<ParameterField, 2> kChangeAge = {{
    {"eT2", kTime, &P::t2},
    {"eTSigma", kTime, &P::tSigma},
}};

const std::array<ParameterField, 4> kChangePercent = {{
    {kFieldDelMuLo, kPercent, &P::delMuLo},
    {"eDelMuHi", kPercent, &P::delMuHi},
    {kFieldDelKLo, kPercent, &P::delKLo},
    {"eDelKHi", kPercent, &P::delKHi},
}};

// The size is the sum 9 + 12 + 5 + 2 + 4 = 32. std::copy does not check the room left, so a row
// added to any table needs this number raised as well. The definition stays below the tables it
// copies, since initialisation within a file follows the order of definition.
const std::array<ParameterField, 32> kAll = [] {
    std::array<ParameterField, 32> all{};
    auto out = all.begin();
    out = std::copy(kUniform.begin(), kUniform.end(), out);
    out = std::copy(kMixed.begin(), kMixed.end(), out);
    out = std::copy(kRegression.begin(), kRegression.end(), out);
    out = std::copy(kChangeAge.begin(), kChangeAge.end(), out);
    std::copy(kChangePercent.begin(), kChangePercent.end(), out);
    return all;
}();

// These are the names of kAll without the five regression fields, 32 - 5 = 27, spelled out again.
// A control renamed or added above must be changed here too, because nothing ties the two lists
// together.
constexpr std::array<std::string_view, 27> kOutOfDate = {
    "eT1",     "eR64_0",     "eR74_0",   "eR84_0",    "eFromMu",  "eToMu",       "eFromK",
    "eToK",    "eNPoints",   "eT2",      "eTSigma",   "eDelMuLo", "eDelMuHi",    "eDelKLo",
    "eDelKHi", "eR64_0s1",   "eR74_0s1", "eR84_0s1",  "eR64_0s2", "eR74_0s2",    "eR84_0s2",
    "eT1Mix",  "eFromMuMix", "eToMuMix", "eFromKMix", "eToKMix",  "eNPointsMix",
};

}  // namespace

std::span<const ParameterField> UniformStartFields() {
    return kUniform;
}
std::span<const ParameterField> MixedStartFields() {
    return kMixed;
}
std::span<const ParameterField> RegressionFields() {
    return kRegression;
}
std::span<const ParameterField> ChangeAgeFields() {
    return kChangeAge;
}
std::span<const ParameterField> ChangePercentFields() {
    return kChangePercent;
}
std::span<const ParameterField> AllParameterFields() {
    return kAll;
}

std::span<const std::string_view> OutOfDateFields() {
    return kOutOfDate;
}

// The comparison is exact, including case, so "et1" is not found.
bool IsOutOfDateField(std::string_view name) {
    return std::find(kOutOfDate.begin(), kOutOfDate.end(), name) != kOutOfDate.end();
}

// The span returned refers to one of the header's constant arrays, not to the temporary list
// looped over here, so it stays valid after the call.
std::span<const std::string_view> RadioGroupOf(std::string_view button) {
    for (std::span<const std::string_view> group :
         {std::span<const std::string_view>(kStartModeGroup),
          std::span<const std::string_view>(kReferenceGroup),
          std::span<const std::string_view>(kMuModeGroup),
          std::span<const std::string_view>(kMuModeMixGroup),
          std::span<const std::string_view>(kChangeModeGroup)}) {
        if (std::find(group.begin(), group.end(), button) != group.end()) {
            return group;
        }
    }
    // A name in no group, such as the check box kUseMinMax, gives an empty span.
    return {};
}

}  // namespace vandrel
