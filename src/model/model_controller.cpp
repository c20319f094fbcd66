#include "model_controller.h"

#include <stdexcept>

#include "constants.h"
#include "fp_error.h"
#include "growth.h"
#include "number_text.h"
#include "page_fields.h"
#include "run_equations.h"

namespace vandrel {
namespace {

constexpr const char* kErrorInitialising = "Error initialising data arrays";

double ValueOf(const TModelParameters& params, const ParameterField& field) {
    return std::visit([&](auto member) { return static_cast<double>(params.*member); },
                      field.value);
}

void ReadField(IDefinitionPage& page, TModelParameters& params, const ParameterField& field) {
    const std::string text = page.Text(field.name);
    std::visit(
        [&](auto member) {
            using T = std::remove_reference_t<decltype(params.*member)>;
            if constexpr (std::is_same_v<T, int>) {
                params.*member = ReadLeadingInteger(text);
            } else {
                params.*member = ReadLeadingNumber(text);
            }
        },
        field.value);
}

void ShowField(IDefinitionPage& page, const TModelParameters& params, const ParameterField& field) {
    page.SetText(field.name, FormatDisplay(ValueOf(params, field), field.pattern));
}

std::string Letter(char16_t c) {
    // The mode letters are ASCII; anything else came from a hand-made parameter file.
    return c < 0x80 ? std::string(1, static_cast<char>(c)) : std::string("?");
}

// Raises a running maximum kept as a 32-bit float.
void RaiseMax(float& max, double candidate) {
    if (candidate > static_cast<double>(max)) {
        max = fp::ToFloat32(candidate);
    }
}

// Steps an age from `first` by `step` while it stays below `last`; the first age always runs.
template <typename F>
void StepAges(double first, double last, double step, F&& visit) {
    double t = first;
    do {
        visit(t);
        t = fp::Checked(t + step);
    } while (t < last);
}

// Steps X down from `start` by `step` while it stays above `end`. A step of 0 or less, which a
// run gets when no present-day 206Pb/204Pb lies above the start, draws the first X only.
template <typename F>
void StepIsochron(double start, double end, double step, F&& visit) {
    double x = start;
    do {
        visit(x);
        if (!(step > 0)) {
            break;
        }
        x -= step;
    } while (x > end);
}

}  // namespace

std::string PointCountMessage() {
    return "The number of points must lie between 1 and " + std::to_string(kMaxPoints);
}

ModelController::ModelController(IDefinitionPage& page, IUniformSource& random)
    : m_page(page), m_random(random) {}

void ModelController::ReadParameters() {
    const bool uniform = m_page.IsChecked("rbUniformStart");
    params.startMode = uniform ? StartMode::Uniform : StartMode::Mixed;
    params.referenceModel = m_page.IsChecked("rbSingleStage") ? ReferenceModelChoice::SingleStage
                                                              : ReferenceModelChoice::StaceyKramers;
    for (const ParameterField& field : uniform ? UniformStartFields() : MixedStartFields()) {
        ReadField(m_page, params, field);
    }
    params.muMode = m_page.IsChecked(uniform ? "rbRandomMu" : "rbRandomMuMix") ? u'R' : u'S';
    for (const ParameterField& field : RegressionFields()) {
        ReadField(m_page, params, field);
    }
    for (const ParameterField& field : ChangeAgeFields()) {
        ReadField(m_page, params, field);
    }
    for (const ParameterField& field : ChangePercentFields()) {
        ReadField(m_page, params, field);
        // A change below -100 % would make U/Pb or Th/U negative.
        const bool isMinimum = field.name == "eDelMuLo" || field.name == "eDelKLo";
        double& value = params.*std::get<double TModelParameters::*>(field.value);
        if (isMinimum && value < -100.0) {
            value = -100.0;
            m_page.SetText(field.name, "-100.00");
            m_page.ShowWarning(std::string(kMinChangeWarning));
        }
    }
    if (m_page.IsChecked("rbRandomChange")) {
        params.changeMode = u'R';
    } else if (m_page.IsChecked("rbSteppedChange")) {
        params.changeMode = u'S';
    } else if (m_page.IsChecked("rbInverseSteppedChange")) {
        params.changeMode = u'I';
    }
}

void ModelController::ShowParameters() {
    if (m_page.IsChecked("rbUniformStart")) {
        for (const ParameterField& field : UniformStartFields()) {
            ShowField(m_page, params, field);
        }
        m_page.SetChecked(params.muMode == u'R' ? "rbRandomMu" : "rbSteppedMu", true);
    }
    if (m_page.IsChecked("rbMixedStart")) {
        for (const ParameterField& field : MixedStartFields()) {
            ShowField(m_page, params, field);
        }
        m_page.SetChecked(params.muMode == u'R' ? "rbRandomMuMix" : "rbSteppedMuMix", true);
    }
    for (auto fields : {RegressionFields(), ChangeAgeFields(), ChangePercentFields()}) {
        for (const ParameterField& field : fields) {
            ShowField(m_page, params, field);
        }
    }
    switch (params.changeMode) {
        case u'R':
            m_page.SetChecked("rbRandomChange", true);
            break;
        case u'S':
            m_page.SetChecked("rbSteppedChange", true);
            break;
        case u'I':
            m_page.SetChecked("rbInverseSteppedChange", true);
            break;
        default:
            break;  // a letter from a hand-made file leaves the buttons as they are
    }
    SetReferenceModel(reference, m_page.IsChecked("rbSingleStage")
                                     ? ReferenceModelChoice::SingleStage
                                     : ReferenceModelChoice::StaceyKramers);
}

void ModelController::FormShow() {
    ShowParameters();
    runTitle.clear();
}

void ModelController::rbUniformStartClick() {
    ShowParameters();
    m_page.SetGroupVisible(kGroupStartUniform, true);
    m_page.SetGroupVisible(kGroupStartMix, false);
}

void ModelController::rbMixedStartClick() {
    ShowParameters();
    m_page.SetGroupVisible(kGroupStartMix, true);
    m_page.SetGroupVisible(kGroupStartUniform, false);
}

void ModelController::rbSingleStageClick() {
    SetReferenceModel(reference, ReferenceModelChoice::SingleStage);
}

void ModelController::rbTwoStageClick() {
    SetReferenceModel(reference, ReferenceModelChoice::StaceyKramers);
}

void ModelController::eT1Change(std::string_view field) {
    if (IsOutOfDateField(field)) {
        runTitle.clear();
    }
}

void ModelController::sbCalculateModelValuesClick() {
    params.t1 = ReadLeadingNumber(m_page.Text("eT1"));
    const PbComposition c = ModelCompositionAt(reference, params.t1);
    m_page.SetText("eR64_0", FormatDisplay(c.r64, "  ##0.000"));
    m_page.SetText("eR74_0", FormatDisplay(c.r74, "  ##0.000"));
    m_page.SetText("eR84_0", FormatDisplay(c.r84, "  ##0.000"));
}

void ModelController::sbCalculateClick(RunListener& listener, RunFeedback& feedback) {
    // A count the results cannot hold is refused before anything of the last run is touched.
    const int requested = ReadLeadingInteger(
        m_page.Text(m_page.IsChecked("rbUniformStart") ? "eNPoints" : "eNPointsMix"));
    if (requested < 1 || requested > kMaxPoints) {
        throw std::runtime_error(PointCountMessage());
    }

    feedback.SetProgressPosition(0);
    feedback.SetProgressVisible(true);
    feedback.ShowPage(Page::Definition);
    run.maxR64 = run.maxR74 = run.maxR84 = 0;
    run.maxMu = run.maxKappa = run.maxMuSource = 0;

    GraphScales scales;
    if (m_page.IsChecked(kUseMinMax)) {
        scales.min64 = ReadLeadingNumber(m_page.Text("e64Min"));
        scales.min74 = ReadLeadingNumber(m_page.Text("e74Min"));
        scales.min84 = ReadLeadingNumber(m_page.Text("e84Min"));
        scales.max64 = ReadLeadingNumber(m_page.Text("e64Max"));
        scales.max74 = ReadLeadingNumber(m_page.Text("e74Max"));
        scales.max84 = ReadLeadingNumber(m_page.Text("e84Max"));
    }

    feedback.SetStatus(0, " ");
    feedback.SetStatus(1, "Initialising data arrays");
    try {
        listener.ClearAll();
    } catch (const std::exception&) {
        m_page.ShowWarning(kErrorInitialising);
    }
    feedback.StepProgress();

    ReadParameters();
    ShowParameters();
    SetReferenceModel(reference, params.referenceModel);
    const TModelParameters& m = params;
    const double muRange = fp::Checked(m.toMu - m.fromMu);
    const double kRange = fp::Checked(m.toK - m.fromK);
    const int n = m.nPoints;
    run.timeStep = reference.refAge / 200.0;
    listener.Begin(RunContext{params, reference, run});
    feedback.StepProgress();

    // Starting compositions: one for all, or spread along the mixing line of the two sources.
    run.points.assign(static_cast<std::size_t>(n), TModelPoint{});
    if (m.startMode == StartMode::Uniform) {
        for (TModelPoint& p : run.points) {
            p.r64Start = m.r64_0;
            p.r74Start = m.r74_0;
            p.r84Start = m.r84_0;
        }
    } else {
        const double slope74 = fp::Div(m.r74_0s2 - m.r74_0s1, m.r64_0s2 - m.r64_0s1);
        const double intercept74 = fp::Checked(m.r74_0s1 - slope74 * m.r64_0s1);
        const double slope84 = fp::Div(m.r84_0s2 - m.r84_0s1, m.r64_0s2 - m.r64_0s1);
        const double intercept84 = fp::Checked(m.r84_0s1 - slope84 * m.r64_0s1);
        for (int q = 1; q <= n; ++q) {
            TModelPoint& p = run.points[static_cast<std::size_t>(q - 1)];
            if (m.muMode == u'R') {
                const double u = m_random.Next();
                p.r64Start = fp::Checked(m.r64_0s1 + u * (m.r64_0s2 - m.r64_0s1));
                p.r74Start = fp::Checked(intercept74 + p.r64Start * slope74);
                p.r84Start = fp::Checked(intercept84 + p.r64Start * slope84);
            } else {
                // Point 1 is source 1; the last point stops one step short of source 2.
                const double f = static_cast<double>(q - 1) / n;
                p.r64Start = fp::Checked(m.r64_0s1 + f * (m.r64_0s2 - m.r64_0s1));
                p.r74Start = fp::Checked(m.r74_0s1 + f * (m.r74_0s2 - m.r74_0s1));
                p.r84Start = fp::Checked(m.r84_0s1 + f * (m.r84_0s2 - m.r84_0s1));
            }
        }
    }

    feedback.SetStatus(1, "Starting compositions");
    for (int q = 1; q <= n; ++q) {
        TModelPoint& p = run.points[static_cast<std::size_t>(q - 1)];
        if (m.muMode == u'R') {
            const double u1 = m_random.Next();
            p.mu1 = fp::Checked(m.fromMu + u1 * muRange);
            const double u2 = m_random.Next();
            p.kappa1 = fp::Checked(m.fromK + u2 * kRange);
        } else {
            p.mu1 = fp::Checked(m.fromMu + (q - 1) * muRange / n);
            p.kappa1 = fp::Checked(m.fromK + (q - 1) * kRange / n);
        }
        if (p.mu1 < 0) {
            p.mu1 = 0;
        }
        if (p.kappa1 < 0) {
            p.kappa1 = 0;
        }
        listener.Start(p);
    }

    feedback.SetStatus(1, "Second stage average development");
    const TModelPoint& first = run.points.front();
    const AverageSystem avg =
        MakeAverageSystem(m, {first.r64Start, first.r74Start, first.r84Start});
    run.mu1Avg = avg.mu1;
    run.mu2Avg = avg.mu2;
    run.kappa1Avg = avg.kappa1;
    run.kappa2Avg = avg.kappa2;
    StepAges(0.0, m.t2, run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = AverageAtStage2(avg, t, x);
        listener.AverageStage2(1, x, c);
    });
    feedback.StepProgress();
    {
        // The first-stage values at T2 close the gap between the two drawn curves.
        double x = 0;
        const PbComposition atT2 = AverageAtStage1(avg, m.t2, x);
        listener.AverageStage2End(x, atT2.r64);
        run.anchorR64 = atT2.r64;
        run.anchorR74 = atT2.r74;
    }
    StepAges(0.0, m.t2, run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = AverageAtStage2(avg, t, x);
        listener.AverageStage2(2, x, c);
    });
    feedback.StepProgress();

    feedback.SetStatus(1, "First stage average development");
    StepAges(m.t2, m.t1, run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = AverageAtStage1(avg, t, x);
        listener.AverageStage1(x, c);
    });
    feedback.StepProgress();

    runTitle = "T1 " + FormatPicture(m.t1, "####.#", decimalSeparator) + " T2 " +
               FormatPicture(m.t2, "####.#", decimalSeparator) + " sigma " +
               FormatPicture(m.tSigma, "###.#", decimalSeparator) + " mu " +
               FormatPicture(m.fromMu, "####.#", decimalSeparator) + " to " +
               FormatPicture(m.toMu, "####.#", decimalSeparator) + Letter(m.muMode) +
               " %delta mu " + FormatPicture(m.delMuLo, "####", decimalSeparator) + " to " +
               FormatPicture(m.delMuHi, "####", decimalSeparator) + Letter(m.changeMode);
    if (exportTable.entries.size() < static_cast<std::size_t>(n + 1)) {
        exportTable.entries.resize(static_cast<std::size_t>(n + 1));
    }
    TResultExportEntry& zero = exportTable.entries[0];
    zero = TResultExportEntry{};
    zero.name = "Zero";
    zero.x = m.r64_0;
    zero.xAux = m.auxDefault;
    zero.xWeightPct = m.weight6;
    zero.y = m.r74_0;
    zero.yAux = m.auxDefault;
    zero.yWeightPct = m.weight7;
    zero.errorCorrelation = m.rCoeff;
    zero.flag1 = 'N';
    zero.zAux = m.auxDefault;
    headerNumber = 999;
    m_random.SeedFromClock();

    feedback.SetStatus(1, "Stage 1 results");
    for (int q = 1; q <= n; ++q) {
        TModelPoint& p = run.points[static_cast<std::size_t>(q - 1)];
        const double u = m_random.Next();
        p.t2Point = fp::Checked(m.t2 - 0.5 * m.tSigma + u * m.tSigma);
        GrowFirstStage(p, m.t1);
        listener.Stage1Result(p);
        feedback.StepProgress();

        double u1 = 0;
        double u2 = 0;
        if (m.changeMode != u'S' && m.changeMode != u'I') {
            u1 = m_random.Next();
            u2 = m_random.Next();
        }
        ApplyChange(p, m, q, u1, u2);

        feedback.SetStatus(1, "Stage 2 resuls");
        GrowSecondStage(p, m.t1);
        // The apparent source is referred to the nominal T2, not to the point's own time.
        p.muSource =
            CalcMu(m.t2, reference.refAge, reference.refR64, reference.refR74, p.r64Now, p.r74Now);

        TResultExportEntry& e = exportTable.entries[static_cast<std::size_t>(q)];
        e = TResultExportEntry{};
        e.name = FormatPicture(p.pctMu, "########.#", decimalSeparator);
        e.mu1 = p.mu1;
        e.mu2 = p.mu2;
        e.x = p.r64Now;
        e.xAux = m.auxDefault;
        e.xWeightPct = m.weight6;
        e.y = p.r74Now;
        e.yAux = m.auxDefault;
        e.yWeightPct = m.weight7;
        e.errorCorrelation = m.rCoeff;
        e.flag1 = 'Y';
        e.zAux = m.auxDefault;
        RaiseMax(run.maxR64, p.r64Now);
        RaiseMax(run.maxR74, p.r74Now);
        RaiseMax(run.maxR84, p.r84Now);
        RaiseMax(run.maxMu, p.mu1);
        RaiseMax(run.maxMu, p.mu2);
        RaiseMax(run.maxKappa, p.kappa1);
        RaiseMax(run.maxKappa, p.kappa2);
        RaiseMax(run.maxMuSource, p.mu1);
        RaiseMax(run.maxMuSource, p.muSource);
        listener.PresentResult(p);
    }
    exportTable.count = n + 1;
    feedback.StepProgress();

    feedback.SetStatus(1, "Model curve");
    feedback.SetStatus(0, " ");
    StepAges(0.0, m.t1, run.timeStep, [&](double t) {
        double x = 0;
        const PbComposition c = ReferenceCurveAt(reference, t, x);
        RaiseMax(run.maxR64, c.r64);
        RaiseMax(run.maxR74, c.r74);
        RaiseMax(run.maxR84, c.r84);
        listener.ModelCurve(t, x, c);
    });
    feedback.StepProgress();

    // The primary isochron joins point 1's start and today; it steps down from the largest
    // present-day 206Pb/204Pb in about a hundred steps.
    feedback.SetStatus(1, "Primary isochron uranogenic");
    const double maxR64 = static_cast<double>(run.maxR64);
    run.isoStep = fp::Checked((maxR64 - first.r64Start) / 100.0);
    run.primarySlope = fp::Div(first.r74Now - first.r74Start, first.r64Now - first.r64Start);
    run.primaryIntercept = fp::Checked(first.r74Now - run.primarySlope * first.r64Now);
    const auto primaryY = [&](double x) {
        return fp::Checked(run.primarySlope * x + run.primaryIntercept);
    };
    StepIsochron(maxR64, first.r64Start, run.isoStep, [&](double x) {
        listener.PrimaryIsochron(IsochronView::Uranogenic, x, primaryY(x));
    });
    feedback.StepProgress();
    feedback.SetStatus(1, "Primary isochron 4/6 - 7/6");
    StepIsochron(maxR64, first.r64Start, run.isoStep, [&](double x) {
        if (x > 0) {
            listener.PrimaryIsochron(IsochronView::Inverse, fp::Div(1.0, x),
                                     fp::Div(primaryY(x), x));
        }
    });
    feedback.StepProgress();

    // The secondary isochron joins the average system at T2 and today.
    feedback.SetStatus(1, "Secondary isochron uranogenic");
    {
        double x = 0;
        const PbComposition now = AverageAtStage2(avg, 0.0, x);
        run.avgNowR64 = now.r64;
        run.avgNowR74 = now.r74;
    }
    run.secondarySlope = run.avgNowR64 - run.anchorR64 > 1e-9
                             ? fp::Div(run.avgNowR74 - run.anchorR74, run.avgNowR64 - run.anchorR64)
                             : 0.001;
    run.secondaryIntercept = fp::Checked(run.avgNowR74 - run.secondarySlope * run.avgNowR64);
    const auto secondaryY = [&](double x) {
        return fp::Checked(run.secondarySlope * x + run.secondaryIntercept);
    };
    StepIsochron(maxR64, run.anchorR64, run.isoStep, [&](double x) {
        listener.SecondaryIsochron(IsochronView::Uranogenic, x, secondaryY(x));
    });
    feedback.StepProgress();
    StepIsochron(maxR64, run.anchorR64, run.isoStep, [&](double x) {
        if (x > 0) {
            listener.SecondaryIsochron(IsochronView::Inverse, fp::Div(1.0, x),
                                       fp::Div(secondaryY(x), x));
        }
    });
    feedback.StepProgress();

    feedback.SetStatus(1, "Samples");
    listener.Samples();
    feedback.StepProgress();

    listener.Finish(m_page.IsChecked(kUseMinMax), scales);
    feedback.StepProgress();
    feedback.SetProgressVisible(false);
    feedback.SetStatus(1, runTitle);
    feedback.ShowPage(Page::Uranogenic);
}

}  // namespace vandrel
