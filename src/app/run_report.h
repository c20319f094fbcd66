#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/memory_page.h"
#include "model/model_controller.h"
#include "model/recording_feedback.h"
#include "plots/recording_sink.h"

// The JSON report of a headless run.
namespace vandrel {

nlohmann::ordered_json MakeRunReport(const ModelController& model, const RecordingSink& charts,
                                     const RecordingFeedback& feedback,
                                     const MemoryDefinitionPage& page);

}  // namespace vandrel
