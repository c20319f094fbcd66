// SPDX-License-Identifier: GPL-3.0-or-later
#include "run_phases.h"

#include "fp_error.h"
#include "growth.h"
#include "isochron_steps.h"

namespace vandrel {
namespace {

// Steps an age from `first` by `step` while it stays below `last`; the first age always runs.
template <typename F>
void StepAges(double first, double last, double step, F&& visit) {
    // Ages 0 to 10 by 4 visit 0, 4 and 8, not 10. The step must be positive, or t never reaches
    // the end.
    double t = first;
    do {
        visit(t);
        t = fp::Checked(t + step);
    } while (t < last);
}

// An isochron drawn in 204Pb/206Pb-207Pb/206Pb, where X > 0 only has a point.
template <typename Draw>
void DrawLine(IsochronView view, double start, double end, double step, double slope,
              double intercept, Draw&& draw) {
    StepIsochron(start, end, step, [&](double x) {
        const double y = fp::Checked(slope * x + intercept);
        if (view == IsochronView::Uranogenic) {
            draw(x, y);
        } else if (x > 0) {
            // The point x = 20, y = 16 becomes 0.05, 0.8. The test on x also keeps zero out of
            // both divisions.
            draw(fp::Div(1.0, x), fp::Div(y, x));
        }
    });
}

}  // namespace

// Compares in double and narrows only a value that is kept. A NaN candidate compares false and
// leaves the maximum alone.
void RaiseMax(float& max, double candidate) {
    if (candidate > static_cast<double>(max)) {
        max = fp::ToFloat32(candidate);
    }
}

// Only references are kept, so all five objects must outlive the phases, and results pass from one
// phase to the next through the shared run.
RunPhases::RunPhases(const ModelParameters& params, const ReferenceModel& reference, ModelRun& run,
                     RandomSource& random, RunListener& listener)
    : m_params(params),
      m_reference(reference),
      m_run(run),
      m_random(random),
      m_listener(listener) {}

// Must come before the other phases that use points, since it replaces the whole list and drops
// earlier results.
void RunPhases::StartingCompositions() {
    const ModelParameters& m = m_params;
    const int n = m.nPoints;
    m_run.points.assign(static_cast<std::size_t>(n), ModelPoint{});
    if (m.startMode == StartMode::Uniform) {
        for (ModelPoint& p : m_run.points) {
            p.r64Start = m.r64_0;
            p.r74Start = m.r74_0;
            p.r84Start = m.r84_0;
        }
        return;
    }
    // Lines through the two sources, giving 207Pb/204Pb and 208Pb/204Pb from 206Pb/204Pb.
    const double slope74 = fp::Div(m.r74_0s2 - m.r74_0s1, m.r64_0s2 - m.r64_0s1);
    const double intercept74 = fp::Checked(m.r74_0s1 - slope74 * m.r64_0s1);
    const double slope84 = fp::Div(m.r84_0s2 - m.r84_0s1, m.r64_0s2 - m.r64_0s1);
    const double intercept84 = fp::Checked(m.r84_0s1 - slope84 * m.r64_0s1);
    for (int q = 1; q <= n; ++q) {
        ModelPoint& p = m_run.points[static_cast<std::size_t>(q - 1)];
        if (m.muMode == MuMode::Random) {
            // One draw places all three ratios, which keeps the point on the mixing line; separate
            // draws would scatter it off.
            const double u = m_random.Next();
            p.r64Start = fp::Checked(m.r64_0s1 + u * (m.r64_0s2 - m.r64_0s1));
            p.r74Start = fp::Checked(intercept74 + p.r64Start * slope74);
            p.r84Start = fp::Checked(intercept84 + p.r64Start * slope84);
        } else {
            // Point 1 is source 1; the last point stops one step short of source 2.
            const double f = static_cast<double>(q - 1) / n;
            // The fraction f is a floating-point quotient; an integer division would give 0 for
            // every point.
            p.r64Start = fp::Checked(m.r64_0s1 + f * (m.r64_0s2 - m.r64_0s1));
            p.r74Start = fp::Checked(m.r74_0s1 + f * (m.r74_0s2 - m.r74_0s1));
            p.r84Start = fp::Checked(m.r84_0s1 + f * (m.r84_0s2 - m.r84_0s1));
        }
    }
}

// Needs the points from StartingCompositions. In random mode each point takes its mu draw before
// its kappa draw, and swapping them would change the results of a seeded or replayed run. In
// stepped mode, limits 8 and 12 with four points give 8, 9, 10 and 11.
void RunPhases::FirstStageValues() {
    const ModelParameters& m = m_params;
    const double muRange = fp::Checked(m.toMu - m.fromMu);
    const double kRange = fp::Checked(m.toK - m.fromK);
    const int n = m.nPoints;
    for (int q = 1; q <= n; ++q) {
        ModelPoint& p = m_run.points[static_cast<std::size_t>(q - 1)];
        if (m.muMode == MuMode::Random) {
            const double u1 = m_random.Next();
            p.mu1 = fp::Checked(m.fromMu + u1 * muRange);
            const double u2 = m_random.Next();
            p.kappa1 = fp::Checked(m.fromK + u2 * kRange);
        } else {
            // Point 1 takes the lower limit; the upper one is never reached.
            p.mu1 = fp::Checked(m.fromMu + (q - 1) * muRange / n);
            p.kappa1 = fp::Checked(m.fromK + (q - 1) * kRange / n);
        }
        if (p.mu1 < 0) {
            p.mu1 = 0;
        }
        if (p.kappa1 < 0) {
            p.kappa1 = 0;
        }
        // Reported after the clamping, so the listener sees the values the growth will use.
        m_listener.Start(p);
    }
}

// Takes point 1's start for the average system, so the starting compositions must exist. The
// returned system is passed on to the later curve and isochron phases.
AverageSystem RunPhases::SecondStageCurve() {
    const ModelPoint& first = m_run.points.front();
    const AverageSystem avg =
        MakeAverageSystem(m_params, {first.r64Start, first.r74Start, first.r84Start});
    m_run.mu1Avg = avg.mu1;
    m_run.mu2Avg = avg.mu2;
    m_run.kappa1Avg = avg.kappa1;
    m_run.kappa2Avg = avg.kappa2;
    // Runs from today back towards T2 and stops short of it, which leaves the gap closed below.
    StepAges(0.0, m_params.t2, m_run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = AverageAtStage2(avg, t, x);
        m_listener.AverageStage2(1, x, c);
    });
    // The first-stage values at T2 close the gap between the two drawn curves.
    double x = 0;
    const PbComposition atT2 = AverageAtStage1(avg, m_params.t2, x);
    m_listener.AverageStage2End(x, atT2.r64);
    // The anchor is the older end of the secondary isochron, so this phase has to run before
    // SecondaryIsochronLine.
    m_run.anchorR64 = atT2.r64;
    m_run.anchorR74 = atT2.r74;
    return avg;
}

void RunPhases::SecondStageCurveAgain(const AverageSystem& avg) {
    StepAges(0.0, m_params.t2, m_run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = AverageAtStage2(avg, t, x);
        m_listener.AverageStage2(2, x, c);
    });
}

// Starts exactly at T2, where the joining point was reported, and stops short of T1.
void RunPhases::FirstStageCurve(const AverageSystem& avg) {
    StepAges(m_params.t2, m_params.t1, m_run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = AverageAtStage1(avg, t, x);
        m_listener.AverageStage1(x, c);
    });
}

void RunPhases::FirstStage(ModelPoint& p) {
    const ModelParameters& m = m_params;
    const double u = m_random.Next();
    // Spreads the time evenly over a window of full width tSigma centred on T2: 2000 with tSigma
    // 100 gives 1950 up to just under 2050. The draw is taken even when tSigma is 0, so the later
    // draws keep their places in the sequence.
    p.t2Point = fp::Checked(m.t2 - 0.5 * m.tSigma + u * m.tSigma);
    GrowFirstStage(p, m.t1);
    m_listener.Stage1Result(p);
}

// The stepped modes take no draws, so the mode decides how far the random sequence advances per
// point. ApplyChange ignores the zeros passed in those modes.
void RunPhases::Change(ModelPoint& p, int q) {
    double u1 = 0;
    double u2 = 0;
    if (m_params.changeMode != ChangeMode::Stepped &&
        m_params.changeMode != ChangeMode::InverseStepped) {
        u1 = m_random.Next();
        u2 = m_random.Next();
    }
    ApplyChange(p, m_params, q, u1, u2);
}

void RunPhases::SecondStage(ModelPoint& p) {
    const ModelParameters& m = m_params;
    // Comes first because CalcMu reads today's ratios that this call fills in.
    GrowSecondStage(p, m.t1);
    // The apparent source is referred to the nominal T2, not to the point's own time.
    const ReferenceModel& ref = m_reference;
    p.muSource = CalcMu(m.t2, ref.refAge, ref.refR64, ref.refR74, p.r64Now, p.r74Now);
}

// The isochron step and starting point depend on maxR64, so this phase belongs before
// PrimaryIsochronLine if the reference curve is to count in them.
void RunPhases::ReferenceCurve() {
    StepAges(0.0, m_params.t1, m_run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = ReferenceCurveAt(m_reference, t, x);
        RaiseMax(m_run.maxR64, c.r64);
        RaiseMax(m_run.maxR74, c.r74);
        RaiseMax(m_run.maxR84, c.r84);
        m_listener.ModelCurve(t, x, c);
    });
}

void RunPhases::PrimaryIsochronLine() {
    const ModelPoint& first = m_run.points.front();
    // About a hundred steps from the largest present-day 206Pb/204Pb down to the start.
    m_run.isoStep = fp::Checked((static_cast<double>(m_run.maxR64) - first.r64Start) / 100.0);
    m_run.primarySlope = fp::Div(first.r74Now - first.r74Start, first.r64Now - first.r64Start);
    m_run.primaryIntercept = fp::Checked(first.r74Now - m_run.primarySlope * first.r64Now);
}

void RunPhases::DrawPrimaryIsochron(IsochronView view) {
    DrawLine(view, static_cast<double>(m_run.maxR64), m_run.points.front().r64Start, m_run.isoStep,
             m_run.primarySlope, m_run.primaryIntercept,
             [&](double x, double y) { m_listener.PrimaryIsochron(view, x, y); });
}

// Uses the anchor left by SecondStageCurve; the plotting value x is not needed here.
void RunPhases::SecondaryIsochronLine(const AverageSystem& avg) {
    double x = 0;
    const PbComposition now = AverageAtStage2(avg, 0.0, x);
    m_run.avgNowR64 = now.r64;
    m_run.avgNowR74 = now.r74;
    // A system that stopped growing at T2 has no line of its own: a shallow slope stands in.
    m_run.secondarySlope =
        m_run.avgNowR64 - m_run.anchorR64 > 1e-9
            ? fp::Div(m_run.avgNowR74 - m_run.anchorR74, m_run.avgNowR64 - m_run.anchorR64)
            : 0.001;
    m_run.secondaryIntercept =
        fp::Checked(m_run.avgNowR74 - m_run.secondarySlope * m_run.avgNowR64);
}

// Borrows the step set by PrimaryIsochronLine, which must have run first, and starts from the same
// maximum.
void RunPhases::DrawSecondaryIsochron(IsochronView view) {
    DrawLine(view, static_cast<double>(m_run.maxR64), m_run.anchorR64, m_run.isoStep,
             m_run.secondarySlope, m_run.secondaryIntercept,
             [&](double x, double y) { m_listener.SecondaryIsochron(view, x, y); });
}

}  // namespace vandrel
