// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/fit_warnings.h"

#include <gtest/gtest.h>

#include "model/user_error.h"

namespace vandrel {
namespace {

// Every warning filled in, with arguments that hold the template's own words, is found again
// with the same arguments; no other template claims it.
TEST(FitWarnings, EveryFilledWarningGivesBackItsTemplateAndArguments) {
    // The third argument begins with a space and holds a colon, so a matcher that trimmed its
    // captures or split on punctuation would not give it back unchanged.
    const std::vector<std::string> arguments = {"the change of mu", "-12.50", " apart: 0.99"};
    for (const char* messageTemplate : FitWarningTemplates()) {
        std::vector<std::string> used;
        for (std::size_t i = 0; i < 3; ++i) {
            // Takes an argument only if the template has its placeholder: with %1 and %2 but no
            // %3, used holds the first two. FillTemplate gets the list by position, so a
            // template's placeholders must be numbered from %1 without gaps for this to work.
            if (std::string(messageTemplate).find("%" + std::to_string(i + 1)) !=
                std::string::npos) {
                used.push_back(arguments[i]);
            }
        }
        const std::string text = FillTemplate(messageTemplate, used);
        int claimed = 0;
        for (const char* other : FitWarningTemplates()) {
            const auto found = MatchTemplate(other, text);
            if (found) {
                // A second template that fits the same text fails here twice, once by its name and
                // once through the count of 1 below.
                ++claimed;
                EXPECT_STREQ(other, messageTemplate);
                EXPECT_EQ(*found, used) << text;
            }
        }
        EXPECT_EQ(claimed, 1) << text;
    }
}

TEST(FitWarnings, ATextFromNoTemplateIsNotMatched) {
    // The argument's place is empty here, with two spaces left between the words, and an empty
    // argument is no match.
    EXPECT_FALSE(
        MatchTemplate(kFitWarningFewSamples, "There are few samples for  free parameters"));
    // One character beyond the template's end is enough to refuse the text, since the whole text
    // has to match and not just its beginning.
    EXPECT_FALSE(
        MatchTemplate(kFitWarningFewSamples, "There are few samples for 3 free parameters!"));
    EXPECT_FALSE(MatchTemplate(kFitWarningNotAMinimum, "Done"));
    EXPECT_EQ(*MatchTemplate(kFitWarningLimitCut,
                             "The lower limit of mu (-1.20) is cut at 0.00 on the Definition page"),
              (std::vector<std::string>{"mu", "-1.20", "0.00"}));
}

}  // namespace
}  // namespace vandrel
