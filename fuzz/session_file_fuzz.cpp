// SPDX-License-Identifier: GPL-3.0-or-later
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/user_error.h"
#include "session/session_file.h"

// Any byte string must give a session or a UserError: no crash, no hang, bounded memory. What
// opens is written again, as saving it would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        const std::string_view text(reinterpret_cast<const char*>(data), size);
        const vandrel::SessionState state = vandrel::ParseSession(text, "fuzz.vandrel");
        vandrel::SessionJson(state);
    } catch (const vandrel::UserError&) {
    }
    return 0;
}
