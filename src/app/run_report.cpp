#include "run_report.h"

#include "plots/chart_catalog.h"

namespace vandrel {
namespace {

using Json = nlohmann::ordered_json;

std::string Char(char c) {
    return std::string(1, c);
}

Json PointJson(const ModelPoint& p) {
    return Json{{"r64Start", p.r64Start}, {"r74Start", p.r74Start}, {"r84Start", p.r84Start},
                {"mu1", p.mu1},           {"kappa1", p.kappa1},     {"t2Point", p.t2Point},
                {"r64T2", p.r64T2},       {"r74T2", p.r74T2},       {"r84T2", p.r84T2},
                {"muPlotT2", p.muPlotT2}, {"mu2", p.mu2},           {"kappa2", p.kappa2},
                {"pctMu", p.pctMu},       {"pctKappa", p.pctKappa}, {"r64Now", p.r64Now},
                {"r74Now", p.r74Now},     {"r84Now", p.r84Now},     {"muPlotNow", p.muPlotNow},
                {"muSource", p.muSource}};
}

Json EntryJson(const ResultExportEntry& e) {
    return Json{{"name", e.name},
                {"mu1", e.mu1},
                {"mu2", e.mu2},
                {"x", e.x},
                {"xAux", e.xAux},
                {"xWeightPct", e.xWeightPct},
                {"y", e.y},
                {"yAux", e.yAux},
                {"yWeightPct", e.yWeightPct},
                {"errorCorrelation", e.errorCorrelation},
                {"dataType", Char(e.dataType)},
                {"errorType", Char(e.errorType)},
                {"flag1", Char(e.flag1)},
                {"flag2", Char(e.flag2)},
                {"z", e.z},
                {"zAux", e.zAux},
                {"zWeightPct", e.zWeightPct}};
}

Json AxisJson(const RecordedAxis& axis) {
    if (axis.automatic) {
        return Json{{"auto", true}};
    }
    return Json{{"min", axis.min}, {"max", axis.max}};
}

Json RunJson(const ModelRun& r) {
    // The maxima are 32-bit floats in the run; widened here without changing their value.
    return Json{{"timeStep", r.timeStep},
                {"maxR64", static_cast<double>(r.maxR64)},
                {"maxR74", static_cast<double>(r.maxR74)},
                {"maxR84", static_cast<double>(r.maxR84)},
                {"maxMu", static_cast<double>(r.maxMu)},
                {"maxKappa", static_cast<double>(r.maxKappa)},
                {"maxMuSource", static_cast<double>(r.maxMuSource)},
                {"mu1Avg", r.mu1Avg},
                {"mu2Avg", r.mu2Avg},
                {"kappa1Avg", r.kappa1Avg},
                {"kappa2Avg", r.kappa2Avg},
                {"anchorR64", r.anchorR64},
                {"anchorR74", r.anchorR74},
                {"avgNowR64", r.avgNowR64},
                {"avgNowR74", r.avgNowR74},
                {"isoStep", r.isoStep},
                {"primarySlope", r.primarySlope},
                {"primaryIntercept", r.primaryIntercept},
                {"secondarySlope", r.secondarySlope},
                {"secondaryIntercept", r.secondaryIntercept}};
}

}  // namespace

Json MakeRunReport(const ModelController& model, const RecordingSink& charts,
                   const RecordingFeedback& feedback, const MemoryDefinitionPage& page) {
    Json report;
    report["runTitle"] = model.runTitle;
    report["headerNumber"] = model.headerNumber;
    Json points = Json::array();
    for (const ModelPoint& p : model.run.points) {
        points.push_back(PointJson(p));
    }
    report["points"] = points;
    report["run"] = RunJson(model.run);
    Json entries = Json::array();
    for (int k = 0; k < model.exportTable.count; ++k) {
        entries.push_back(EntryJson(model.exportTable.entries[static_cast<std::size_t>(k)]));
    }
    report["export"] = Json{{"count", model.exportTable.count}, {"entries", entries}};
    Json chartList = Json::array();
    for (const ChartDef& def : Charts()) {
        const RecordedChart& chart = charts.Chart(def.number);
        Json series = Json::array();
        for (const SeriesDef& s : def.series) {
            Json pts = Json::array();
            for (const auto& [x, y] : chart.series.at(s.index)) {
                pts.push_back(Json::array({x, y}));
            }
            series.push_back(Json{{"index", s.index}, {"title", s.title}, {"points", pts}});
        }
        chartList.push_back(
            Json{{"chart", def.number},
                 {"caption", def.caption},
                 {"visible", chart.visible},
                 {"series", series},
                 {"axes", Json{{"x", AxisJson(chart.x)}, {"y", AxisJson(chart.y)}}}});
    }
    report["charts"] = chartList;
    report["status"] = feedback.status;
    report["progressSteps"] = feedback.steps;
    report["warnings"] = page.Warnings();
    Json fields = Json::object();
    for (const auto& [name, text] : page.Texts()) {
        fields[name] = text;
    }
    report["page"] = fields;
    return report;
}

}  // namespace vandrel
