// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "json_text_writer.h"
#include "model/growth_model.h"

// The array "curves" of the runner's JSON (--curves): each growth model asked for, with its
// points every 10 Ma from its start to today.
namespace vandrel {

// [{"id", "name", "points": [{"age", "r64", "r74", "r84"}, ...]}, ...], written as the writer's
// next value.
void WriteGrowthCurvesJson(JsonTextWriter& w, std::span<const GrowthModel> models);

}  // namespace vandrel
