// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_model_report.h"

#include <cmath>
#include <exception>
#include <variant>

#include "model/number_text.h"
#include "model/page_fields.h"

namespace vandrel {
namespace {

using Json = nlohmann::ordered_json;

// An absent value and one that is not finite both become null, so the member is present either
// way.
Json Number(const std::optional<double>& value) {
    if (!value || !std::isfinite(*value)) {
        return nullptr;
    }
    return *value;
}

Json FitJson(const YorkFit& fit) {
    return Json{{"n", fit.n},
                {"slope", Number(fit.slope)},
                {"slopeSigma", Number(fit.slopeSigma)},
                {"intercept", Number(fit.intercept)},
                {"interceptSigma", Number(fit.interceptSigma)},
                {"mswd", Number(fit.mswd)}};
}

// The figures of the isochron report after the fields the 207 isochron always had.
void AddReport207(Json& fit, const Isochron207Report& report) {
    // An ordered_json keeps members in the order they were first assigned, so these lines also set
    // the layout of the report.
    fit["df"] = report.df;
    fit["pValue"] = Number(report.pValue);
    fit["ageCi95"] = Number(report.ageCi95);
    fit["ageSigmaScaled"] = Number(report.ageSigmaScaled);
    fit["ageCi95Scaled"] = Number(report.ageCi95Scaled);
    fit["ageSigmaWithDecay"] = Number(report.ageSigmaWithDecay);
    // Set first so that "model3" exists without a model 3 fit too; the assignment below replaces
    // the value and keeps its place.
    fit["model3"] = nullptr;
    if (report.model3) {
        const Model3Figures& m3 = *report.model3;
        fit["model3"] = Json{{"age", Number(m3.age)},
                             {"ageSigma", Number(m3.ageSigma)},
                             {"ageCi95", Number(m3.ageCi95)},
                             {"w", Number(m3.fit.w)},
                             {"wSigma", Number(m3.fit.wSigma)}};
    }
    // Created as an array explicitly: with no intersections the member is then [] and not null.
    Json ages = Json::array();
    for (const double age : report.growthIntersections) {
        ages.push_back(Number(age));
    }
    fit["growthIntersections"] = ages;
}

// Whether the bytes are UTF-8 as JSON needs it: no stray continuation byte, no overlong form,
// no surrogate, nothing beyond U+10FFFF.
bool IsUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        unsigned min = 0;
        unsigned code = 0;
        if (lead < 0x80) {
            ++i;
            // ASCII needs no further bytes. Each longer form below sets how many bytes follow, the
            // smallest code point that needs this length, and the payload bits of the lead byte.
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            min = 0x80;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            min = 0x800;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            min = 0x10000;
            code = lead & 0x07u;
        } else {
            return false;
        }
        // The lead byte and its continuation bytes must fit in what is left: a lead of 0xE2 with 2
        // bytes remaining needs 3 and is refused. As i is below the size, the subtraction cannot
        // wrap.
        if (extra >= text.size() - i) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: C3 A9 starts with code 3 and ends as (3 << 6)
            // | 0x29 = 0xE9.
            code = (code << 6) | (next & 0x3Fu);
        }
        // The lead byte alone cannot rule these out: E0 80 80 decodes to 0, below its minimum of
        // 0x800; ED A0 80 gives the surrogate 0xD800; F4 90 80 80 gives 0x110000.
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// A store written by an older program may hold sample numbers in its 8-bit code page rather
// than in UTF-8; JSON must be UTF-8, so such a number is read as Latin-1 instead of failing the
// whole report.
std::string Utf8Text(const std::string& text) {
    // Valid UTF-8 must return here, or its multi-byte characters would be encoded a second time.
    if (IsUtf8(text)) {
        return text;
    }
    std::string utf8;
    // Read as unsigned, so that bytes from 0x80 up compare and shift as 128 to 255 where char is
    // signed.
    for (unsigned char c : text) {
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else {
            // Latin-1 bytes equal their code points, so two bytes suffice: 0xE9 becomes 0xC0 | 3 =
            // C3, then 0x80 | 0x29 = A9.
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// The streamed counterpart of Number: same rule for null, but written straight to the writer.
void NumberMember(JsonTextWriter& w, std::string_view name, const std::optional<double>& value) {
    w.Key(name);
    if (value && std::isfinite(*value)) {
        w.Number(*value);
    } else {
        w.Null();
    }
}

}  // namespace

ModelParameters SampleModelSettingsOnPage(const DefinitionPage& page,
                                          const ModelParameters& fallback) {
    // Starting from the fallback means that a field skipped or unreadable below keeps the
    // fallback's value.
    ModelParameters params = fallback;
    params.referenceModel = page.IsChecked("rbSingleStage") ? ReferenceModelChoice::SingleStage
                                                            : ReferenceModelChoice::StaceyKramers;
    for (const ParameterField& field : RegressionFields()) {
        // Fields whose value is not a plain double member give null here and are passed over.
        const auto* member = std::get_if<double ModelParameters::*>(&field.value);
        if (member == nullptr) {
            continue;
        }
        try {
            // `member` points to a pointer to member, hence the two stars: one to reach it, one to
            // apply it to params. If reading throws, the assignment does not happen.
            params.** member = ReadLeadingNumber(page.Text(field.name));
        } catch (const std::exception&) {
            // A number beyond a double's range: the value the run would have refused stays out.
        }
    }
    return params;
}

// Writes one complete object as the writer's next value, so it can follow a key.
void WriteSampleModelJson(JsonTextWriter& w, const SampleModel& model,
                          std::span<const SampleRecord> rows) {
    w.BeginObject();
    w.Key("reference");
    w.String(ReferenceIdOf(model));
    w.Key("rows");
    w.BeginArray();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The model may have fewer rows than there are samples; the rest take default values, so
        // each sample still has its entry and "index" matches its position in `rows`, from 0.
        const PbModelValues values = i < model.rows.size() ? model.rows[i] : PbModelValues{};
        w.BeginObject();
        w.Key("index");
        w.Integer(static_cast<long long>(i));
        w.Key("Sample_No");
        w.String(Utf8Text(rows[i].Sample_No));
        NumberMember(w, "modelAge", values.age);
        NumberMember(w, "modelMu", values.mu);
        NumberMember(w, "modelKappa", values.kappa);
        w.EndObject();
    }
    w.EndArray();
    // The two isochrons are a few figures each: small trees, written at this depth.
    Json json;
    // Null stands for an isochron that was not obtained, so both names appear in every report.
    json["isochron207"] = nullptr;
    if (const auto& iso = model.isochrons.isochron207) {
        Json fit = FitJson(iso->fit);
        fit["age"] = Number(iso->age);
        fit["ageSigma"] = Number(iso->ageSigma);
        // Without a report the isochron has just the fit, the age and its sigma; the further
        // members are left out, not set to null.
        if (model.report207) {
            AddReport207(fit, *model.report207);
        }
        json["isochron207"] = fit;
    }
    json["isochron208"] = nullptr;
    if (const auto& iso = model.isochrons.isochron208) {
        Json fit = FitJson(iso->fit);
        fit["kappa"] = Number(iso->kappa);
        if (model.report208) {
            fit["df"] = model.report208->df;
            fit["pValue"] = Number(model.report208->pValue);
            fit["kappaSigma"] = Number(model.report208->kappaSigma);
        }
        json["isochron208"] = fit;
    }
    for (const char* name : {"isochron207", "isochron208"}) {
        w.Key(name);
        // Value indents the tree to the writer's current depth, so it lines up with the streamed
        // members around it.
        w.Value(json[name]);
    }
    w.EndObject();
}

}  // namespace vandrel
