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

// The 208 isochron: the age of the 207 fit, MSWD and number of samples of the 208 fit, and the
// source kappa ("..., n = 7, kappa 3.85").
std::string ThorogenicIsochronText(const SampleIsochrons& isochrons);

}  // namespace vandrel
