// SPDX-License-Identifier: GPL-3.0-or-later
#include "session/session_contents.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "model/page_fields.h"
#include "model/random_source.h"
#include "model/wired_page.h"
#include "plots/discarding_sink.h"
#include "plots/plot_filler.h"

namespace vandrel {
namespace {

// What one run leaves behind, held by value so that the runs of two separate pages can be compared
// afterwards.
struct RunOutcome {
    std::string title;
    std::vector<ModelPoint> points;
};

// Calculates without drawing and copies the title and the points out of the model, so the outcome
// doesn't change if the page is used again.
RunOutcome Calculate(WiredPage& wired) {
    DiscardingSink nowhere;
    PlotFiller filler(nowhere, nullptr, [] { return false; });
    wired.Calculate(filler);
    return {wired.model.runTitle, wired.model.run.points};
}

// Compares with no tolerance, because a rerun from the same seed and settings should repeat the
// same arithmetic. The size check comes first and keeps the index valid for both lists. A NaN
// differs from itself, so a point holding one in a compared field counts as different.
bool SamePoints(const std::vector<ModelPoint>& a, const std::vector<ModelPoint>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].r64Now != b[i].r64Now || a[i].r74Now != b[i].r74Now ||
            a[i].r84Now != b[i].r84Now || a[i].mu1 != b[i].mu1 || a[i].mu2 != b[i].mu2 ||
            a[i].t2Point != b[i].t2Point || a[i].pctMu != b[i].pctMu) {
            return false;
        }
    }
    return true;
}

// Start mode, mu mode of that start and change mode: every combination a user can click.
using Modes = std::tuple<std::string_view, std::string_view, std::string_view>;

// One test per mode combination, each with two fresh pages of its own.
class SessionRerun : public ::testing::TestWithParam<Modes> {};

// Sets the modes on one page, runs it, passes its session through JSON text into a second page and
// runs that one. Equal points show that the session holds what the run depends on, including the
// seed.
TEST_P(SessionRerun, ASavedSessionReopenedRepeatsItsRun) {
    const auto [start, mu, change] = GetParam();
    constexpr std::uint64_t kSeed = 12345;
    WiredPage first(std::make_unique<MersenneUniformSource>(kSeed));
    // The start mode is clicked first because the mu mode clicked next belongs to that start.
    first.Click(start);
    first.Click(mu);
    first.Click(change);
    const RunOutcome original = Calculate(first);
    const SessionState saved =
        CaptureSession(first.page, first.page.IsChecked(kShowSamples), {}, kSeed);

    // Going through SessionJson and ParseSession, and not handing over saved directly, also
    // catches anything the text form would lose.
    const SessionState reopened = ParseSession(SessionJson(saved), "s.vandrel");
    // The random source takes its seed when the page is built, so the session has to be parsed
    // before this. The seed is optional and is dereferenced unchecked, which holds because
    // CaptureSession was given one above.
    WiredPage second(std::make_unique<MersenneUniformSource>(*reopened.seed));
    // Restoring gets a callback that clicks buttons by name, so the second page goes through its
    // normal click handling.
    RestoreSession(reopened, second.page, [&](std::string_view name) { second.Click(name); });
    const RunOutcome again = Calculate(second);

    EXPECT_EQ(again.title, original.title);
    EXPECT_TRUE(SamePoints(again.points, original.points));
    // Matching points alone could hide a wrong button, so the three clicked modes are checked on
    // the page as well.
    for (std::string_view button : {start, mu, change}) {
        EXPECT_TRUE(second.page.IsChecked(button)) << button;
    }
}

// Two starts, two mu modes and three change modes give 12 cases. The mu names ending in Mix go
// only with kMixedStart, the other two only with kUniformStart.
INSTANTIATE_TEST_SUITE_P(EveryMode, SessionRerun,
                         ::testing::Values(Modes{kUniformStart, kRandomMu, kRandomChange},
                                           Modes{kUniformStart, kRandomMu, kSteppedChange},
                                           Modes{kUniformStart, kRandomMu, kInverseSteppedChange},
                                           Modes{kUniformStart, kSteppedMu, kRandomChange},
                                           Modes{kUniformStart, kSteppedMu, kSteppedChange},
                                           Modes{kUniformStart, kSteppedMu, kInverseSteppedChange},
                                           Modes{kMixedStart, kRandomMuMix, kRandomChange},
                                           Modes{kMixedStart, kRandomMuMix, kSteppedChange},
                                           Modes{kMixedStart, kRandomMuMix, kInverseSteppedChange},
                                           Modes{kMixedStart, kSteppedMuMix, kRandomChange},
                                           Modes{kMixedStart, kSteppedMuMix, kSteppedChange},
                                           Modes{kMixedStart, kSteppedMuMix,
                                                 kInverseSteppedChange}));

TEST(SessionContents, ShowSamplesTravelsBesideThePage) {
    WiredPage wired(std::make_unique<MersenneUniformSource>(1));
    SampleRecord row;
    row.Sample_No = "A-1";
    const SessionState shown = CaptureSession(wired.page, true, {row}, 7);
    // Comparing with an optional keeps three answers apart: shown, hidden and not stated. The last
    // is what a default SessionState gives at the end of this test.
    EXPECT_EQ(ShowSamplesOf(shown), std::optional<bool>(true));
    EXPECT_EQ(shown.samples.size(), 1u);
    EXPECT_EQ(shown.seed, std::optional<std::uint64_t>(7));
    EXPECT_EQ(ShowSamplesOf(CaptureSession(wired.page, false, {}, std::nullopt)),
              std::optional<bool>(false));
    EXPECT_EQ(ShowSamplesOf(SessionState{}), std::nullopt);
}

}  // namespace
}  // namespace vandrel
