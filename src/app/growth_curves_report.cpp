// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_curves_report.h"

#include "model/growth_curves.h"

namespace vandrel {

// Streams the array into the writer, models and points in the order they come, without building a
// tree first. Each Begin must meet its End and each key be followed by its value; an empty span
// still writes a whole, empty array.
void WriteGrowthCurvesJson(JsonTextWriter& w, std::span<const GrowthModel> models) {
    w.BeginArray();
    for (const GrowthModel& model : models) {
        w.BeginObject();
        w.Key("id");
        w.String(model.id);
        w.Key("name");
        w.String(model.name);
        w.Key("points");
        w.BeginArray();
        for (const GrowthCurveAge& p : GrowthCurvePoints(model)) {
            w.BeginObject();
            w.Key("age");
            w.Number(p.age);
            w.Key("r64");
            w.Number(p.pb.r64);
            w.Key("r74");
            w.Number(p.pb.r74);
            w.Key("r84");
            w.Number(p.pb.r84);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndArray();
}

}  // namespace vandrel
