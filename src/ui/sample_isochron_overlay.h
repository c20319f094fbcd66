// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <QObject>
#include <QString>

#include "model/error_ellipse.h"
#include "model/growth_model.h"
#include "model/translatable.h"

#include "model/model_parameters.h"
#include "samples/isochron_settings.h"
#include "samples/sample_model.h"
#include "samples/sample_record.h"

class QCPGraph;
class QCPItemText;

// What the window draws on the charts "Uranogenic Pb" and "Thorogenic Pb" over a run's samples:
// the isochron fitted to the samples shown, with the text box stating its age, and each shown
// sample's 95 % error ellipse. It is the window's own addition after the run: the run's series,
// their order and what the headless runner reports stay as they are.
namespace vandrel {

class ChartPage;
class SampleEllipsesPlottable;

enum class IsochronChart { Uranogenic, Thorogenic };

inline constexpr const char* kSampleIsochronTitle =
    VANDREL_TRANSLATABLE("vandrel::Charts", "Sample isochron");
inline constexpr const char* kSampleEllipsesTitle =
    VANDREL_TRANSLATABLE("vandrel::Charts", "Sample error ellipses (95 %)");

// What a point's tool tip tells of a sample shown by the last run: its number, and the ratios its
// model age is taken from.
struct ShownSample {
    std::string name;
    std::optional<double> pb206Pb204, pb207Pb204, pb208Pb204;
};

class SampleIsochronOverlay : public QObject {
    Q_OBJECT
  public:
    // Adds the isochron after the chart's own series, the ellipses on a layer beneath them.
    SampleIsochronOverlay(ChartPage& page, IsochronChart kind);

    // After a run that drew the samples: the samples shown on the charts, in the order of the
    // chart's sample points, the error ellipses of those that have one on this chart, and the
    // run's parameters.
    void Show(std::shared_ptr<const std::vector<ShownSample>> shown,
              std::vector<EllipseShape> ellipses, const ModelParameters& params,
              const SampleIsochronReports& reports, const IsochronSettings& settings);
    // The text box again, as the isochron settings now state the same reports.
    void ShowText(const SampleIsochronReports& reports, const IsochronSettings& settings);
    // Nothing of the samples is on the chart.
    void Clear();
    // A growth model chosen on the Samples page: the points' tool tips give their model ages
    // against it and the text box names it; none: the run's reference model, as before.
    void SetGrowthModel(const std::optional<GrowthModel>& model);

    QCPGraph* Isochron() const { return m_line; }
    SampleEllipsesPlottable* Ellipses() const { return m_ellipses; }
    QCPItemText* TextBox() const { return m_text; }

  private:
    void SetTextOf(const SampleIsochronReports& reports, const IsochronSettings& settings);
    void DrawAcrossView();
    // The isochron text with, when a growth model is chosen, a line naming it.
    void ShowIsochronText();
    QString SampleToolTip(std::size_t point) const;

    ChartPage& m_page;
    IsochronChart m_kind;
    QCPGraph* m_line = nullptr;
    SampleEllipsesPlottable* m_ellipses = nullptr;
    QCPItemText* m_text = nullptr;
    std::optional<std::pair<double, double>> m_fit;  // slope and intercept
    // The shown samples in the order of the chart's sample points, and the model their tool
    // tips' ages are taken against.
    std::shared_ptr<const std::vector<ShownSample>> m_shownRows;
    ReferenceModelChoice m_reference = ReferenceModelChoice::StaceyKramers;
    bool m_shown = false;  // anything of the overlay is on the chart
    std::optional<GrowthModel> m_growth;
    std::string m_isochronText;
};

// Both charts' overlays, as the window keeps them.
class SampleOverlays {
  public:
    SampleOverlays(ChartPage& uranogenic, ChartPage& thorogenic);
    // After each run: samplesDrawn says whether the run put the samples on the charts.
    void AfterRun(bool samplesDrawn, std::span<const SampleRecord> rows,
                  const ModelParameters& params);
    void Clear();
    // How the chart texts state the isochrons; the texts follow at once.
    void SetIsochronSettings(const IsochronSettings& settings);
    const IsochronSettings& Settings() const { return m_settings; }
    // What the last run's samples reported; none while no samples are on the charts.
    const std::optional<SampleIsochronReports>& Reports() const { return m_reports; }
    // Called after every change of the reports (a run, a clear).
    void SetReportsChanged(std::function<void()> changed) { m_reportsChanged = std::move(changed); }
    void SetGrowthModel(const std::optional<GrowthModel>& model);
    SampleIsochronOverlay& Uranogenic() { return m_uranogenic; }
    SampleIsochronOverlay& Thorogenic() { return m_thorogenic; }

  private:
    void Report();

    SampleIsochronOverlay m_uranogenic;
    SampleIsochronOverlay m_thorogenic;
    IsochronSettings m_settings;
    // The points of the last run's two isochrons, kept so that another growth model can be met;
    // none while no samples are on the charts.
    std::optional<std::pair<std::vector<YorkPoint>, std::vector<YorkPoint>>> m_isochronPoints;
    ReferenceModelChoice m_reference = ReferenceModelChoice::StaceyKramers;
    std::optional<GrowthModel> m_growth;
    std::optional<SampleIsochronReports> m_reports;
    std::function<void()> m_reportsChanged;
};

}  // namespace vandrel
