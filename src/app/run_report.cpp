// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_report.h"

#include "json_text_writer.h"
#include "model/export_entries.h"
#include "plots/chart_catalog.h"

namespace vandrel {
namespace {

// Streams the report of a run through a single JsonTextWriter, with no document built first.
// WriteRunReport owns the text buffer and fixes the order of the sections; the helpers write the
// pieces, and the order of their calls is the order of members in the JSON. Each key must be
// followed by exactly one value, and each Begin by its End, because the writer places commas and
// indents from that state alone. Full pieces leave through `write` while values are added, and the
// remainder goes out at the end. A number that is not finite becomes null, so its member stays in
// place.
void Member(JsonTextWriter& w, std::string_view name, double value) {
    w.Key(name);
    w.Number(value);
}

// Every point has the same members in the same order, whatever its values: a NaN in p.mu2, for
// instance, gives "mu2": null and not a missing member.
void WritePoint(JsonTextWriter& w, const ModelPoint& p) {
    w.BeginObject();
    Member(w, "r64Start", p.r64Start);
    Member(w, "r74Start", p.r74Start);
    Member(w, "r84Start", p.r84Start);
    Member(w, "mu1", p.mu1);
    Member(w, "kappa1", p.kappa1);
    Member(w, "t2Point", p.t2Point);
    Member(w, "r64T2", p.r64T2);
    Member(w, "r74T2", p.r74T2);
    Member(w, "r84T2", p.r84T2);
    Member(w, "muPlotT2", p.muPlotT2);
    Member(w, "mu2", p.mu2);
    Member(w, "kappa2", p.kappa2);
    Member(w, "pctMu", p.pctMu);
    Member(w, "pctKappa", p.pctKappa);
    Member(w, "r64Now", p.r64Now);
    Member(w, "r74Now", p.r74Now);
    Member(w, "r84Now", p.r84Now);
    Member(w, "muPlotNow", p.muPlotNow);
    Member(w, "muSource", p.muSource);
    w.EndObject();
}

// The view points at the parameter c, which is enough because String copies the text into the
// buffer before it returns. The length of 1 is explicit, so a zero character is written as an
// escape and not as an empty string. A byte from 0x80 up is not UTF-8 on its own and makes String
// throw.
void CharMember(JsonTextWriter& w, std::string_view name, char c) {
    w.Key(name);
    w.String(std::string_view(&c, 1));
}

void WriteEntry(JsonTextWriter& w, const ResultExportEntry& e) {
    w.BeginObject();
    w.Key("name");
    w.String(EntryName(e));
    Member(w, "mu1", e.mu1);
    Member(w, "mu2", e.mu2);
    Member(w, "x", e.x);
    Member(w, "xAux", e.xAux);
    Member(w, "xWeightPct", e.xWeightPct);
    Member(w, "y", e.y);
    Member(w, "yAux", e.yAux);
    Member(w, "yWeightPct", e.yWeightPct);
    Member(w, "errorCorrelation", e.errorCorrelation);
    CharMember(w, "dataType", e.dataType);
    CharMember(w, "errorType", e.errorType);
    CharMember(w, "flag1", e.flag1);
    CharMember(w, "flag2", e.flag2);
    Member(w, "z", e.z);
    Member(w, "zAux", e.zAux);
    Member(w, "zWeightPct", e.zWeightPct);
    w.EndObject();
}

// A reader tells the two forms apart by their members: an automatic axis has "auto" and no limits,
// a fixed one has "min" and "max" and no "auto".
void WriteAxis(JsonTextWriter& w, std::string_view name, const RecordedAxis& axis) {
    w.Key(name);
    w.BeginObject();
    if (axis.automatic) {
        w.Key("auto");
        w.Bool(true);
    } else {
        Member(w, "min", axis.min);
        Member(w, "max", axis.max);
    }
    w.EndObject();
}

// Widening a float shows its exact value in double precision: a maximum held as 0.1f is printed as
// 0.10000000149011612, not as 0.1.
void WriteRun(JsonTextWriter& w, const ModelRun& r) {
    w.BeginObject();
    Member(w, "timeStep", r.timeStep);
    // The maxima are 32-bit floats in the run; widened here without changing their value.
    Member(w, "maxR64", static_cast<double>(r.maxR64));
    Member(w, "maxR74", static_cast<double>(r.maxR74));
    Member(w, "maxR84", static_cast<double>(r.maxR84));
    Member(w, "maxMu", static_cast<double>(r.maxMu));
    Member(w, "maxKappa", static_cast<double>(r.maxKappa));
    Member(w, "maxMuSource", static_cast<double>(r.maxMuSource));
    Member(w, "mu1Avg", r.mu1Avg);
    Member(w, "mu2Avg", r.mu2Avg);
    Member(w, "kappa1Avg", r.kappa1Avg);
    Member(w, "kappa2Avg", r.kappa2Avg);
    Member(w, "anchorR64", r.anchorR64);
    Member(w, "anchorR74", r.anchorR74);
    Member(w, "avgNowR64", r.avgNowR64);
    Member(w, "avgNowR74", r.avgNowR74);
    Member(w, "isoStep", r.isoStep);
    Member(w, "primarySlope", r.primarySlope);
    Member(w, "primaryIntercept", r.primaryIntercept);
    Member(w, "secondarySlope", r.secondarySlope);
    Member(w, "secondaryIntercept", r.secondaryIntercept);
    w.EndObject();
}

// The definition gives the number, the caption and the order and titles of the series; the
// recording gives visibility, points and axes. A series is listed even when it has no points, with
// an empty array.
void WriteChart(JsonTextWriter& w, const ChartDef& def, const RecordedChart& chart) {
    w.BeginObject();
    w.Key("chart");
    w.Integer(def.number);
    w.Key("caption");
    w.String(def.caption);
    w.Key("visible");
    w.Bool(chart.visible);
    w.Key("series");
    w.BeginArray();
    for (const SeriesDef& s : def.series) {
        w.BeginObject();
        w.Key("index");
        w.Integer(s.index);
        w.Key("title");
        w.String(s.title);
        w.Key("points");
        w.BeginArray();
        // Points are looked up by the series' own index, not by its position in def.series, so
        // reordering the definitions does not mix up the data.
        for (const auto& [x, y] : chart.series.at(s.index)) {
            // A point is a bare pair [x, y]. A coordinate that is not finite becomes null, so the
            // pair keeps two elements.
            w.BeginArray();
            w.Number(x);
            w.Number(y);
            w.EndArray();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
    w.Key("axes");
    w.BeginObject();
    WriteAxis(w, "x", chart.x);
    WriteAxis(w, "y", chart.y);
    w.EndObject();
    w.EndObject();
}

// Writes only the array, so the caller must have written the key. No texts give [].
void WriteStrings(JsonTextWriter& w, const std::vector<std::string>& texts) {
    w.BeginArray();
    for (const std::string& text : texts) {
        w.String(text);
    }
    w.EndArray();
}

}  // namespace

// sampleModel and curves may be empty functions and fit may be null, but `write` must be callable:
// it is called at the end without a test.
void WriteRunReport(const ModelController& model, const RecordingSink& charts,
                    const RecordingFeedback& feedback, const MemoryDefinitionPage& page,
                    const MemberWriter& sampleModel, const MemberWriter& curves,
                    const nlohmann::ordered_json* fit,
                    const std::function<void(std::string_view)>& write) {
    // The writer keeps a reference to this string, so it must outlive w. Between flushes it holds
    // just the text not yet handed on.
    std::string text;
    JsonTextWriter w(text, write);
    w.BeginObject();
    w.Key("runTitle");
    w.String(model.runTitle);
    w.Key("headerNumber");
    w.Integer(model.headerNumber);
    w.Key("points");
    w.BeginArray();
    for (const ModelPoint& p : model.run.points) {
        WritePoint(w, p);
    }
    w.EndArray();
    w.Key("run");
    WriteRun(w, model.run);
    w.Key("export");
    w.BeginObject();
    w.Key("count");
    w.Integer(model.exportTable.count);
    w.Key("entries");
    w.BeginArray();
    // The table's count sets the limit, not the size of its entries; what lies beyond the count is
    // not reported.
    for (int k = 0; k < model.exportTable.count; ++k) {
        WriteEntry(w, model.exportTable.entries[static_cast<std::size_t>(k)]);
    }
    w.EndArray();
    w.EndObject();
    w.Key("charts");
    w.BeginArray();
    for (const ChartDef& def : Charts()) {
        WriteChart(w, def, charts.Chart(def.number));
    }
    w.EndArray();
    w.Key("status");
    WriteStrings(w, feedback.status);
    w.Key("progressSteps");
    w.Integer(feedback.steps);
    w.Key("warnings");
    WriteStrings(w, page.Warnings());
    w.Key("page");
    w.BeginObject();
    for (const auto& [name, value] : page.Texts()) {
        w.Key(name);
        w.String(value);
    }
    w.EndObject();
    // The key is written only when there is a function to supply its value. That function must
    // write one complete value: if it wrote none, the writer would still be waiting after the key
    // and would put no comma before the next member.
    if (sampleModel) {
        w.Key("sampleModel");
        sampleModel(w);
    }
    if (curves) {
        w.Key("curves");
        curves(w);
    }
    if (fit != nullptr) {
        w.Key("fit");
        w.Value(*fit);
    }
    w.EndObject();
    // Added to the buffer directly, since the line break is no JSON value. It has to come after
    // the outermost EndObject.
    text += '\n';
    // The writer flushes only before a value, so the closing brackets are always still in the
    // buffer here. A report below the flush size of 64 KiB reaches `write` in this one call.
    write(text);
}

}  // namespace vandrel
