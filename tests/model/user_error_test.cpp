// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/user_error.h"

namespace vandrel {
namespace {

// A message thrown as a template reads in English exactly as one put together by hand, and keeps
// its template and arguments for the window's translation.
TEST(UserError, ATemplateIsFilledInOnePassAndKeptForTheTranslation) {
    struct Case {
        const char* messageTemplate;
        std::vector<std::string> arguments;
        std::string english;
    };
    const Case cases[] = {
        {"Cannot write %1: %2", {"a.png", "Disk full"}, "Cannot write a.png: Disk full"},
        // An argument is put in as it is: its own "%2" or "%1" is no place to fill.
        {"Cannot write %1: %2",
         {"50%2 of %1.png", "Disk full"},
         "Cannot write 50%2 of %1.png: Disk full"},
        // The arguments may stand in any order, and more than once.
        {"%2 before %1, %2 again", {"one", "two"}, "two before one, two again"},
        // A place with no argument and a per-cent sign that is no place stay as written.
        {"%1 is 100 % of %3", {"x"}, "x is 100 % of %3"},
        {"Row %1 has a damaged edit history (RowState).",
         {"12"},
         "Row 12 has a damaged edit history (RowState)."},
    };
    for (const Case& c : cases) {
        const UserError error(c.messageTemplate, c.arguments);
        EXPECT_EQ(std::string(error.what()), c.english);
        EXPECT_STREQ(error.Template(), c.messageTemplate);
        EXPECT_EQ(error.Arguments(), c.arguments);
        // A copy (as a catch by value makes) keeps them too.
        const UserError copy = error;
        EXPECT_EQ(copy.Arguments(), c.arguments);
    }
}

TEST(UserError, AMessageGivenWholeHasNoTemplate) {
    const UserError error("Invalid numeric input");
    EXPECT_STREQ(error.what(), "Invalid numeric input");
    EXPECT_EQ(error.Template(), nullptr);
    EXPECT_TRUE(error.Arguments().empty());
}

TEST(UserError, AReasonFillsTheNumberAfterTheArgumentsAndKeepsItsOwnTemplate) {
    const UserError reason("sample %1: %2 is %3", {"4", "Err206_204", "a negative error"});
    const UserError error("The session file %1 cannot be read: %2", {"a.json"}, reason);
    EXPECT_STREQ(
        error.what(),
        "The session file a.json cannot be read: sample 4: Err206_204 is a negative error");
    EXPECT_EQ(error.Arguments(), std::vector<std::string>{"a.json"});
    const UserError copy = error;
    ASSERT_NE(copy.Reason(), nullptr);
    EXPECT_STREQ(copy.Reason()->Template(), "sample %1: %2 is %3");
    EXPECT_EQ(copy.Reason()->Arguments().size(), 3u);
    EXPECT_EQ(reason.Reason(), nullptr);
}

}  // namespace
}  // namespace vandrel
