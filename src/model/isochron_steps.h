// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How an isochron line is stepped from the largest present-day 206Pb/204Pb down to its start.
namespace vandrel {

// A line normally has about 100 points; no line is drawn with more than this many, whatever
// its step.
inline constexpr int kMaxIsochronPoints = 5000;

// Steps X down from `start` by `step` while it stays above `end`; the first X always runs.
// A step of 0 or less, which a run gets when no present-day 206Pb/204Pb lies above the start,
// draws the first X only. A step too small to change X (below half the spacing of doubles
// near X) ends the line as well, and so does the point bound.
template <typename F>
void StepIsochron(double start, double end, double step, F&& visit) {
    double x = start;
    for (int points = 1;; ++points) {
        visit(x);
        if (!(step > 0) || points >= kMaxIsochronPoints) {
            break;
        }
        const double next = x - step;
        if (!(next < x) || !(next > end)) {
            break;
        }
        x = next;
    }
}

}  // namespace vandrel
