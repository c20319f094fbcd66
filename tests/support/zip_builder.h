// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "support/compound_file_builder.h"

namespace vandrel::test {

// A zip archive in memory holding the given parts (name, content), deflated as spreadsheet
// programs store them.
Bytes ZipOf(const std::vector<std::pair<std::string, std::string>>& parts);

}  // namespace vandrel::test
