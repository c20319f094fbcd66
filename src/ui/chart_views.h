// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "session/session_file.h"

namespace vandrel {

class ChartPage;

// How the user left every chart page. A page whose ranges a session still has to put back after
// its first run (`pending`) keeps those.
std::vector<ChartView> CaptureChartViews(std::span<ChartPage* const> charts,
                                         const std::vector<ChartView>& pending);
// The views of a session, by chart number; a number no page has is passed over.
const ChartView* ViewOfChart(const std::vector<ChartView>& views, int number);

}  // namespace vandrel
