// SPDX-License-Identifier: GPL-3.0-or-later
#include "model_controller.h"

#include <stdexcept>

#include "constants.h"
#include "export_entries.h"
#include "fp_error.h"
#include "growth.h"
#include "number_text.h"
#include "page_fields.h"
#include "run_phases.h"
#include "translatable.h"
#include "user_error.h"

namespace vandrel {
namespace {

// Moves parameters between the Definition page and params, and runs the model with them. The
// page's buttons decide which fields are read or written, so they must be in their final state
// before a transfer. Calculate() reads the page, writes the values back, sets the reference model
// and drives the phases in a fixed order: starting compositions, average curves, single points,
// reference curve, isochrons, samples. The points and their maxima gather in run, while the
// listener receives results and the feedback object shows progress.
constexpr const char* kErrorInitialising =
    VANDREL_TRANSLATABLE("vandrel::Messages", "Error initialising data arrays");

double ValueOf(const ModelParameters& params, const ParameterField& field) {
    return std::visit([&](auto member) { return static_cast<double>(params.*member); },
                      field.value);
}

// The field's member pointer selects the target in params, and the type of that member selects the
// parser: an int is read as a whole number, anything else as a floating-point one.
void ReadField(DefinitionPage& page, ModelParameters& params, const ParameterField& field) {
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

void ShowField(DefinitionPage& page, const ModelParameters& params, const ParameterField& field) {
    page.SetText(field.name, FormatDisplay(ValueOf(params, field), field.pattern));
}

}  // namespace

// UserError gets this text unfilled, with the limit as a separate argument, while
// PointCountMessage() fills in %1 itself. Both take the limit from kMaxPoints and so stay in step
// with the check.
constexpr const char* kPointCountTemplate =
    VANDREL_TRANSLATABLE("vandrel::Messages", "The number of points must lie between 1 and %1");

std::string PointCountMessage() {
    return FillTemplate(kPointCountTemplate, {std::to_string(kMaxPoints)});
}

ModelController::ModelController(DefinitionPage& page, RandomSource& random)
    : m_page(page), m_random(random) {}

// Copies the page into params, taking only the start fields of the checked start mode. The choice
// of reference model is merely noted in params here; reference itself changes when
// SetReferenceModel() is called.
void ModelController::ReadParameters() {
    const bool uniform = m_page.IsChecked(kUniformStart);
    params.startMode = uniform ? StartMode::Uniform : StartMode::Mixed;
    params.referenceModel = m_page.IsChecked(kSingleStage) ? ReferenceModelChoice::SingleStage
                                                           : ReferenceModelChoice::StaceyKramers;
    for (const ParameterField& field : uniform ? UniformStartFields() : MixedStartFields()) {
        ReadField(m_page, params, field);
    }
    // Each start mode has its own pair of mu buttons, so the pair belonging to the checked mode is
    // the one asked.
    params.muMode =
        m_page.IsChecked(uniform ? kRandomMu : kRandomMuMix) ? MuMode::Random : MuMode::Stepped;
    for (const ParameterField& field : RegressionFields()) {
        ReadField(m_page, params, field);
    }
    for (const ParameterField& field : ChangeAgeFields()) {
        ReadField(m_page, params, field);
    }
    for (const ParameterField& field : ChangePercentFields()) {
        ReadField(m_page, params, field);
        // A change below -100 % would make U/Pb or Th/U negative.
        const bool isMinimum = field.name == kFieldDelMuLo || field.name == kFieldDelKLo;
        // A reference into params, so the clamp below changes the parameter itself: a minimum of
        // -120 becomes -100 both there and on the page, which leaves a factor of 1 - 100/100 = 0.
        // The std::get requires each of these fields to be a double and throws for another type.
        double& value = params.*std::get<double ModelParameters::*>(field.value);
        if (isMinimum && value < -100.0) {
            value = -100.0;
            m_page.SetText(field.name, "-100.00");
            m_page.ShowWarning(std::string(kMinChangeWarning));
        }
    }
    // With none of the three buttons checked, changeMode keeps its previous value.
    if (m_page.IsChecked(kRandomChange)) {
        params.changeMode = ChangeMode::Random;
    } else if (m_page.IsChecked(kSteppedChange)) {
        params.changeMode = ChangeMode::Stepped;
    } else if (m_page.IsChecked(kInverseSteppedChange)) {
        params.changeMode = ChangeMode::InverseStepped;
    }
}

// Writes params over the page, so text in these fields that ReadParameters() has not yet taken in
// is replaced. The start fields written are those of the checked start mode. At the end reference
// is set from the page's stage button, not from params.referenceModel.
void ModelController::ShowParameters() {
    if (m_page.IsChecked(kUniformStart)) {
        for (const ParameterField& field : UniformStartFields()) {
            ShowField(m_page, params, field);
        }
        m_page.SetChecked(params.muMode == MuMode::Random ? kRandomMu : kSteppedMu, true);
    }
    if (m_page.IsChecked(kMixedStart)) {
        for (const ParameterField& field : MixedStartFields()) {
            ShowField(m_page, params, field);
        }
        m_page.SetChecked(params.muMode == MuMode::Random ? kRandomMuMix : kSteppedMuMix, true);
    }
    for (auto fields : {RegressionFields(), ChangeAgeFields(), ChangePercentFields()}) {
        for (const ParameterField& field : fields) {
            ShowField(m_page, params, field);
        }
    }
    switch (params.changeMode) {
        case ChangeMode::Random:
            m_page.SetChecked(kRandomChange, true);
            break;
        case ChangeMode::Stepped:
            m_page.SetChecked(kSteppedChange, true);
            break;
        case ChangeMode::InverseStepped:
            m_page.SetChecked(kInverseSteppedChange, true);
            break;
        default:
            break;  // a letter from a hand-made file leaves the buttons as they are
    }
    SetReferenceModel(reference, m_page.IsChecked(kSingleStage)
                                     ? ReferenceModelChoice::SingleStage
                                     : ReferenceModelChoice::StaceyKramers);
}

void ModelController::Reset() {
    ShowParameters();
    runTitle.clear();
}

// The uniform start button has to be checked before this call: ShowParameters() chooses the fields
// to fill by it, and the lines after that only switch the visible group.
void ModelController::ChooseUniformStart() {
    ShowParameters();
    m_page.SetGroupVisible(kGroupStartUniform, true);
    m_page.SetGroupVisible(kGroupStartMix, false);
}

void ModelController::ChooseMixedStart() {
    ShowParameters();
    m_page.SetGroupVisible(kGroupStartMix, true);
    m_page.SetGroupVisible(kGroupStartUniform, false);
}

void ModelController::ChooseSingleStage() {
    SetReferenceModel(reference, ReferenceModelChoice::SingleStage);
}

void ModelController::ChooseTwoStage() {
    SetReferenceModel(reference, ReferenceModelChoice::StaceyKramers);
}

void ModelController::FieldEdited(std::string_view field) {
    if (IsOutOfDateField(field)) {
        runTitle.clear();
    }
}

// Reads the age t1 from the page into params and shows the reference model's composition at that
// age. The three ratios go to the page alone; params does not receive them here.
void ModelController::CalculateModelValues() {
    params.t1 = ReadLeadingNumber(m_page.Text(kFieldT1));
    const PbComposition c = ModelCompositionAt(reference, params.t1);
    m_page.SetText(kFieldR64_0, FormatDisplay(c.r64, "  ##0.000"));
    m_page.SetText(kFieldR74_0, FormatDisplay(c.r74, "  ##0.000"));
    m_page.SetText(kFieldR84_0, FormatDisplay(c.r84, "  ##0.000"));
}

void ModelController::Calculate(RunListener& listener, RunFeedback& feedback) {
    // A count the results cannot hold is refused before anything of the last run is touched.
    const int requested = ReadLeadingInteger(
        m_page.Text(m_page.IsChecked(kUniformStart) ? kFieldNPoints : kFieldNPointsMix));
    // Zero, negative and too large counts throw here, while kMaxPoints itself is accepted. The
    // maxima, the export table and the progress display are then still as the last run left them.
    if (requested < 1 || requested > kMaxPoints) {
        throw UserError(kPointCountTemplate, {std::to_string(kMaxPoints)});
    }

    feedback.SetProgressPosition(0);
    feedback.SetProgressVisible(true);
    feedback.ShowPage(Page::Definition);
    // The point loop only raises these maxima, so without the reset a larger value from the last
    // run would survive into this one.
    run.maxR64 = run.maxR74 = run.maxR84 = 0;
    run.maxMu = run.maxKappa = run.maxMuSource = 0;
    const GraphScales scales = ReadGraphScales();

    feedback.SetStatus(0, " ");
    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Initialising data arrays"));
    try {
        // A failure to clear becomes a warning and the run goes on.
        listener.ClearAll();
    } catch (const std::exception&) {
        m_page.ShowWarning(kErrorInitialising);
    }
    feedback.StepProgress();

    ReadParameters();
    ShowParameters();
    SetReferenceModel(reference, params.referenceModel);
    // Has to follow SetReferenceModel(), because refAge belongs to the model in use: a refAge of
    // 3700 gives a step of 18.5. It also comes before Begin(), which hands run to the listener.
    run.timeStep = reference.refAge / 200.0;
    listener.Begin(RunContext{params, reference, run});
    RunPhases phases(params, reference, run, m_random, listener);
    feedback.StepProgress();

    phases.StartingCompositions();
    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Starting compositions"));
    phases.FirstStageValues();

    feedback.SetStatus(1,
                       VANDREL_TRANSLATABLE("vandrel::Status", "Second stage average development"));
    // The average system found here is passed on to the two curves that follow and to the
    // secondary isochron, so this phase must come before them.
    const AverageSystem average = phases.SecondStageCurve();
    feedback.StepProgress();
    phases.SecondStageCurveAgain(average);
    feedback.StepProgress();
    feedback.SetStatus(1,
                       VANDREL_TRANSLATABLE("vandrel::Status", "First stage average development"));
    phases.FirstStageCurve(average);
    feedback.StepProgress();

    const int n = params.nPoints;
    runTitle = RunTitle(params, decimalSeparator);
    // The table grows but never shrinks here; count tells how many entries belong to this run.
    // After a run of 200 points, one of 50 leaves 201 entries with a count of 51. Entry 0 is the
    // zero entry, so point q sits in entry q but in run.points at q - 1.
    if (exportTable.entries.size() < static_cast<std::size_t>(n + 1)) {
        exportTable.entries.resize(static_cast<std::size_t>(n + 1));
    }
    exportTable.entries[0] = ZeroEntry(params);
    headerNumber = 999;
    m_random.SeedFromClock();

    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Stage 1 results"));
    for (int q = 1; q <= n; ++q) {
        // Each point is worked on in place, so the order matters: first stage, change, second
        // stage. The export entry, the maxima and the listener come after these, when the point
        // has its present-day values.
        ModelPoint& p = run.points[static_cast<std::size_t>(q - 1)];
        phases.FirstStage(p);
        feedback.StepProgress();
        phases.Change(p, q);
        // "resuls" is how users and their scripts know this status text; kept on purpose.
        feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Stage 2 resuls"));
        phases.SecondStage(p);
        exportTable.entries[static_cast<std::size_t>(q)] = PointEntry(p, params, decimalSeparator);
        RaiseMax(run.maxR64, p.r64Now);
        RaiseMax(run.maxR74, p.r74Now);
        RaiseMax(run.maxR84, p.r84Now);
        // maxMu covers both stages of the points, maxMuSource the first stage and the source: mu1
        // 8, mu2 12 and muSource 9 give 12 and 9.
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

    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Model curve"));
    feedback.SetStatus(0, " ");
    phases.ReferenceCurve();
    feedback.StepProgress();

    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Primary isochron uranogenic"));
    // The isochrons wait for the point loop because a line is stepped down from the largest
    // present-day 206Pb/204Pb, which is known only once all points are done. The line is computed
    // once and then drawn in both views.
    phases.PrimaryIsochronLine();
    phases.DrawPrimaryIsochron(IsochronView::Uranogenic);
    feedback.StepProgress();
    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Primary isochron 4/6 - 7/6"));
    phases.DrawPrimaryIsochron(IsochronView::Inverse);
    feedback.StepProgress();

    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Secondary isochron uranogenic"));
    phases.SecondaryIsochronLine(average);
    phases.DrawSecondaryIsochron(IsochronView::Uranogenic);
    feedback.StepProgress();
    phases.DrawSecondaryIsochron(IsochronView::Inverse);
    feedback.StepProgress();

    feedback.SetStatus(1, VANDREL_TRANSLATABLE("vandrel::Status", "Samples"));
    listener.Samples();
    feedback.StepProgress();

    listener.Finish(m_page.IsChecked(kUseMinMax), scales);
    feedback.StepProgress();
    feedback.SetProgressVisible(false);
    // Set last, since the phases above wrote their own names to the same status field.
    feedback.SetStatus(1, runTitle);
    feedback.ShowPage(Page::Uranogenic);
}

// Without the tick the scales keep their initial values and the text of the six fields is not
// parsed.
GraphScales ModelController::ReadGraphScales() const {
    // The user's axis ranges are read only when they are to be used.
    GraphScales scales;
    if (m_page.IsChecked(kUseMinMax)) {
        scales.min64 = ReadLeadingNumber(m_page.Text(kFieldMin64));
        scales.min74 = ReadLeadingNumber(m_page.Text(kFieldMin74));
        scales.min84 = ReadLeadingNumber(m_page.Text(kFieldMin84));
        scales.max64 = ReadLeadingNumber(m_page.Text(kFieldMax64));
        scales.max74 = ReadLeadingNumber(m_page.Text(kFieldMax74));
        scales.max84 = ReadLeadingNumber(m_page.Text(kFieldMax84));
    }
    return scales;
}

}  // namespace vandrel
