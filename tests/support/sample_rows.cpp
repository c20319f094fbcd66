// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/sample_rows.h"

#include <utility>

namespace vandrel::test {

// Moves the two strings into a default-made record and sets the three ratios, leaving every other
// field as a new SampleRecord has it.
SampleRecord MakeSample(std::string number, std::string show, std::optional<double> r64,
                        std::optional<double> r74, std::optional<double> r84) {
    SampleRecord r;
    r.Sample_No = std::move(number);
    r.Show = std::move(show);
    r.Pb206Pb204 = r64;
    r.Pb207Pb204 = r74;
    r.Pb208Pb204 = r84;
    return r;
}

}  // namespace vandrel::test
