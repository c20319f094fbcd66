// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup_file.h"

#include <algorithm>
#include <stdexcept>

#include "model/ascii_text.h"
#include "model/user_error.h"

namespace vandrel {

// Picks the first handler whose extension equals the file's, ignoring ASCII case, and lets it open
// the file; with no match it throws a UserError before any handler runs.
void OpenStartupFile(const std::filesystem::path& file,
                     std::span<const StartupFileHandler> handlers) {
    const std::string extension = file.extension().string();
    const auto handler = std::ranges::find_if(handlers, [&](const StartupFileHandler& h) {
        return EqualIgnoringAsciiCase(h.extension, extension);
    });
    if (handler == handlers.end()) {
        std::string kinds;
        for (std::size_t i = 0; i < handlers.size(); ++i) {
            // Three handlers read ".a, .b and .c"; a single one gets the empty joint because i ==
            // 0 is tested first.
            const char* joint = i == 0 ? "" : i + 1 == handlers.size() ? " and " : ", ";
            kinds += joint + handlers[i].extension;
        }
        throw UserError(
            VANDREL_TRANSLATABLE("vandrel::Messages", "Vandrel cannot open %1: it opens %2 files."),
            {file.string(), kinds});
    }
    handler->open(file);
}

}  // namespace vandrel
