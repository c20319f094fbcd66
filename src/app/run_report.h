#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/memory_page.h"
#include "model/model_controller.h"
#include "plots/recording_sink.h"

// The JSON report of a headless run.
namespace vandrel {

struct RunLog {
    std::vector<std::string> status;  // texts of status panel 1, in order
    int progressSteps = 0;
};

nlohmann::ordered_json MakeRunReport(const ModelController& model, const RecordingSink& charts,
                                     const RunLog& log, const MemoryDefinitionPage& page);

}  // namespace vandrel
