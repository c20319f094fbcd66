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

// Series indices of the charts that carry the standard nine.
enum Series {
    kModel = 0,
    kStart = 1,
    kStage1 = 2,
    kPrimary = 3,
    kStage1Results = 4,
    kStage2 = 5,
    kSecondary = 6,
    kStage2Results = 7,
    kSamples = 8
};

}  // namespace

PlotFiller::PlotFiller(PlotSink& sink, SampleRows* samples, std::function<bool()> showSamples)
    : m_sink(sink), m_samples(samples), m_showSamples(std::move(showSamples)) {}

const RunContext& PlotFiller::Context() const {
    if (!m_context) {
        throw std::logic_error("A run reported results before it began");
    }
    return *m_context;
}

void PlotFiller::Add(int chart, int series, double x, double y) {
    // Nothing that is not a finite number ever reaches a chart.
    m_sink.AddPoint(chart, series, fp::Checked(x), fp::Checked(y));
}

void PlotFiller::ClearAll() {
    m_context.reset();
    m_sink.ClearAll();
}

void PlotFiller::Begin(const RunContext& context) {
    m_context.emplace(context);
}

void PlotFiller::Start(const ModelPoint& p) {
    const RunContext& ctx = Context();
    const double a = p.r64Start, b = p.r74Start, c = p.r84Start;
    const double t1 = ctx.params.t1;
    Add(1, kStart, p.mu1, a);
    Add(2, kStart, a, b);
    Add(3, kStart, a, c);
    Add(12, kStart, t1, p.kappa1);
    if (a > 0) {
        Add(7, kStart, fp::Div(1.0, a), fp::Div(b, a));
        Add(10, kStart, a, fp::Div(c, a));
        Add(8, kStart, fp::Div(b, a), fp::Div(c, a));
        Add(11, kStart, t1, a);
    }
    if (c > 0) {
        Add(13, kStart, t1, c);
    }
    if (a != ctx.reference.refR64 && c != ctx.reference.refR84) {
        const double k = CalcKappa(a, c);
        Add(12, kStart, t1, k);
        Add(9, kStart, k, radiogenic86(a, c));
    }
}

void PlotFiller::AverageStage2(int pass, double x, const PbComposition& comp) {
    const double a = comp.r64, b = comp.r74, c = comp.r84;
    if (pass == 1) {
        Add(1, kStage2, x, a);
        Add(2, kStage2, a, b);
        Add(3, kStage2, a, c);
        if (a > 0) {
            Add(7, kStage2, fp::Div(1.0, a), fp::Div(b, a));
        }
        return;
    }
    const double r64s1 = Context().run.points.front().r64Start;
    if (a != r64s1) {
        Add(8, kStage2, fp::Div(b, a), fp::Div(c, a));
        Add(10, kStage2, a, fp::Div(c, a));
    }
}

void PlotFiller::AverageStage2End(double x, double r64) {
    Add(1, kStage2, x, r64);
}

void PlotFiller::AverageStage1(double x, const PbComposition& comp) {
    const double a = comp.r64, b = comp.r74, c = comp.r84;
    const double r64s1 = Context().run.points.front().r64Start;
    Add(1, kStage1, x, a);
    Add(2, kStage1, a, b);
    Add(3, kStage1, a, c);
    if (a > 0) {
        Add(7, kStage1, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != r64s1) {
        Add(8, kStage1, fp::Div(b, a), fp::Div(c, a));
        Add(10, kStage1, a, fp::Div(c, a));
    }
}

void PlotFiller::Stage1Result(const ModelPoint& p) {
    const RunContext& ctx = Context();
    const double a = p.r64T2, b = p.r74T2, c = p.r84T2;
    // The age charts place first-stage results at the nominal T2.
    const double t2 = ctx.params.t2;
    Add(1, kStage1Results, p.muPlotT2, a);
    Add(2, kStage1Results, a, b);
    Add(3, kStage1Results, a, c);
    if (a > 0) {
        Add(7, kStage1Results, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != p.r64Start) {
        Add(8, kStage1Results, fp::Div(b, a), fp::Div(c, a));
        Add(10, kStage1Results, a, fp::Div(c, a));
        Add(11, kStage1Results, t2, a);
    }
    if (c != p.r84Start) {
        Add(13, kStage1Results, t2, c);
    }
    if (a != p.r64Start && c != p.r84Start && a != ctx.reference.refR64) {
        const double k = CalcKappa(a, c);
        Add(12, kStage1Results, t2, k);
        Add(9, kStage1Results, k, radiogenic86(a, c));
    }
}

void PlotFiller::PresentResult(const ModelPoint& p) {
    const RunContext& ctx = Context();
    const double a = p.r64Now, b = p.r74Now, c = p.r84Now;
    Add(1, kStage2Results, p.muPlotNow, a);
    Add(2, kStage2Results, a, b);
    Add(3, kStage2Results, a, c);
    if (a > 0) {
        Add(7, kStage2Results, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != p.r64Start) {
        Add(8, kStage2Results, fp::Div(b, a), fp::Div(c, a));
        Add(10, kStage2Results, a, fp::Div(c, a));
        Add(11, kStage2Results, 0, a);
    }
    if (c != p.r84Start) {
        Add(13, kStage2Results, 0, c);
    }
    if (a != p.r64Start && c != p.r84Start && a != ctx.reference.refR64) {
        const double k = CalcKappa(a, c);
        Add(12, kStage2Results, 0, k);
        Add(9, kStage2Results, k, radiogenic86(a, c));
    }
    Add(4, 0, p.mu1, p.mu2);
    Add(4, 1, p.mu1, p.mu1);
    Add(4, 1, p.mu2, p.mu2);
    Add(5, 0, p.kappa1, p.kappa2);
    Add(5, 1, p.kappa1, p.kappa1);
    Add(5, 1, p.kappa2, p.kappa2);
    Add(6, 0, p.mu1, p.muSource);
    Add(6, 1, p.mu1, p.mu1);
    Add(6, 1, p.muSource, p.muSource);
}

void PlotFiller::ModelCurve(double t, double x, const PbComposition& comp) {
    const RunContext& ctx = Context();
    const double a = comp.r64, b = comp.r74, c = comp.r84;
    Add(1, kModel, x, a);
    Add(2, kModel, a, b);
    Add(3, kModel, a, c);
    if (a > 0) {
        Add(7, kModel, fp::Div(1.0, a), fp::Div(b, a));
    }
    if (a != ctx.reference.refR64) {
        Add(8, kModel, fp::Div(b, a), fp::Div(c, a));
        Add(10, kModel, a, fp::Div(c, a));
    }
    if (a != primR64 && c != primR84) {
        const double k = CalcKappa(a, c);
        Add(12, kModel, t, k);
        Add(9, kModel, k, radiogenic86(a, c));
    }
}

void PlotFiller::PrimaryIsochron(IsochronView view, double x, double y) {
    Add(view == IsochronView::Uranogenic ? 2 : 7, kPrimary, x, y);
}

void PlotFiller::SecondaryIsochron(IsochronView view, double x, double y) {
    Add(view == IsochronView::Uranogenic ? 2 : 7, kSecondary, x, y);
}

void PlotFiller::Samples() {
    if (m_samples == nullptr || !m_showSamples || !m_showSamples() || m_samples->RowCount() == 0) {
        return;
    }
    const RunContext& ctx = Context();
    const ReferenceModel& ref = ctx.reference;
    struct ScanGuard {
        SampleRows& rows;
        explicit ScanGuard(SampleRows& r) : rows(r) { rows.BeginScan(); }
        ~ScanGuard() { rows.EndScan(); }
    } guard(*m_samples);
    for (std::size_t i = 0; i < m_samples->RowCount(); ++i) {
        const SampleRow s = m_samples->Row(i);
        std::string show = s.show;
        std::transform(show.begin(), show.end(), show.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
        if (show != "Y") {
            continue;
        }
        const double a = s.pb206Pb204, b = s.pb207Pb204, c = s.pb208Pb204;
        Add(1, kSamples, s.u238Pb204, a);
        Add(2, kSamples, a, b);
        Add(3, kSamples, a, c);
        if (a > 0) {
            Add(7, kSamples, fp::Div(1.0, a), s.pb207Pb206);
        }
        // A sample has no first-stage 238U/204Pb of its own: it stands at the run's average.
        Add(6, 2, ctx.run.mu1Avg, CalcMu(ctx.params.t2, ref.refAge, ref.refR64, ref.refR74, a, b));
        if (a > 0) {
            Add(8, kSamples, s.pb207Pb206, s.pb208Pb206);
        }
        if (a > 0 && c > 0) {
            const double k = CalcKappa(a, c);
            Add(12, kSamples, 0, k);
            Add(9, kSamples, k, radiogenic86(a, c));
        }
    }
}

void PlotFiller::Finish(bool useScales, const GraphScales& s) {
    const ModelRun& run = Context().run;
    if (useScales) {
        m_sink.SetAxisRange(1, Axis::Y, s.min64, s.max64);
        m_sink.SetAxisRange(2, Axis::X, s.min64, s.max64);
        m_sink.SetAxisRange(2, Axis::Y, s.min74, s.max74);
        m_sink.SetAxisRange(3, Axis::X, s.min64, s.max64);
        m_sink.SetAxisRange(3, Axis::Y, s.min84, s.max84);
        m_sink.SetAxisRange(10, Axis::X, s.min64, s.max64);
        m_sink.SetAxisRange(10, Axis::Y, 0, 2.2);
    } else {
        m_sink.SetAxisAuto(1, Axis::Y);
        for (int chart : {2, 3, 10}) {
            m_sink.SetAxisAuto(chart, Axis::X);
            m_sink.SetAxisAuto(chart, Axis::Y);
        }
    }
    m_sink.SetAxisRange(7, Axis::X, 0, 0.1);
    m_sink.SetAxisRange(7, Axis::Y, 0, 1.2);
    m_sink.SetAxisRange(8, Axis::X, 0, 1.3);
    m_sink.SetAxisRange(8, Axis::Y, 0, 2.8);
    m_sink.SetAxisRange(9, Axis::X, 0, 5);
    m_sink.SetAxisRange(9, Axis::Y, 0, 2.2);
    // A little room above the largest stage value.
    const auto padded = [](float max) {
        return fp::Checked(static_cast<double>(max) + static_cast<double>(max) * 0.02);
    };
    for (auto [chart, max] :
         {std::pair{4, run.maxMu}, std::pair{5, run.maxKappa}, std::pair{6, run.maxMuSource}}) {
        m_sink.SetAxisRange(chart, Axis::X, 0, padded(max));
        m_sink.SetAxisRange(chart, Axis::Y, 0, padded(max));
    }
    for (const ChartDef& def : Charts()) {
        if (def.hiddenUntilRun) {
            m_sink.SetChartVisible(def.number, true);
        }
    }
    m_sink.Redraw();
}

}  // namespace vandrel
