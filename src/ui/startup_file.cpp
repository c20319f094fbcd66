#include "startup_file.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "model/user_error.h"

namespace vandrel {
namespace {

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void OpenStartupFile(const std::filesystem::path& file,
                     std::span<const StartupFileHandler> handlers) {
    const std::string extension = file.extension().string();
    const auto handler = std::ranges::find_if(handlers, [&](const StartupFileHandler& h) {
        return SameIgnoringCase(h.extension, extension);
    });
    if (handler == handlers.end()) {
        std::string kinds;
        for (const StartupFileHandler& h : handlers) {
            kinds += (kinds.empty() ? "" : " and ") + h.extension;
        }
        throw UserError("Vandrel cannot open " + file.string() + ": it opens " + kinds + " files.");
    }
    handler->open(file);
}

}  // namespace vandrel
