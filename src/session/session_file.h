// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/growth_model_settings.h"
#include "model/model_fit_summary.h"
#include "samples/isochron_settings.h"
#include "samples/sample_record.h"

// A session file (".vandrel"): everything a user set up, so that reopening it and pressing
// Calculate repeats the run. It is JSON: the format name and version, every Definition-page
// field text by its control name, every radio button and check box, the reference model, the
// seed of the last run and the sample table with all nine fields. The window keeps how the user
// left the chart pages (legend check boxes, zoomed or panned axes) in an object of its own that
// the runner carries along unused. The last fit of the model to the samples, when there was one,
// is kept in the shape of the runner's "fit" object. From version 2 on, the growth models the
// user chose, defined or drew ("growthModels") are kept where they differ from the defaults;
// a file of version 1 still opens.
namespace vandrel {

inline constexpr std::string_view kSessionFormatName = "Vandrel session";
// Version 2 adds the samples' own errors, the isochron settings and the growth models; version
// 1 files still open.
inline constexpr int kSessionFormatVersion = 2;
// The oldest version this program still opens.
inline constexpr int kOldestSessionFormatVersion = 1;

// How the user left one chart page: the ticked and unticked legend entries, and the axis ranges
// where the user zoomed or panned away from the ranges the run laid out.
struct ChartView {
    int number = 0;                                      // the chart's number in the catalogue
    std::vector<std::pair<std::string, bool>> legend{};  // series title, shown
    std::optional<std::pair<double, double>> x{}, y{};   // lower, upper; none at the run's own

    bool operator==(const ChartView&) const = default;
};

struct SessionState {
    std::map<std::string, std::string, std::less<>> fields;  // by control name
    std::map<std::string, bool, std::less<>> buttons;        // by control name
    std::optional<std::uint64_t> seed;                       // none when the run replayed draws
    std::vector<SampleRecord> samples;
    std::vector<ChartView> charts;  // only the pages the user changed
    std::optional<FitSummary> fit;  // the last fit; its page values in the order of their names
    // How the window states the sample isochrons ("isochronSettings"); none in older files.
    std::optional<IsochronSettings> isochron;
    // None where the user kept the defaults (the page's model, no user model, no curves).
    std::optional<GrowthModelSettings> growthModels;

    bool operator==(const SessionState&) const = default;
};

// The file's text; equal states give equal bytes.
std::string SessionJson(const SessionState& state);
// Reads a whole file's text. A text that is not a session of a version this program knows, or
// that names an unknown control, throws a UserError naming the file; nothing is returned half.
SessionState ParseSession(std::string_view text, const std::string& fileName);

// Every Definition-page field a session holds, by control name: the parameters and the chart
// scales.
std::vector<std::string_view> SessionFieldNames();

// Written whole or not at all.
void SaveSessionFile(const std::filesystem::path& target, const SessionState& state);
SessionState OpenSessionFile(const std::filesystem::path& source);

}  // namespace vandrel
