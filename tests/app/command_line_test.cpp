// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"
#include "headless_runner.h"

namespace vandrel {
namespace {

using Args = std::vector<std::string_view>;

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
            ADD_FAILURE() << "accepted " << ::testing::PrintToString(r.args);
        } catch (const UsageError& e) {
            EXPECT_EQ(e.what(), r.message);
        }
    }
}

TEST(CommandLine, BeforeTheToolkitStartsOnlyDoubleDashOptionsAreJudged) {
    // Single-dash options belong to the toolkit, which takes them out later.
    EXPECT_NO_THROW(CheckDesktopOptions({"-platform", "offscreen", "model.PRM"}));
    EXPECT_NO_THROW(CheckDesktopOptions({"--help"}));
    EXPECT_NO_THROW(CheckDesktopOptions({"--", "--not-an-option.PRM"}));
    EXPECT_THROW(CheckDesktopOptions({"model.PRM", "--geometry"}), UsageError);
}

// Runs vandrel-run in this process; returns what it printed. Errors are thrown, as to its main.
std::string RunRunner(std::vector<std::string> args) {
    args.insert(args.begin(), "vandrel-run");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    std::ostringstream out;
    EXPECT_EQ(RunHeadless(static_cast<int>(argv.size()), argv.data(), out), kExitSuccess);
    return out.str();
}

TEST(CommandLine, TheRunnerAnswersHelpAndVersionWithoutRunning) {
    const std::string help = RunRunner({"--set", "eNPoints=0", "--help"});
    EXPECT_EQ(help.rfind(HeadlessUsage(), 0), 0u) << help;
    for (const char* option :
         {"--params",   "--samples",       "--set",    "--check",         "--seed",    "--draws",
          "--json",     "--save-params",   "--yk3",    "--save-samples",  "--preview", "--import",
          "--sheet",    "--from-row",      "--to-row", "--find-last-row", "--column",  "--fit",
          "--fit-free", "--fit-bootstrap", "--help",   "--version"}) {
        EXPECT_NE(HeadlessHelp().find(option), std::string_view::npos) << option;
    }
    const std::string version = RunRunner({"--version"});
    EXPECT_EQ(version.substr(0, version.find('\n') + 1),
              "vandrel-run " VANDREL_EXPECTED_VERSION "\n");
    EXPECT_NE(version.find("\nLicense GPL-3.0-or-later: GNU GPL version 3 or later"),
              std::string::npos)
        << version;
    EXPECT_EQ(RunRunner({"--preview", "missing.xlsx", "--version"}), RunRunner({"--version"}));
}

TEST(CommandLine, AWrongRunnerCommandLineIsAUsageErrorAndAFailedRunIsNot) {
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
    };
    for (const std::vector<std::string>& args : wrong) {
        EXPECT_THROW(RunRunner(args), UsageError) << ::testing::PrintToString(args);
    }
    // Understood, but failing: the ordinary error, status 1.
    try {
        RunRunner({"--set", "eT9=1"});
        ADD_FAILURE() << "no error";
    } catch (const UsageError&) {
        ADD_FAILURE() << "a usage error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "No field named eT9");
    }
}

}  // namespace
}  // namespace vandrel
