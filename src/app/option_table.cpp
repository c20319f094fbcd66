// SPDX-License-Identifier: GPL-3.0-or-later
#include "option_table.h"

#include <algorithm>

#include "command_line.h"

namespace vandrel {
namespace {

// Turns one table of option specs into the option list of --help and into a uniform command line.
// OptionHelp walks the table and wraps each help text beside its option; NormaliseArguments walks
// the arguments once, left to right, and looks names up here by exact match, with null for a name
// the table lacks. Both read an empty valueName as "takes no value", so that field decides what is
// printed and how many arguments an option uses up.
const OptionSpec* Find(std::span<const OptionSpec> table, std::string_view name) {
    const auto it = std::find_if(table.begin(), table.end(),
                                 [name](const OptionSpec& o) { return o.name == name; });
    return it == table.end() ? nullptr : &*it;
}

// The column the help texts start in, and the width of a terminal's line.
constexpr std::size_t kHelpColumn = 25;
constexpr std::size_t kLineWidth = 79;

}  // namespace

std::string OptionHelp(std::span<const OptionSpec> table) {
    std::string text;
    for (const OptionSpec& option : table) {
        std::string head = "  " + std::string(option.name);
        if (!option.valueName.empty()) {
            head += ' ';
            head += option.valueName;
        }
        text += head;
        // A long option and value start their help on the next line.
        std::size_t column = head.size();
        // At least one space must separate head and help. "  --seed N" has 10 characters and gets
        // 15 spaces; a head of 24 still fits with one, a head of 25 does not.
        if (column + 1 > kHelpColumn) {
            text += '\n';
            column = 0;
        }
        text.append(kHelpColumn - column, ' ');
        column = kHelpColumn;
        std::string_view rest = option.help;
        bool first = true;
        while (!rest.empty()) {
            const auto space = rest.find(' ');
            const std::string_view word = rest.substr(0, space);
            rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
            // The 1 is the space before the word, so a line may fill exactly 79 columns. The first
            // word of a line is exempt: one too long for the width overruns it rather than leaving
            // an empty line.
            if (!first && column + 1 + word.size() > kLineWidth) {
                text += '\n';
                text.append(kHelpColumn, ' ');
                column = kHelpColumn;
                first = true;
            }
            if (!first) {
                text += ' ';
                ++column;
            }
            text += word;
            column += word.size();
            first = false;
        }
        text += '\n';
    }
    return text;
}

NormalisedArguments NormaliseArguments(std::span<const OptionSpec> table,
                                       const std::vector<std::string_view>& args) {
    NormalisedArguments result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            // The "--" itself is dropped, and what follows is copied untouched, even "-h" or
            // "--name=value".
            result.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg == "-h") {
            result.options.emplace_back("--help");
            continue;
        }
        if (arg == "-V") {
            result.options.emplace_back("--version");
            continue;
        }
        // Only the first '=' splits: "--name=a=b" gives the value "a=b", and "--name=" gives an
        // empty one. A name the table lacks falls through and is kept whole.
        const auto equals = arg.find('=');
        if (arg.starts_with("--") && equals != std::string_view::npos) {
            const std::string_view name = arg.substr(0, equals);
            if (const OptionSpec* option = Find(table, name)) {
                if (option->valueName.empty()) {
                    throw UsageError(std::string(name) + " takes no value");
                }
                result.options.emplace_back(name);
                result.options.emplace_back(arg.substr(equals + 1));
                continue;
            }
        }
        result.options.emplace_back(arg);
        // The value of an option is taken as it is, whatever it looks like ("--set" "--x=1").
        const OptionSpec* option = Find(table, arg);
        // Stepping i past the value keeps the loop from reading a value such as "--" or "-h" as an
        // option. An option at the very end is passed on without its value.
        if (option != nullptr && !option->valueName.empty() && i + 1 < args.size()) {
            result.options.emplace_back(args[++i]);
        }
    }
    return result;
}

}  // namespace vandrel
