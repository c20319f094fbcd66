// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

#include "samples/sample_record.h"

namespace vandrel::test {

// A sample row as the tests state it: its number, its Show field and the three ratios to 204Pb
// that place it on the charts; every other ratio stays empty (not measured).
SampleRecord MakeSample(std::string number, std::string show = "",
                        std::optional<double> r64 = std::nullopt,
                        std::optional<double> r74 = std::nullopt,
                        std::optional<double> r84 = std::nullopt);

}  // namespace vandrel::test
