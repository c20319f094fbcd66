// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>

// The file named on the desktop program's command line (or double-clicked in a file manager):
// handed to the handler of its kind, told apart by the extension as the desktop's MIME types do.
namespace vandrel {

struct StartupFileHandler {
    std::string extension;  // with the dot; matched without regard to case
    std::function<void(const std::filesystem::path&)> open;
};

// Opens the file with the handler of its extension. A file of no known kind is an error that
// names it and the kinds there are.
void OpenStartupFile(const std::filesystem::path& file,
                     std::span<const StartupFileHandler> handlers);

}  // namespace vandrel
