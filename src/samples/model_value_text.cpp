// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/model_value_text.h"

#include <algorithm>

#include "model/number_text.h"

namespace vandrel {

std::string ModelValueText(ModelValueKind kind, double value, char decimalSeparator) {
    std::string text =
        FormatDisplay(value, kind == ModelValueKind::Age ? "####0.000" : "####0.0000");
    // Neither pattern has a thousands comma, so the point replaced here is the decimal one: 1.500
    // becomes 1,500 with a comma.
    std::replace(text.begin(), text.end(), '.', decimalSeparator);
    return text;
}

}  // namespace vandrel
