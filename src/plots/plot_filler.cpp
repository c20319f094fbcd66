// SPDX-License-Identifier: GPL-3.0-or-later
#include "plot_filler.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "chart_catalog.h"
#include "model/constants.h"
#include "model/fp_error.h"
#include "model/growth.h"

namespace vandrel {
namespace {

using enum ChartId;
using enum StandardSeries;

}  // namespace

// The sink and the sample table are borrowed, not owned, so both must outlive the filler. The
// check box callback is stored and asked again at each Samples call, so its answer at that moment
// counts, not the one at construction.
PlotFiller::PlotFiller(PlotSink& sink, SampleRows* samples, std::function<bool()> showSamples)
    : m_sink(sink), m_samples(samples), m_showSamples(std::move(showSamples)) {}

// Holds the call order: between ClearAll and the next Begin there is no context, and a handler
// that needs the run's parameters or reference ends in std::logic_error instead of working with an
// earlier run's values.
const RunContext& PlotFiller::Context() const {
    if (!m_context) {
        throw std::logic_error("A run reported results before it began");
    }
    return *m_context;
}

void PlotFiller::Add(ChartId chart, StandardSeries series, double x, double y) {
    Add(chart, IndexOf(series), x, y);
}

// The two enums number their series differently: Samples is 2 here but 8 in StandardSeries, where
// 2 means Stage1. The enum must therefore suit the chart, or points land in another series without
// an error.
void PlotFiller::Add(ChartId chart, StageSeries series, double x, double y) {
    Add(chart, IndexOf(series), x, y);
}

void PlotFiller::Add(ChartId chart, int series, double x, double y) {
    // Nothing that is not a finite number ever reaches a chart.
    m_sink.AddPoint(chart, series, fp::Checked(x), fp::Checked(y));
}

// Dropping the context along with the points makes Begin necessary before results are reported
// again.
void PlotFiller::ClearAll() {
    m_context.reset();
    m_sink.ClearAll();
}

// Emplacing replaces a context still held, so a second Begin without ClearAll switches runs but
// leaves the points already drawn.
void PlotFiller::Begin(const RunContext& context) {
    m_context.emplace(context);
}

void PlotFiller::Start(const ModelPoint& p) {
    const RunContext& ctx = Context();
    const double a = p.r64Start, b = p.r74Start, c = p.r84Start;
    const double t1 = ctx.params.t1;
    Add(Mu64, StandardSeries::Start, p.mu1, a);
    Add(Uranogenic, StandardSeries::Start, a, b);
    Add(Thorogenic, StandardSeries::Start, a, c);
    Add(AgeThU, StandardSeries::Start, t1, p.kappa1);
    // These charts divide by 206Pb/204Pb or plot it against age, so a start of zero or less is
    // left off them. With a = 10, b = 12, c = 30, Inverse gets (0.1, 1.2), Pb64Pb86 (10, 3) and
    // Pb76Pb86 (1.2, 3).
    if (a > 0) {
        Add(Inverse, StandardSeries::Start, fp::Div(1.0, a), fp::Div(b, a));
        Add(Pb64Pb86, StandardSeries::Start, a, fp::Div(c, a));
        Add(Pb76Pb86, StandardSeries::Start, fp::Div(b, a), fp::Div(c, a));
        Add(Age64, StandardSeries::Start, t1, a);
    }
    if (c > 0) {
        Add(Age84, StandardSeries::Start, t1, c);
    }
    // Both ratios must differ exactly from the reference's. If either one matches, AgeThU keeps
    // only the kappa1 point added above and ThURadiogenic86 gets no start.
    if (a != ctx.reference.refR64 && c != ctx.reference.refR84) {
        const double k = CalcKappa(a, c);
        Add(AgeThU, StandardSeries::Start, t1, k);
        Add(ThURadiogenic86, StandardSeries::Start, k, radiogenic86(a, c));
    }
}

// The curve has to be reported twice to reach all its charts: pass 1 fills the four charts below,
// any other pass the two 208Pb/206Pb ones. x matters only in pass 1, and only the later pass needs
// a context.
void PlotFiller::AverageStage2(int pass, double x, const PbComposition& comp) {
    const double a = comp.r64, b = comp.r74, c = comp.r84;
    if (pass == 1) {
        Add(Mu64, Stage2, x, a);
        Add(Uranogenic, Stage2, a, b);
        Add(Thorogenic, Stage2, a, c);
        if (a > 0) {
            Add(Inverse, Stage2, fp::Div(1.0, a), fp::Div(b, a));
        }
        return;
    }
    // The first point's start stands for the whole run, even when it has several points; the run
    // must hold at least one. A curve point exactly at that start is skipped on both charts.
    const double r64s1 = Context().run.points.front().r64Start;
    if (a != r64s1) {
        Add(Pb76Pb86, Stage2, fp::Div(b, a), fp::Div(c, a));
        Add(Pb64Pb86, Stage2, a, fp::Div(c, a));
    }
}

// Mu64 is the only stage-2 chart that plots x, and without 207Pb and 208Pb ratios this closing
// point could not be placed on the others.
void PlotFiller::AverageStage2End(double x, double r64) {
    Add(Mu64, Stage2, x, r64);
}

// Unlike stage 2, a single call serves all six charts. The context is read before the first Add,
// so a call out of order throws without leaving a stray point.
void PlotFiller::AverageStage1(double x, const PbComposition& comp) {
    const double a = comp.r64, b = comp.r74, c = comp.r84;
    const double r64s1 = Context().run.points.front().r64Start;
    Add(Mu64, Stage1, x, a);
    Add(Uranogenic, Stage1, a, b);
    Add(Thorogenic, Stage1, a, c);
    if (a > 0) {
        Add(Inverse, Stage1, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != r64s1) {
        Add(Pb76Pb86, Stage1, fp::Div(b, a), fp::Div(c, a));
        Add(Pb64Pb86, Stage1, a, fp::Div(c, a));
    }
}

void PlotFiller::Stage1Result(const ModelPoint& p) {
    const RunContext& ctx = Context();
    const double a = p.r64T2, b = p.r74T2, c = p.r84T2;
    // The age charts place first-stage results at the nominal T2.
    const double t2 = ctx.params.t2;
    Add(Mu64, Stage1Results, p.muPlotT2, a);
    Add(Uranogenic, Stage1Results, a, b);
    Add(Thorogenic, Stage1Results, a, c);
    if (a > 0) {
        Add(Inverse, Stage1Results, fp::Div(1.0, a), fp::Div(b, a));
    }
    // Compared with this point's own start, not the run's first. If a stays at 10 while c grows
    // from 30 to 31, Age84 gets its point, but these three charts and the two kappa charts below
    // get none.
    if (a != p.r64Start) {
        Add(Pb76Pb86, Stage1Results, fp::Div(b, a), fp::Div(c, a));
        Add(Pb64Pb86, Stage1Results, a, fp::Div(c, a));
        Add(Age64, Stage1Results, t2, a);
    }
    if (c != p.r84Start) {
        Add(Age84, Stage1Results, t2, c);
    }
    if (a != p.r64Start && c != p.r84Start && a != ctx.reference.refR64) {
        const double k = CalcKappa(a, c);
        Add(AgeThU, Stage1Results, t2, k);
        Add(ThURadiogenic86, Stage1Results, k, radiogenic86(a, c));
    }
}

// Same pattern as Stage1Result with today's ratios, placed at age 0 on the age charts. "Unchanged"
// still means equal to the start of stage 1, not to the values at T2.
void PlotFiller::PresentResult(const ModelPoint& p) {
    const RunContext& ctx = Context();
    const double a = p.r64Now, b = p.r74Now, c = p.r84Now;
    Add(Mu64, Stage2Results, p.muPlotNow, a);
    Add(Uranogenic, Stage2Results, a, b);
    Add(Thorogenic, Stage2Results, a, c);
    if (a > 0) {
        Add(Inverse, Stage2Results, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != p.r64Start) {
        Add(Pb76Pb86, Stage2Results, fp::Div(b, a), fp::Div(c, a));
        Add(Pb64Pb86, Stage2Results, a, fp::Div(c, a));
        Add(Age64, Stage2Results, 0, a);
    }
    if (c != p.r84Start) {
        Add(Age84, Stage2Results, 0, c);
    }
    if (a != p.r64Start && c != p.r84Start && a != ctx.reference.refR64) {
        const double k = CalcKappa(a, c);
        Add(AgeThU, Stage2Results, 0, k);
        Add(ThURadiogenic86, Stage2Results, k, radiogenic86(a, c));
    }
    // The stage parameters are plotted whatever the ratio tests above decided. Each result also
    // adds two points to the 1:1 line, one per coordinate, so the line spans both: mu1 = 8 and mu2
    // = 10 give the value (8, 10) and the line points (8, 8) and (10, 10).
    Add(Mu1Mu2, StageSeries::Values, p.mu1, p.mu2);
    Add(Mu1Mu2, StageSeries::OneToOne, p.mu1, p.mu1);
    Add(Mu1Mu2, StageSeries::OneToOne, p.mu2, p.mu2);
    Add(Kappa1Kappa2, StageSeries::Values, p.kappa1, p.kappa2);
    Add(Kappa1Kappa2, StageSeries::OneToOne, p.kappa1, p.kappa1);
    Add(Kappa1Kappa2, StageSeries::OneToOne, p.kappa2, p.kappa2);
    Add(Mu1MuSource, StageSeries::Values, p.mu1, p.muSource);
    Add(Mu1MuSource, StageSeries::OneToOne, p.mu1, p.mu1);
    Add(Mu1MuSource, StageSeries::OneToOne, p.muSource, p.muSource);
}

void PlotFiller::ModelCurve(double t, double x, const PbComposition& comp) {
    const RunContext& ctx = Context();
    const double a = comp.r64, b = comp.r74, c = comp.r84;
    Add(Mu64, Model, x, a);
    Add(Uranogenic, Model, a, b);
    Add(Thorogenic, Model, a, c);
    if (a > 0) {
        Add(Inverse, Model, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != ctx.reference.refR64) {
        Add(Pb76Pb86, Model, fp::Div(b, a), fp::Div(c, a));
        Add(Pb64Pb86, Model, a, fp::Div(c, a));
    }
    // The test here is against the constants primR64 and primR84, whereas the one above uses the
    // run's reference. t serves only the age chart.
    if (a != primR64 && c != primR84) {
        const double k = CalcKappa(a, c);
        Add(AgeThU, Model, t, k);
        Add(ThURadiogenic86, Model, k, radiogenic86(a, c));
    }
}

// x and y must already be in the coordinates of the chosen view; nothing is converted here. Any
// view but Uranogenic goes to the Inverse chart.
void PlotFiller::PrimaryIsochron(IsochronView view, double x, double y) {
    Add(view == IsochronView::Uranogenic ? Uranogenic : Inverse, StandardSeries::PrimaryIsochron, x,
        y);
}

void PlotFiller::SecondaryIsochron(IsochronView view, double x, double y) {
    Add(view == IsochronView::Uranogenic ? Uranogenic : Inverse, StandardSeries::SecondaryIsochron,
        x, y);
}

void PlotFiller::Samples() {
    // The order matters: the pointer is tested before RowCount, and the callback before its call,
    // since calling an empty std::function throws. The context is asked for only after these
    // exits, so a run without samples to show does not need one here.
    if (m_samples == nullptr || !m_showSamples || !m_showSamples() || m_samples->RowCount() == 0) {
        return;
    }
    const RunContext& ctx = Context();
    const ReferenceModel& ref = ctx.reference;
    // Pairs BeginScan with EndScan on every way out of the loop, exceptions included. Should
    // BeginScan itself throw, EndScan is not called.
    struct ScanGuard {
        SampleRows& rows;
        explicit ScanGuard(SampleRows& r) : rows(r) { rows.BeginScan(); }
        ~ScanGuard() { rows.EndScan(); }
    } guard(*m_samples);
    for (std::size_t i = 0; i < m_samples->RowCount(); ++i) {
        const SampleRow s = m_samples->Row(i);
        std::string show = s.show;
        // Case is ignored but the match is otherwise exact: "y" shows the row, while "yes" or "Y "
        // does not. The unsigned char parameter keeps std::toupper defined for bytes above 127.
        std::transform(show.begin(), show.end(), show.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        if (show != "Y") {
            continue;
        }
        const double a = s.pb206Pb204, b = s.pb207Pb204, c = s.pb208Pb204;
        Add(Mu64, StandardSeries::Samples, s.u238Pb204, a);
        Add(Uranogenic, StandardSeries::Samples, a, b);
        Add(Thorogenic, StandardSeries::Samples, a, c);
        if (a > 0) {
            // 207Pb/206Pb comes from the row's own field rather than from b / a, as do both ratios
            // on Pb76Pb86 below.
            Add(Inverse, StandardSeries::Samples, fp::Div(1.0, a), s.pb207Pb206);
        }
        // A sample has no first-stage 238U/204Pb of its own: it stands at the run's average.
        Add(Mu1MuSource, StageSeries::Samples, ctx.run.mu1Avg,
            CalcMu(ctx.params.t2, ref.refAge, ref.refR64, ref.refR74, a, b));
        if (a > 0) {
            Add(Pb76Pb86, StandardSeries::Samples, s.pb207Pb206, s.pb208Pb206);
        }
        if (a > 0 && c > 0) {
            const double k = CalcKappa(a, c);
            Add(AgeThU, StandardSeries::Samples, 0, k);
            Add(ThURadiogenic86, StandardSeries::Samples, k, radiogenic86(a, c));
        }
    }
}

// Expects the run's points to be in place already. Mu64's X axis is not touched in either branch.
void PlotFiller::Finish(bool useScales, const GraphScales& s) {
    const ModelRun& run = Context().run;
    if (useScales) {
        m_sink.SetAxisRange(Mu64, Axis::Y, s.min64, s.max64);
        m_sink.SetAxisRange(Uranogenic, Axis::X, s.min64, s.max64);
        m_sink.SetAxisRange(Uranogenic, Axis::Y, s.min74, s.max74);
        m_sink.SetAxisRange(Thorogenic, Axis::X, s.min64, s.max64);
        m_sink.SetAxisRange(Thorogenic, Axis::Y, s.min84, s.max84);
        m_sink.SetAxisRange(Pb64Pb86, Axis::X, s.min64, s.max64);
        m_sink.SetAxisRange(Pb64Pb86, Axis::Y, 0, 2.2);
    } else {
        // Releases exactly the axes the other branch fixes, so ranges set by an earlier run with
        // scales do not linger.
        m_sink.SetAxisAuto(Mu64, Axis::Y);
        for (ChartId chart : {Uranogenic, Thorogenic, Pb64Pb86}) {
            m_sink.SetAxisAuto(chart, Axis::X);
            m_sink.SetAxisAuto(chart, Axis::Y);
        }
    }
    // These ranges hold in both modes; the user's scales do not reach these three charts.
    m_sink.SetAxisRange(Inverse, Axis::X, 0, 0.1);
    m_sink.SetAxisRange(Inverse, Axis::Y, 0, 1.2);
    m_sink.SetAxisRange(Pb76Pb86, Axis::X, 0, 1.3);
    m_sink.SetAxisRange(Pb76Pb86, Axis::Y, 0, 2.8);
    m_sink.SetAxisRange(ThURadiogenic86, Axis::X, 0, 5);
    m_sink.SetAxisRange(ThURadiogenic86, Axis::Y, 0, 2.2);
    // A little room above the largest stage value.
    const auto padded = [](float max) {
        // Widened to double before the 2 % is added: a maximum of 10 gives an axis up to 10.2.
        return fp::Checked(static_cast<double>(max) + static_cast<double>(max) * 0.02);
    };
    for (auto [chart, max] : {std::pair{Mu1Mu2, run.maxMu}, std::pair{Kappa1Kappa2, run.maxKappa},
                              std::pair{Mu1MuSource, run.maxMuSource}}) {
        // Both axes get the same range, so the 1:1 line runs along the chart's diagonal.
        m_sink.SetAxisRange(chart, Axis::X, 0, padded(max));
        m_sink.SetAxisRange(chart, Axis::Y, 0, padded(max));
    }
    // Charts hidden until a run are revealed only now, with their points and ranges set.
    for (const ChartDef& def : Charts()) {
        if (def.hiddenUntilRun) {
            m_sink.SetChartVisible(def.Id(), true);
        }
    }
    m_sink.Redraw();
}

}  // namespace vandrel
