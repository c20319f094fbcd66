// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/temp_folder.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace vandrel::test {

TempFolder::TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vandrel-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
    }
    m_path = pattern;
}

TempFolder::~TempFolder() {
    // A test may have taken the write permission away to see a save fail.
    std::error_code ignored;
    std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(m_path, ignored);
}

}  // namespace vandrel::test
