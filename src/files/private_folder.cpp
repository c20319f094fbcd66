// SPDX-License-Identifier: GPL-3.0-or-later
#include "private_folder.h"

#include <sys/stat.h>

#include <cerrno>

namespace vandrel {

// Walks the normalised path from the root downwards, one mkdir per level because each needs its
// parent, and returns silently at the first error other than EEXIST.
void CreatePrivateFolders(const std::filesystem::path& folder) {
    std::filesystem::path built;
    for (const auto& part : folder.lexically_normal()) {
        built /= part;
        // A trailing slash yields an empty last part, and the root itself is not to be created.
        if (part.empty() || part == built.root_path()) {
            continue;
        }
        if (::mkdir(built.c_str(), 0700) != 0 && errno != EEXIST) {
            return;
        }
    }
}

}  // namespace vandrel
