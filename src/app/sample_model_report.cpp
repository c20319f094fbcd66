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
    fit["df"] = report.df;
    fit["pValue"] = Number(report.pValue);
    fit["ageCi95"] = Number(report.ageCi95);
    fit["ageSigmaScaled"] = Number(report.ageSigmaScaled);
    fit["ageCi95Scaled"] = Number(report.ageCi95Scaled);
    fit["ageSigmaWithDecay"] = Number(report.ageSigmaWithDecay);
    fit["model3"] = nullptr;
    if (report.model3) {
        const Model3Figures& m3 = *report.model3;
        fit["model3"] = Json{{"age", Number(m3.age)},
                             {"ageSigma", Number(m3.ageSigma)},
                             {"ageCi95", Number(m3.ageCi95)},
                             {"w", Number(m3.fit.w)},
                             {"wSigma", Number(m3.fit.wSigma)}};
    }
    Json ages = Json::array();
    for (const double age : report.growthIntersections) {
        ages.push_back(Number(age));
    }
    fit["growthIntersections"] = ages;
}

// A store written by an older program may hold sample numbers in its 8-bit code page rather
// than in UTF-8; JSON must be UTF-8, so such a number is read as Latin-1 instead of failing the
// whole report.
std::string Utf8Text(const std::string& text) {
    try {
        (void)Json(text).dump();
        return text;
    } catch (const nlohmann::json::type_error&) {
        std::string utf8;
        for (unsigned char c : text) {
            if (c < 0x80) {
                utf8 += static_cast<char>(c);
            } else {
                utf8 += static_cast<char>(0xC0 | (c >> 6));
                utf8 += static_cast<char>(0x80 | (c & 0x3F));
            }
        }
        return utf8;
    }
}

}  // namespace

ModelParameters SampleModelSettingsOnPage(const DefinitionPage& page,
                                          const ModelParameters& fallback) {
    ModelParameters params = fallback;
    params.referenceModel = page.IsChecked("rbSingleStage") ? ReferenceModelChoice::SingleStage
                                                            : ReferenceModelChoice::StaceyKramers;
    for (const ParameterField& field : RegressionFields()) {
        const auto* member = std::get_if<double ModelParameters::*>(&field.value);
        if (member == nullptr) {
            continue;
        }
        try {
            params.** member = ReadLeadingNumber(page.Text(field.name));
        } catch (const std::exception&) {
            // A number beyond a double's range: the value the run would have refused stays out.
        }
    }
    return params;
}

Json SampleModelJson(const SampleModel& model, std::span<const SampleRecord> rows) {
    Json json;
    json["reference"] = ReferenceIdOf(model);
    Json list = Json::array();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const PbModelValues values = i < model.rows.size() ? model.rows[i] : PbModelValues{};
        list.push_back(Json{{"index", i},
                            {"Sample_No", Utf8Text(rows[i].Sample_No)},
                            {"modelAge", Number(values.age)},
                            {"modelMu", Number(values.mu)},
                            {"modelKappa", Number(values.kappa)}});
    }
    json["rows"] = list;
    json["isochron207"] = nullptr;
    if (const auto& iso = model.isochrons.isochron207) {
        Json fit = FitJson(iso->fit);
        fit["age"] = Number(iso->age);
        fit["ageSigma"] = Number(iso->ageSigma);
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
    return json;
}

}  // namespace vandrel
