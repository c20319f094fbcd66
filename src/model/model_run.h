// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// The results of a model run: the model systems, the derived lines and the export table.
namespace vandrel {

struct ModelPoint {
    double r64Start = 0, r74Start = 0, r84Start = 0;  // composition at T1
    double mu1 = 0, kappa1 = 0;                       // first stage, never negative
    double t2Point = 0;                               // Ma, this system's own time of change
    double r64T2 = 0, r74T2 = 0, r84T2 = 0;           // composition at t2Point
    double muPlotT2 = 0;                              // 238U/204Pb plotting value at t2Point
    double mu2 = 0, kappa2 = 0;                       // second stage, never negative
    double pctMu = 0, pctKappa = 0;                   // percentage change actually applied
    double r64Now = 0, r74Now = 0, r84Now = 0;        // present day
    double muPlotNow = 0;                             // never negative
    double muSource = 0;                              // apparent source 238U/204Pb
};

struct ModelRun {
    std::vector<ModelPoint> points;  // points[0] is point 1
    double timeStep = 0;             // Ma, step of every time-stepped curve: refAge / 200
    // Running maxima, kept as 32-bit floats as the axis ranges and isochrons always used them.
    float maxR64 = 0, maxR74 = 0, maxR84 = 0;
    float maxMu = 0, maxKappa = 0, maxMuSource = 0;
    // The average system.
    double mu1Avg = 0, mu2Avg = 0, kappa1Avg = 0, kappa2Avg = 0;
    double anchorR64 = 0, anchorR74 = 0;  // the average system at T2
    double avgNowR64 = 0, avgNowR74 = 0;  // the average system today
    double isoStep = 0;
    double primarySlope = 0, primaryIntercept = 0;
    double secondarySlope = 0, secondaryIntercept = 0;
};

// One data point of the Pb-Pb result file written for the regression program.
struct ResultExportEntry {
    std::string name;  // a name given as text, such as "Zero"
    // A model point is named after its percentage change of 238U/204Pb, written with the run's
    // decimal separator. The name is formatted only when the entry is written (EntryName): for a
    // run of thousands of points formatting them all took a third of the run.
    std::optional<double> namePctMu;
    char nameDecimalSeparator = '.';
    double mu1 = 0, mu2 = 0;
    double x = 0, xAux = 0, xWeightPct = 0;
    double y = 0, yAux = 0, yWeightPct = 0;
    double errorCorrelation = 0;
    char dataType = '3';
    char errorType = '1';
    char flag1 = 'N';
    char flag2 = 'Y';
    double z = 0, zAux = 0, zWeightPct = 0;
};

struct ResultExportTable {
    static constexpr int kCapacity = 5000;
    std::vector<ResultExportEntry> entries;  // entries[0] is entry 1, "Zero"
    int count = 0;
};

// The export needs a point per entry and one "Zero" entry, so a run holds at most this many.
inline constexpr int kMaxPoints = ResultExportTable::kCapacity - 1;

}  // namespace vandrel
