// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

// The user's well-known folders as the desktop names them in its own language ("Dokumente",
// "Documents"), from the file that xdg-user-dirs keeps: $XDG_CONFIG_HOME/user-dirs.dirs.
namespace vandrel {

// The folder of the line XDG_<NAME>_DIR="..." in `file`, with "$HOME" replaced by `home`, as
// xdg-user-dir reads it. None when the file or the line is missing or unreadable, when the value
// is not "$HOME/..." or an absolute path, or when it is the home folder itself (the desktop's way
// of saying the folder is switched off).
std::optional<std::filesystem::path> UserDirFromFile(const std::filesystem::path& file,
                                                     std::string_view name,
                                                     const std::filesystem::path& home);

// The same for the current user: the file under $XDG_CONFIG_HOME (an absolute path) or
// ~/.config.
std::optional<std::filesystem::path> UserDir(std::string_view name,
                                             const std::filesystem::path& home);

}  // namespace vandrel
