#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "samples/session_file.h"

class QWidget;

namespace vandrel {

class ChartPage;
class DefinitionPage;
class SampleTable;

// The window's side of a session file: the Definition page as the window holds it (the check
// box "Show samples" sits on the Samples page), the sample table and the seed of the last run.
SessionState CaptureWindowSession(const DefinitionPage& page, bool showSamples,
                                  const SampleTable& table, std::optional<std::uint64_t> seed);

// How the user left every chart page. A page whose ranges a session still has to put back after
// its first run (`pending`) keeps those.
std::vector<ChartView> CaptureChartViews(std::span<ChartPage* const> charts,
                                         const std::vector<ChartView>& pending);
// The views of a session, by chart number; a number no page has is passed over.
const ChartView* ViewOfChart(const std::vector<ChartView>& views, int number);

// Puts the Definition page as the session holds it, clicking its radio buttons as the user
// would; the caller puts the sample table and the check box "Show samples".
void RestoreWindowPage(const SessionState& state, DefinitionPage& page, QWidget& pageWidget);

}  // namespace vandrel
