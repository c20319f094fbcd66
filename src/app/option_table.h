// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The options of a program declared once: its --help is printed from the table, its command line
// is brought into one form through it, and a test holds the manual page and the README to it.
namespace vandrel {

struct OptionSpec {
    std::string_view name;       // "--seed"
    std::string_view valueName;  // "N"; empty for an option that takes no value
    std::string_view help;       // one sentence; --help wraps it
};

// The lines of --help that list the options: name and value, then the help wrapped beside them.
std::string OptionHelp(std::span<const OptionSpec> table);

// The command line in its one form, as the GNU programs accept it: "--name=value" becomes
// "--name" "value" for an option that takes a value, "-h" and "-V" become "--help" and
// "--version", and "--" ends the options. Arguments after "--" are kept apart in `operands`.
// Throws UsageError for a value given to an option that takes none ("--fit=yes").
struct NormalisedArguments {
    std::vector<std::string> options;
    std::vector<std::string> operands;
};
NormalisedArguments NormaliseArguments(std::span<const OptionSpec> table,
                                       const std::vector<std::string_view>& args);

}  // namespace vandrel
