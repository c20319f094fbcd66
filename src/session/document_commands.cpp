// SPDX-License-Identifier: GPL-3.0-or-later
#include "document_commands.h"

#include "files/atomic_file.h"
#include "files/parameter_file.h"
#include "files/point_table_csv.h"
#include "files/result_file.h"
#include "model/model_controller.h"
#include "samples/sample_model_csv.h"

namespace vandrel {

// Passes each document command on to the reader or writer of its file format, handing over the
// parts of the model or session it needs. Nothing is caught here, so an error thrown below goes on
// to the caller. Opening parameters fills the model's parameters before showing them, and the two
// result exports first ask whether the model holds current results.
void OpenParameters(const std::filesystem::path& file, ModelController& model) {
    OpenParameterFile(file, model.params);
    model.ShowParameters();
}

void SaveParameters(const std::filesystem::path& file, const ModelController& model) {
    SaveParameterFile(file, model.params);
}

bool HasCurrentResults(const ModelController& model) {
    return !model.runTitle.empty();
}

bool ExportResults(const std::filesystem::path& file, const ModelController& model) {
    if (!HasCurrentResults(model)) {
        return false;
    }
    ExportResultFile(file, model.runTitle, model.headerNumber, model.exportTable);
    return true;
}

bool ExportResultsCsv(const std::filesystem::path& file, const ModelController& model) {
    if (!HasCurrentResults(model)) {
        return false;
    }
    WritePointTableCsv(file, model.run.points);
    return true;
}

void WriteSamplesCsv(const std::filesystem::path& file, std::span<const SampleRecord> rows,
                     std::span<const PbModelValues> values) {
    // The table is built as text in memory first, so a failure while building it leaves the target
    // file untouched.
    WriteFileAtomically(file, SampleModelCsv(rows, values));
}

SessionState OpenSession(const std::filesystem::path& file) {
    return OpenSessionFile(file);
}

void SaveSession(const std::filesystem::path& file, const SessionState& state) {
    SaveSessionFile(file, state);
}

}  // namespace vandrel
