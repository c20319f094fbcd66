// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// The samples' model values as the Samples grid shows them, so that a chart's tool tip repeats
// the grid's digits instead of formatting them again its own way.
namespace vandrel {

enum class ModelValueKind { Age, Mu, Kappa };

// Fixed places (the age in Ma to 3, mu and kappa to 4), rounded as the Definition page's
// patterns round, with the given decimal separator and never a thousands separator
// ("-1623.733").
std::string ModelValueText(ModelValueKind kind, double value, char decimalSeparator);

}  // namespace vandrel
