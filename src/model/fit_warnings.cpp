// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fit_warnings.h"

namespace vandrel {
namespace {

// Recovers the arguments of a warning from its finished text by matching it against a template
// with places %1 to %9. Match compares the literal text character by character; at a place it
// tries longer and longer arguments and calls itself on the remainder until both strings end
// together. MatchTemplate starts it with an empty list and hands the list out only on success.
bool IsPlace(std::string_view t) {
    return t.size() >= 2 && t[0] == '%' && t[1] >= '1' && t[1] <= '9';
}

// Tries every length for an argument; warnings are short and have at most three arguments.
bool Match(std::string_view t, std::string_view s, std::vector<std::string>& arguments) {
    while (!t.empty() && !IsPlace(t)) {
        if (s.empty() || s.front() != t.front()) {
            return false;
        }
        t.remove_prefix(1);
        s.remove_prefix(1);
    }
    // Text left over here fails this attempt and sends the calling loop on to a longer argument.
    if (t.empty()) {
        return s.empty();
    }
    // The digit gives the index, so %2 may stand before %1 in a template.
    const auto n = static_cast<std::size_t>(t[1] - '1');
    if (arguments.size() <= n) {
        arguments.resize(n + 1);
    }
    // Shortest first, from 1 because no argument may be empty: "%1 and %2" against "a and b and c"
    // gives "a" and "b and c".
    for (std::size_t length = 1; length <= s.size(); ++length) {
        // Overwrites what a failed shorter attempt stored.
        arguments[n] = std::string(s.substr(0, length));
        if (Match(t.substr(2), s.substr(length), arguments)) {
            return true;
        }
    }
    return false;
}

}  // namespace

const std::vector<const char*>& FitWarningTemplates() {
    static const std::vector<const char*> kTemplates = {kFitWarningNoThorium,
                                                        kFitWarningFewSamples,
                                                        kFitWarningNotAMinimum,
                                                        kFitWarningCorrelated,
                                                        kFitWarningSpreadUnconstrained,
                                                        kFitWarningUnconstrained,
                                                        kFitWarningOneLine,
                                                        kFitWarningLimitCut};
    return kTemplates;
}

std::optional<std::vector<std::string>> MatchTemplate(std::string_view messageTemplate,
                                                      std::string_view text) {
    std::vector<std::string> arguments;
    if (!Match(messageTemplate, text, arguments)) {
        return std::nullopt;
    }
    return arguments;
}

}  // namespace vandrel
