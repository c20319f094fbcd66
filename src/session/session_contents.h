// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "model/definition_page.h"
#include "session_file.h"

// What a session holds taken from the program as it stands, and put back. The window and the
// runner both go through here, so that a session saved by one reruns the same in the other.
namespace vandrel {

// The page's fields and buttons, the "Show samples" check box (which the window keeps on the
// Samples page, not on the Definition page), the samples and the seed of the last run.
SessionState CaptureSession(const DefinitionPage& page, bool showSamples,
                            const std::vector<SampleRecord>& samples,
                            std::optional<std::uint64_t> seed);

// Puts the Definition page as the session holds it. The start mode is clicked first: its click
// shows the parameters kept for its group, which would undo any choice made before it. Then the
// other checked radio buttons are clicked as the user would click them (so that the reference
// model is set), the check boxes set, and last every field text typed, so that no click
// overwrites a text. "Show samples" is left to the caller (see ShowSamplesOf).
void RestoreSession(const SessionState& state, DefinitionPage& page,
                    const std::function<void(std::string_view)>& click);

// The session's "Show samples" choice; none when it holds none.
std::optional<bool> ShowSamplesOf(const SessionState& state);

}  // namespace vandrel
