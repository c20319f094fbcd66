// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

#include "sample_model.h"

// The text box in the corner of the charts "Uranogenic Pb" and "Thorogenic Pb" that states what
// the sample isochron drawn there says, e.g. "Isochron age 1234 ± 56 Ma (1σ), MSWD 1.2, n = 7".
// UTF-8, with "." as decimal point; parts that do not exist are left out (no MSWD for 2 samples,
// no age where the slope belongs to none), and there is no text at all without a fit.
namespace vandrel {

// The 207 isochron: age, MSWD and number of samples of the 207 fit.
std::string UranogenicIsochronText(const SampleIsochrons& isochrons);

// The 208 isochron: MSWD and number of samples of the 208 fit, then the Th/U since the 207 fit's
// age, with that age and the 207 fit's number of samples ("208 isochron: MSWD 1.0, n = 6; Th/U
// 3.85 since the 207 isochron's age, 1234 ± 56 Ma (1σ, n = 7)").
std::string ThorogenicIsochronText(const SampleIsochrons& isochrons);

}  // namespace vandrel
