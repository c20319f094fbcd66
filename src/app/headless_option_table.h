// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>

#include "option_table.h"

namespace vandrel {

// Every option of vandrel-run, in the order --help lists them.
std::span<const OptionSpec> HeadlessOptionTable();

}  // namespace vandrel
