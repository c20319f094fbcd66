// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "json_text_writer.h"
#include "model/memory_page.h"
#include "model/model_controller.h"
#include "model/recording_feedback.h"
#include "plots/recording_sink.h"

// The JSON report of a headless run.
namespace vandrel {

// The report's text, ending in a line break: written straight from the run's own data, member by
// member, without a document tree in between, and handed to `write` in pieces as it is made (a
// report of thousands of points is tens of megabytes, never held whole on its way to a file).
// With samples loaded, what they say (sampleModel, written by the given function as the
// writer's next value) follows the page; growth curves asked for (curves) follow it, and a model
// fit (fit) comes last. A report without any of them has none of these members.
using MemberWriter = std::function<void(JsonTextWriter&)>;
void WriteRunReport(const ModelController& model, const RecordingSink& charts,
                    const RecordingFeedback& feedback, const MemoryDefinitionPage& page,
                    const MemberWriter& sampleModel, const MemberWriter& curves,
                    const nlohmann::ordered_json* fit,
                    const std::function<void(std::string_view)>& write);

}  // namespace vandrel
