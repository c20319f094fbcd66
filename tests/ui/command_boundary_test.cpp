// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <stdexcept>

#include "files/file_error.h"
#include "model/fp_error.h"
#include "samples/sample_table.h"
#include "ui/command_boundary.h"
#include "ui_test_support.h"

namespace vandrel {
namespace {

using test::RecordingMessages;

// The user is shown a user error word for word; a fault of the program says so and asks for a
// report instead of passing for something the user got wrong.
TEST(CommandBoundary, ShowsUserErrorsAsWordedAndFaultsAsInternal) {
    // Commands are held as std::function so that lambdas throwing unrelated types, even a plain
    // int, fit in one array.
    struct Case {
        std::function<void()> command;
        QString shown;
    };
    // The first four texts must come through unchanged; the others gain "Internal error: " in
    // front and " - please report it." behind. The std::runtime_error case pins that a plain
    // standard exception counts as a fault, so a handler must not take that whole family for user
    // errors.
    const Case cases[] = {
        {[] { throw UserError("The number of points must lie between 1 and 4999"); },
         QStringLiteral("The number of points must lie between 1 and 4999")},
        {[] { throw FileError("Cannot open x.PRM"); }, QStringLiteral("Cannot open x.PRM")},
        {[] { throw FloatingPointError(kMsgOverflow); }, QStringLiteral("Floating point overflow")},
        {[] { throw SampleFieldError("'abc' is not a valid value"); },
         QStringLiteral("'abc' is not a valid value")},
        {[] { throw std::logic_error("A run reported results before it began"); },
         QStringLiteral(
             "Internal error: A run reported results before it began - please report it.")},
        {[] { throw std::out_of_range("No chart 14"); },
         QStringLiteral("Internal error: No chart 14 - please report it.")},
        {[] { throw std::runtime_error("basic_string::_M_create"); },
         QStringLiteral("Internal error: basic_string::_M_create - please report it.")},
        {[] { throw 42; },
         QStringLiteral("Internal error: an exception that is not a standard one - please "
                        "report it.")},
    };
    for (const Case& c : cases) {
        // A fresh recorder for each case lets the exact list comparison prove one message per
        // failure, with nothing carried over.
        RecordingMessages messages;
        // The exception must end inside RunCommand, which turns it into false; one that escaped
        // would fail the test here.
        EXPECT_FALSE(RunCommand(messages, c.command));
        EXPECT_EQ(messages.errors, QStringList{c.shown});
        EXPECT_TRUE(messages.warnings.isEmpty());
    }
}

// The counter shows that true means the command ran exactly once, not that it was skipped or
// repeated.
TEST(CommandBoundary, ACommandThatSucceedsShowsNothing) {
    RecordingMessages messages;
    int runs = 0;
    EXPECT_TRUE(RunCommand(messages, [&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messages.errors.isEmpty());
}

}  // namespace
}  // namespace vandrel
