#pragma once

#include <cstdint>
#include <optional>

#include "samples/session_file.h"

class QWidget;

namespace vandrel {

class DefinitionPage;
class SampleTable;

// The window's side of a session file: the Definition page as the window holds it (the check
// box "Show samples" sits on the Samples page), the sample table and the seed of the last run.
SessionState CaptureWindowSession(const DefinitionPage& page, bool showSamples,
                                  const SampleTable& table, std::optional<std::uint64_t> seed);

// Puts the Definition page as the session holds it, clicking its radio buttons as the user
// would; the caller puts the sample table and the check box "Show samples".
void RestoreWindowPage(const SessionState& state, DefinitionPage& page, QWidget& pageWidget);

}  // namespace vandrel
