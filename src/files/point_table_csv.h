// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "model/model_run.h"

// The model points of a run as comma-separated text, for spreadsheets and scripts: a header row
// of plain column names with their units, then one line per point in run order. Each line holds
// every field of the point and the ratios the charts derive from it. Numbers are written as in
// the sample CSV (the shortest text that reads back as the same double, "."); a value that cannot
// be computed, such as a ratio to a zero 206Pb/204Pb, is an empty cell.
namespace vandrel {

std::string PointTableCsv(std::span<const ModelPoint> points);

// Writes the table whole or not at all.
void WritePointTableCsv(const std::filesystem::path& target, std::span<const ModelPoint> points);

}  // namespace vandrel
