// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <span>

#include "samples/sample_record.h"
#include "session_file.h"

// The commands on the program's documents, written once: the window's menus and the runner's
// options both call these, so that the two cannot drift apart. Each writes its file whole or not
// at all; the file dialogs and the naming of the file in a message stay with the caller.
namespace vandrel {

class ModelController;
struct PbModelValues;

// File > Open: the parameter file into the parameters, then onto the Definition page.
void OpenParameters(const std::filesystem::path& file, ModelController& model);
// File > Save: the parameters the page last showed or the last run read.
void SaveParameters(const std::filesystem::path& file, const ModelController& model);

// Results are current from a successful run until a field that shapes them changes (the run title
// is cleared then): the exports below have nothing to write without them.
bool HasCurrentResults(const ModelController& model);
// The export for the sibling program (.YK3). Writes nothing and returns false without current
// results.
bool ExportResults(const std::filesystem::path& file, const ModelController& model);
// The run's model points as CSV, one row per point. Writes nothing and returns false without
// current results.
bool ExportResultsCsv(const std::filesystem::path& file, const ModelController& model);

// The sample table with each sample's model age, mu and kappa as CSV; values[i] belongs to
// rows[i], and rows without values get empty model cells.
void WriteSamplesCsv(const std::filesystem::path& file, std::span<const SampleRecord> rows,
                     std::span<const PbModelValues> values);

// A session read and checked whole before anything changes: the caller puts it in place.
SessionState OpenSession(const std::filesystem::path& file);
void SaveSession(const std::filesystem::path& file, const SessionState& state);

}  // namespace vandrel
