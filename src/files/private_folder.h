// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>

namespace vandrel {

// Creates the folder and every missing folder above it with mode 0700 (less the umask), as the
// XDG base directory rule asks of folders under the data home: a user's settings and samples
// are not for others to read. Folders that exist are left as they are. Errors are left to the
// save that follows, which reports them.
void CreatePrivateFolders(const std::filesystem::path& folder);

// New settings and sample store files are readable by their owner only.
inline constexpr unsigned kPrivateFileMode = 0600;

}  // namespace vandrel
