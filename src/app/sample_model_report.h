// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "json_text_writer.h"
#include "model/definition_page.h"
#include "model/model_parameters.h"
#include "samples/sample_model.h"

// The object "sampleModel" of the runner's JSON: what the loaded samples say by themselves.
namespace vandrel {

// Reference model and regression errors as the Definition page holds them now, read by the
// page's reading rule: a run that failed may not have read them into the parameters. A field
// that cannot be read keeps the value of `fallback`.
ModelParameters SampleModelSettingsOnPage(const DefinitionPage& page,
                                          const ModelParameters& fallback);

// The object written as the writer's next value, row by row: a table of a million samples is
// never held as a document tree. Values that cannot be computed are null, so no not-a-number or
// infinity ever reaches the JSON.
void WriteSampleModelJson(JsonTextWriter& w, const SampleModel& model,
                          std::span<const SampleRecord> rows);

}  // namespace vandrel
