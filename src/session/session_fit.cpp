// SPDX-License-Identifier: GPL-3.0-or-later
#include "session_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "model/model_fit_types.h"
#include "session_file.h"

namespace vandrel {
namespace {

using Json = nlohmann::ordered_json;
using ReadJson = nlohmann::json;

// OptionalNumber reads the null back as an empty optional, but FiniteNumber refuses it. A member
// the reader insists on must therefore be finite before it gets here, which CanKeepFit checks for
// the parameter values and -2 log L.
Json Number(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return nullptr;
    }
    return *value;
}

// Returns a reference into the parsed document, not a copy, so it is valid only as long as that
// document. Only a missing member is refused here; a member holding null passes and is left to the
// caller's type check.
const ReadJson& Member(const ReadJson& object, const char* name, const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end()) {
        throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages", "%1 has no \"%2\""),
                        {where, name});
    }
    return *it;
}

// Integers count as numbers, so 3 reads as 3.0. The type test has to come first, because
// get<double>() on a string or null would throw the JSON library's own exception instead of a
// BrokenFit.
double FiniteNumber(const ReadJson& json, const std::string& where) {
    if (!json.is_number() || !std::isfinite(json.get<double>())) {
        throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages", "%1 is not a finite number"),
                        {where});
    }
    return json.get<double>();
}

// A number the fit may lack: null, or absent.
std::optional<double> OptionalNumber(const ReadJson& object, const char* name,
                                     const std::string& where) {
    const auto it = object.find(name);
    if (it == object.end() || it->is_null()) {
        return std::nullopt;
    }
    // Only null and absence mean "no value": a member that is there with another type, such as the
    // text "1.5", is refused rather than dropped.
    return FiniteNumber(*it, where + ": " + name);
}

bool Flag(const ReadJson& json, const std::string& where) {
    if (!json.is_boolean()) {
        throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages", "%1 is not true or false"),
                        {where});
    }
    return json.get<bool>();
}

// Hands its argument back, as List does, so that a check can be wrapped around a Member call in
// one expression.
const ReadJson& Object(const ReadJson& json, const std::string& where) {
    if (!json.is_object()) {
        throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages", "%1 is not an object"), {where});
    }
    return json;
}

const ReadJson& List(const ReadJson& json, const std::string& where) {
    if (!json.is_array()) {
        throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages", "%1 is not a list"), {where});
    }
    return json;
}

bool IsPageField(std::string_view name) {
    const std::vector<std::string_view> names = SessionFieldNames();
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::vector<FitSummary::Parameter> ParametersFromJson(const ReadJson& json) {
    Object(json, "\"parameters\"");
    // The lookups below notice a name that is missing but not one too many; a surplus member is
    // caught by this count.
    if (json.size() != kFitParamCount) {
        throw BrokenFit(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "\"parameters\" does not hold the %1 parameters of the model"),
            {std::to_string(kFitParamCount)});
    }
    std::vector<FitSummary::Parameter> out;
    // The result follows the order of kFitParamNames, whatever the order in the file.
    for (std::string_view name : kFitParamNames) {
        const std::string where = "the parameter " + std::string(name);
        const ReadJson& p =
            Object(Member(json, std::string(name).c_str(), "\"parameters\""), where);
        FitSummary::Parameter parameter;
        parameter.name = std::string(name);
        parameter.value = FiniteNumber(Member(p, "value", where), where + ": value");
        parameter.low = OptionalNumber(p, "low", where);
        parameter.high = OptionalNumber(p, "high", where);
        parameter.free = Flag(Member(p, "free", where), where + ": free");
        // Both ends or neither: a low of 1 with a null high is refused, as is low 2 with high 1,
        // while low 2 with high 2 passes.
        if (parameter.low.has_value() != parameter.high.has_value() ||
            (parameter.low && !(*parameter.low <= *parameter.high))) {
            throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "%1: its interval is not a low and a high end"),
                            {where});
        }
        out.push_back(parameter);
    }
    return out;
}

std::vector<FitSummary::Sample> SamplesFromJson(const ReadJson& json, std::size_t sampleCount) {
    List(json, "\"samples\"");
    std::vector<FitSummary::Sample> out;
    for (std::size_t i = 0; i < json.size(); ++i) {
        // Messages count samples from 1, by their place in this list; the index member counts
        // table rows from 0.
        const std::string where = "fitted sample " + std::to_string(i + 1);
        const ReadJson& s = Object(json[i], where);
        const ReadJson& index = Member(s, "index", where);
        // Rows of the session's table, each once, in the table's order.
        if (!index.is_number_unsigned() || index.get<std::uint64_t>() >= sampleCount ||
            (!out.empty() &&
             index.get<std::uint64_t>() <= static_cast<std::uint64_t>(out.back().index))) {
            throw BrokenFit(
                VANDREL_TRANSLATABLE("vandrel::Messages",
                                     "%1: its index is not a later row of the sample table"),
                {where});
        }
        FitSummary::Sample sample;
        sample.index = static_cast<int>(index.get<std::uint64_t>());
        sample.mu1 = OptionalNumber(s, "mu1", where);
        sample.mu2 = OptionalNumber(s, "mu2", where);
        sample.pctMu = OptionalNumber(s, "pctMu", where);
        sample.kappa2 = OptionalNumber(s, "kappa2", where);
        sample.distance = OptionalNumber(s, "distance", where);
        sample.outlier = Flag(Member(s, "outlier", where), where + ": outlier");
        out.push_back(sample);
    }
    return out;
}

}  // namespace

// Applies the same index rule as SamplesFromJson, and the two must change together. Starting at -1
// lets row 0 pass and stops a negative index before the cast to std::size_t could turn it into a
// huge number. A fit without samples passes this loop.
bool CanKeepFit(const FitSummary& fit, std::size_t sampleCount) {
    int previous = -1;
    for (const FitSummary::Sample& s : fit.samples) {
        if (s.index <= previous || static_cast<std::size_t>(s.index) >= sampleCount) {
            return false;
        }
        previous = s.index;
    }
    return std::isfinite(fit.minus2LogL) &&
           std::all_of(fit.parameters.begin(), fit.parameters.end(),
                       [](const FitSummary::Parameter& p) { return std::isfinite(p.value); });
}

Json FitSummaryJson(const FitSummary& fit) {
    // Made an object explicitly, like pageValues and the samples array below: a default Json is
    // null, and an empty fit part would then be written as null, which Object and List refuse.
    Json parameters = Json::object();
    for (const FitSummary::Parameter& p : fit.parameters) {
        // The library turns a braced list into an object only when each entry is a pair that
        // starts with a string; any other entry would make the whole an array.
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

// Fills a local fit and throws at the first member that fails, so the caller never gets a partly
// read one. Members it does not know at this level are ignored.
FitSummary SessionFitFromJson(const ReadJson& json, std::size_t sampleCount) {
    Object(json, "\"fit\"");
    FitSummary fit;
    fit.parameters = ParametersFromJson(
        Member(json, "parameters", VANDREL_TRANSLATABLE("vandrel::Messages", "the fit")));
    const ReadJson& pageValues =
        Object(Member(json, "pageValues", VANDREL_TRANSLATABLE("vandrel::Messages", "the fit")),
               "\"pageValues\"");
    // ReadJson keeps its members sorted by key, unlike the ordered Json of the writer, so the
    // order in the file is lost here.
    for (const auto& [name, text] : pageValues.items()) {
        // Field contents are kept as typed text, so a bare number such as 12 is refused where "12"
        // passes.
        if (!IsPageField(name) || !text.is_string()) {
            throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages",
                                                 "the page value %1 is unknown or not a text"),
                            {name});
        }
        fit.pageValues.emplace_back(name, text.get<std::string>());
    }
    fit.samples = SamplesFromJson(
        Member(json, "samples", VANDREL_TRANSLATABLE("vandrel::Messages", "the fit")), sampleCount);
    fit.minus2LogL = FiniteNumber(
        Member(json, "minus2LogL", VANDREL_TRANSLATABLE("vandrel::Messages", "the fit")),
        "-2 log L");
    // The list must be present even when there are no warnings; an empty one is fine. List returns
    // a reference into json, so the range stays valid throughout the loop.
    for (const ReadJson& warning :
         List(Member(json, "warnings", VANDREL_TRANSLATABLE("vandrel::Messages", "the fit")),
              "\"warnings\"")) {
        if (!warning.is_string()) {
            throw BrokenFit(VANDREL_TRANSLATABLE("vandrel::Messages", "a warning is not a text"));
        }
        fit.warnings.push_back(warning.get<std::string>());
    }
    return fit;
}

}  // namespace vandrel
