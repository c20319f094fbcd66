// SPDX-License-Identifier: GPL-3.0-or-later
#include "growth_curves.h"

#include <cmath>
#include <cstdio>

namespace vandrel {
namespace {

// Six significant digits: the parameters as published, and a start composition computed back
// (Albarède-Juteau) to the digits the papers give.
std::string Number(double value) {
    // The longest finite result, such as -1.23457e-308, takes 13 characters and a terminator, so
    // 32 bytes hold any value.
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

// Shows a parameter that changes linearly with age as its value today and its rate per year:
// 10.7505 and 5.0e-11 become "10.7505 (1 - 5e-11 t)", with t in years.
std::string Declining(double value, double eps) {
    if (eps == 0.0) {
        return Number(value);
    }
    return Number(value) + " (1 - " + Number(eps) + " t)";
}

// Columns are counted in characters, not bytes: a name may hold "è".
std::size_t Characters(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx; skipping them
        // counts the two bytes of "è" once.
        n += (c & 0xC0) != 0x80 ? 1 : 0;
    }
    return n;
}

// Each width must be at least the character count of its cell: the subtraction below is unsigned
// and would wrap around to a huge padding.
std::string Row(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) {
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        line += cells[i];
        // The last column is not padded, so no line ends in filler spaces.
        if (i + 1 < cells.size()) {
            line.append(widths[i] + 2 - Characters(cells[i]), ' ');
        }
    }
    return line + "\n";
}

}  // namespace

std::vector<GrowthCurveAge> GrowthCurvePoints(const GrowthModel& model, double stepMa) {
    // The model must have at least one stage, with the oldest in front.
    const double start = model.stages.front().start;
    std::vector<GrowthCurveAge> points{{start, CompositionAt(model, start)}};
    // The largest multiple strictly below the start, so that the start is not repeated: 4509 with
    // a step of 10 begins at k = 450, and 4500 at k = 449. stepMa has to be above 0 for the
    // countdown to end.
    for (double k = std::ceil(start / stepMa) - 1; k >= 0; --k) {
        // Multiplying afresh rather than subtracting the step keeps rounding from adding up, and
        // the last age is exactly 0.
        const double age = k * stepMa;
        points.push_back({age, CompositionAt(model, age)});
    }
    return points;
}

std::string ReferenceListText() {
    std::vector<std::vector<std::string>> rows{{"id", "name", "T0 (Ma)", "206Pb/204Pb",
                                                "207Pb/204Pb", "208Pb/204Pb", "mu", "omega",
                                                "238U/235U"}};
    for (const GrowthModel& model : BuiltInGrowthModels()) {
        const GrowthStage& s = model.Last();
        rows.push_back({model.id, model.name, Number(s.start), Number(s.atStart.r64),
                        Number(s.atStart.r74), Number(s.atStart.r84), Declining(s.mu, s.muDecline),
                        Declining(s.omega, s.omegaDecline), Number(model.u238U235)});
    }
    // The heading fixes the number of columns and counts towards their widths; the rows above all
    // have the same nine cells.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            widths[i] = std::max(widths[i], Characters(row[i]));
        }
    }
    std::string text;
    for (const auto& row : rows) {
        text += Row(row, widths);
    }
    return text +
           "user:T0,x0,y0,z0,mu,omega[,238U/235U]: a single stage of the user's (238U/235U "
           "137.88 when left out)\n";
}

}  // namespace vandrel
