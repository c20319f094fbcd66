#include "curve_labels.h"

#include <cmath>

namespace vandrel {

std::vector<CurveLabel> ReferenceAgeLabels(int chart, const ReferenceModel& model, double oldest) {
    std::vector<CurveLabel> labels;
    if (chart != 2 && chart != 3 && chart != 7 && chart != 8 && chart != 10) {
        return labels;
    }
    for (double t = 0; t <= oldest; t += kAgeLabelStep) {
        const PbComposition c = ModelCompositionAt(model, t);
        const double a = c.r64, b = c.r74, d = c.r84;
        double x = 0;
        double y = 0;
        switch (chart) {
            case 2:
                x = a;
                y = b;
                break;
            case 3:
                x = a;
                y = d;
                break;
            case 7:
                x = 1.0 / a;
                y = b / a;
                break;
            case 8:
                x = b / a;
                y = d / a;
                break;
            default:
                x = a;
                y = d / a;
                break;
        }
        // A label lands only where the curve itself can be drawn.
        if (a > 0 && std::isfinite(x) && std::isfinite(y)) {
            labels.push_back({x, y, QStringLiteral("%1 Ma").arg(t, 0, 'f', 0)});
        }
    }
    return labels;
}

}  // namespace vandrel
