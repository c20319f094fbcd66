// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "headless_option_table.h"
#include "headless_runner.h"
#include "model/control_captions.h"
#include "option_table.h"

namespace vandrel {
namespace {

using Args = std::vector<std::string_view>;

// FindStandardOption returns the first of the two options it meets, even behind an unknown option
// such as --bogus. It stops at "--" and compares whole words, so "-help" and "--helpme" give None.
TEST(CommandLine, HelpAndVersionAreFoundBeforeTheEndOfTheOptions) {
    struct Case {
        Args args;
        StandardOption expected;
    };
    const Case cases[] = {
        {{}, StandardOption::None},
        {{"--help"}, StandardOption::Help},
        {{"--version"}, StandardOption::Version},
        {{"--seed", "1", "--help", "--version"}, StandardOption::Help},
        {{"--bogus", "--version"}, StandardOption::Version},
        {{"--", "--help"}, StandardOption::None},
        {{"-help", "help", "--helpme"}, StandardOption::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindStandardOption(c.args), c.expected) << ::testing::PrintToString(c.args);
    }
}

// With no argument the file is nullopt. After "--" a leading dash no longer makes an option, so
// "-odd.PRM" is a file name there, while a lone "-" before it is refused as an unknown option.
TEST(CommandLine, TheDesktopProgramTakesOneFileAndNoOtherOption) {
    struct Case {
        Args args;
        std::optional<std::string> file;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"model.PRM"}, "model.PRM"},
        {{"/data/run one.vandrel"}, "/data/run one.vandrel"},
        {{"--", "-odd.PRM"}, "-odd.PRM"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseDesktopArguments(c.args).file, c.file) << ::testing::PrintToString(c.args);
    }

    struct Refused {
        Args args;
        std::string message;
    };
    const Refused refused[] = {
        {{"--bogus"}, "Unknown option --bogus"},
        {{"-x", "model.PRM"}, "Unknown option -x"},
        {{"-"}, "Unknown option -"},
        {{"a.PRM", "b.PRM"}, "Vandrel opens one file at a time, not a.PRM and b.PRM"},
    };
    for (const Refused& r : refused) {
        try {
            ParseDesktopArguments(r.args);
            // A call that returns normally has to fail here, because the message is compared only
            // in the catch block; without this line an accepted argument would pass unnoticed.
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(r.args);
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), r.message);
        }
    }
}

TEST(CommandLine, EveryOptionIsJudgedBeforeTheToolkitStarts) {
    // The toolkit's own single-dash options pass, with their values in either form.
    for (const Args& args : std::vector<Args>{{"-platform", "offscreen", "model.PRM"},
                                              {"-style=fusion", "-reverse"},
                                              {"-h"},
                                              {"-V"},
                                              {"--help"},
                                              {"--", "--not-an-option.PRM", "-x"}}) {
        EXPECT_NO_THROW(CheckDesktopOptions(args)) << ::testing::PrintToString(args);
    }
    // Anything else stops the program before it needs a display.
    for (const Args& args : std::vector<Args>{
             {"model.PRM", "--geometry"}, {"-x"}, {"-stylefusion"}, {"model.PRM", "-style"}}) {
        // The refused forms differ from the accepted ones in small points: "-stylefusion" lacks
        // the equals sign of "-style=fusion", and "-style" as the last argument has no value after
        // it.
        EXPECT_THROW(CheckDesktopOptions(args), UsageError) << ::testing::PrintToString(args);
    }
}

// This function and the four after it have the signature DisplayAvailable expects for its lookup
// of the environment. A case can thus choose its variables without changing those of the test
// process.
const char* NoEnvironment(const char*) {
    return nullptr;
}
const char* X11Display(const char* name) {
    // The string_view makes this a comparison of the text; two const char pointers would be
    // compared by address.
    return std::string_view(name) == "DISPLAY" ? ":0" : nullptr;
}
const char* WaylandOnly(const char* name) {
    return std::string_view(name) == "WAYLAND_DISPLAY" ? "wayland-0" : nullptr;
}
const char* OffscreenPlatform(const char* name) {
    return std::string_view(name) == "QT_QPA_PLATFORM" ? "offscreen" : nullptr;
}
// Names a platform that needs a display but gives no display, so the answer has to be false
// although a variable is set.
const char* X11PlatformWithoutDisplay(const char* name) {
    return std::string_view(name) == "QT_QPA_PLATFORM" ? "xcb" : nullptr;
}

// A platform on the command line counts before the environment: "xcb" is refused with only a
// Wayland display at hand, and "offscreen" passes with no variables. In a list such as
// "wayland;xcb" one usable entry is enough. After "--" the words are operands, so "-platform" has
// no effect there.
TEST(CommandLine, AMissingDisplayIsFoundBeforeTheToolkitWouldAbort) {
    struct Case {
        Args args;
        const char* (*env)(const char*);
        bool available;
    };
    const Case cases[] = {
        {{}, NoEnvironment, false},
        {{}, X11Display, true},
        {{}, WaylandOnly, true},
        {{}, OffscreenPlatform, true},
        {{}, X11PlatformWithoutDisplay, false},
        {{"-platform", "offscreen"}, NoEnvironment, true},
        {{"-platform=vnc"}, NoEnvironment, true},
        {{"-platform", "xcb"}, WaylandOnly, false},
        {{"-display", ":1"}, NoEnvironment, true},
        {{"-platform", "wayland;xcb"}, WaylandOnly, true},
        {{"--", "-platform", "offscreen"}, NoEnvironment, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DisplayAvailable(c.args, c.env), c.available) << ::testing::PrintToString(c.args);
    }
}

// NormaliseArguments splits an option of the table from its value at the first equals sign, so
// "--set=eT1=3700" becomes "--set" and "eT1=3700". An option that needs a value takes the next
// argument whatever it looks like: "--set" followed by "--seed=1" keeps "--seed=1" as its text.
// Unknown options pass unchanged, for a later step to refuse.
TEST(CommandLine, OptionsAreBroughtIntoOneForm) {
    // The second entry names the option's value; it is empty for --fit, which takes none.
    const OptionSpec table[] = {
        {"--seed", "N", "seed"}, {"--set", "NAME=TEXT", "set"}, {"--fit", "", "fit"}};
    struct Case {
        Args args;
        std::vector<std::string> options;
        std::vector<std::string> operands;
    };
    const Case cases[] = {
        {{"--seed=7"}, {"--seed", "7"}, {}},
        {{"--set=eT1=3700"}, {"--set", "eT1=3700"}, {}},
        {{"--set", "--seed=1"}, {"--set", "--seed=1"}, {}},
        {{"-h", "-V"}, {"--help", "--version"}, {}},
        {{"--fit", "--", "a", "--seed=1"}, {"--fit"}, {"a", "--seed=1"}},
        {{"--unknown=1"}, {"--unknown=1"}, {}},
        {{"--seed="}, {"--seed", ""}, {}},
    };
    for (const Case& c : cases) {
        const NormalisedArguments n = NormaliseArguments(table, c.args);
        EXPECT_EQ(n.options, c.options) << ::testing::PrintToString(c.args);
        EXPECT_EQ(n.operands, c.operands) << ::testing::PrintToString(c.args);
    }
    try {
        // A value joined to an option that takes none cannot be split off as an argument of its
        // own, so it is an error already at this step.
        NormaliseArguments(table, {"--fit=yes"});
        ADD_FAILURE() << "--fit=yes accepted";
    } catch (const UsageError& e) {
        EXPECT_STREQ(e.what(), "--fit takes no value");
    }
}

// The help, the manual page and the README are held to the option tables, so that none of them
// forgets an option or keeps one that is gone.
std::string SourceFile(const char* path) {
    std::ifstream in(std::string(VANDREL_SOURCE_DIR) + "/" + path);
    // EXPECT and not ASSERT, because an ASSERT returns without a value and does not compile in a
    // function that returns a string. After a failure the text is empty, and the searches in it
    // fail too.
    EXPECT_TRUE(in) << path;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Puts a backslash before each dash, as the manual pages write options: "--fit-free" is looked up
// as "\-\-fit\-free".
std::string ManualName(std::string_view option) {
    std::string escaped;
    for (const char c : option) {
        if (c == '-') {
            escaped += '\\';
        }
        escaped += c;
    }
    return escaped;
}

TEST(CommandLine, TheHelpTheManualPagesAndTheReadmeNameEveryOption) {
    const std::string readme = SourceFile("README.md");
    const std::string runnerManual = SourceFile("packaging/man/vandrel-run.1");
    const std::string desktopManual = SourceFile("packaging/man/vandrel.1");
    for (const OptionSpec& option : HeadlessOptionTable()) {
        EXPECT_NE(HeadlessHelp().find(option.name), std::string_view::npos) << option.name;
        EXPECT_NE(runnerManual.find(ManualName(option.name)), std::string::npos) << option.name;
        // Only the opening backquote is part of the search, so an option written together with its
        // value inside the quotes is found as well.
        EXPECT_NE(readme.find("`" + std::string(option.name)), std::string::npos) << option.name;
    }
    for (const OptionSpec& option : DesktopOptionTable()) {
        EXPECT_NE(DesktopHelp().find(option.name), std::string_view::npos) << option.name;
        EXPECT_NE(desktopManual.find(ManualName(option.name)), std::string::npos) << option.name;
    }
    for (std::string_view help : {HeadlessHelp(), DesktopHelp()}) {
        std::size_t start = 0;
        while (start < help.size()) {
            // find returns npos for a last line without a line break, and min turns that into the
            // end of the text. For "ab\ncd" the lines end at 2 and 5; start then becomes 6, past
            // the size, and the loop stops.
            const std::size_t end = std::min(help.find('\n', start), help.size());
            EXPECT_LE(end - start, 79u) << help.substr(start, end - start);
            start = end + 1;
        }
    }
    // No text still says that the window cannot open sessions.
    for (const std::string_view text :
         {std::string_view(readme), std::string_view(desktopManual), DesktopHelp()}) {
        EXPECT_EQ(text.find("has none yet"), std::string_view::npos);
    }
}

// Runs vandrel-run in this process; returns what it printed. Errors are thrown, as to its main.
std::string RunRunner(std::vector<std::string> args) {
    // The program's name has to go in before the pointers are taken below, since an insertion
    // moves the strings. The pointers lead into args, which stays unchanged until the run is over.
    args.insert(args.begin(), "vandrel-run");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    std::ostringstream out;
    // An exception from RunHeadless passes through this check to the caller, which is how the
    // tests below see errors; a status other than success fails here.
    EXPECT_EQ(RunHeadless(static_cast<int>(argv.size()), argv.data(), out), kExitSuccess);
    return out.str();
}

TEST(CommandLine, TheRunnerAnswersHelpAndVersionWithoutRunning) {
    const std::string help = RunRunner({"--set", "eNPoints=0", "--help"});
    // rfind with position 0 tests only the start of the text, so the help has to begin with the
    // usage. "eNPoints=0", an error in a run, does not hinder the answer.
    EXPECT_EQ(help.rfind(HeadlessUsage(), 0), 0u) << help;
    const std::string version = RunRunner({"--version"});
    EXPECT_EQ(version.substr(0, version.find('\n') + 1),
              "vandrel-run " VANDREL_EXPECTED_VERSION "\n");
    EXPECT_NE(version.find("\nLicense GPL-3.0-or-later: GNU GPL version 3 or later"),
              std::string::npos)
        << version;
    // The workbook does not exist, so the equal output shows that the version is answered before
    // any file is opened.
    EXPECT_EQ(RunRunner({"--preview", "missing.xlsx", "--version"}), RunRunner({"--version"}));
    EXPECT_EQ(RunRunner({"-V"}), version);
    EXPECT_EQ(RunRunner({"-h"}), help);
}

TEST(CommandLine, AWrongRunnerCommandLineIsAUsageErrorAndAFailedRunIsNot) {
    // The test creates no book.xlsx, so the faults in those rows have to be reported as usage
    // errors and not as a missing file. Other rows cover a missing or malformed value, --seed
    // together with --draws, a value for --fit and an operand, which the runner does not take.
    const std::vector<std::vector<std::string>> wrong = {
        {"--frobnicate"},
        {"--seed"},
        {"--seed", "x"},
        {"--seed", "1", "--draws", "d.txt"},
        {"--set", "eT2"},
        {"--preview", "book.xlsx", "--frobnicate"},
        {"--preview", "book.xlsx"},
        {"--import", "book.xlsx", "--column", "eNothing=A"},
        {"--import", "book.xlsx", "--sheet", "0"},
        {"--fit=1", "--json", "-"},
        {"--seed", "1", "--", "model.PRM"},
    };
    for (const std::vector<std::string>& args : wrong) {
        EXPECT_THROW(RunRunner(args), UsageError) << ::testing::PrintToString(args);
    }
    // Understood, but failing: the ordinary error, status 1.
    try {
        RunRunner({"--set", "eT9=1"});
        ADD_FAILURE() << "no error";
    } catch (const UsageError&) {
        // Fails for the wrong kind of error. Both kinds carry a message, so comparing the text
        // alone would not tell them apart.
        ADD_FAILURE() << "a usage error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No field named eT9");
    }
    // The joined form is the same command as the separate one.
    EXPECT_EQ(RunRunner({"--seed=5", "--set=eNPoints=3", "--json=-"}),
              RunRunner({"--seed", "5", "--set", "eNPoints=3", "--json", "-"}));
}

TEST(CommandLine, TheRunnerListsEveryControlWithTheOptionThatReachesIt) {
    const std::string list = RunRunner({"--list-controls"});
    for (const ControlCaption& control : ControlCaptions()) {
        const std::string how = control.field ? "--set " + std::string(control.name) + "=TEXT"
                                              : "--check " + std::string(control.name);
        // The line break before and the space after hold the match to a whole entry; without the
        // space a name would also be found as the beginning of a longer one.
        const auto at = list.find("\n" + how + " ");
        // The first line of the list has no line break before it, so it is looked for at position
        // 0 instead.
        EXPECT_TRUE(at != std::string::npos || list.rfind(how + " ", 0) == 0) << how;
        EXPECT_NE(list.find(std::string(control.caption) + "\n"), std::string::npos) << how;
    }
    // Further options do not change the list.
    EXPECT_EQ(RunRunner({"--list-controls", "--seed", "1"}), list);
}

}  // namespace
}  // namespace vandrel
