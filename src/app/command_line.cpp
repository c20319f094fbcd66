// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

namespace vandrel {

std::string_view ProjectVersion() {
#ifdef VANDREL_PROJECT_VERSION
    return VANDREL_PROJECT_VERSION;
#else
#error "VANDREL_PROJECT_VERSION is given by the build"
#endif
}

StandardOption FindStandardOption(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help") {
            return StandardOption::Help;
        }
        if (arg == "--version") {
            return StandardOption::Version;
        }
    }
    return StandardOption::None;
}

void PrintVersion(std::string_view program, std::ostream& out) {
    out << program << ' ' << ProjectVersion() << '\n'
        << "Copyright (C) 2026 The Vandrel developers\n"
           "License GPL-3.0-or-later: GNU GPL version 3 or later "
           "<https://gnu.org/licenses/gpl.html>.\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::string_view DesktopUsage() {
    return "usage: vandrel [FILE.PRM | SESSION.vandrel]\n"
           "       vandrel --help | --version\n";
}

std::string_view DesktopHelp() {
    return "\n"
           "Starts the Vandrel window. With a file, opens it at start-up: a parameter file\n"
           "(.PRM) is read into the Definition page as the Open command reads it. A session\n"
           "(.vandrel) is handed to the session handler; this version has none yet and says so.\n"
           "\n"
           "  --help     print this help and exit\n"
           "  --version  print the version and exit\n"
           "  --         end of the options; a file name after it may start with -\n"
           "\n"
           "The toolkit's own options (-platform NAME, -style NAME, -display DISPLAY, ...) take a\n"
           "single dash.\n"
           "\n"
           "Exit status: 0 when the window was closed, 1 when the program failed, 2 when the\n"
           "command line is wrong. See vandrel(1).\n";
}

void CheckDesktopOptions(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (arg == "--") {
            return;
        }
        if (arg.starts_with("--") && arg != "--help" && arg != "--version") {
            throw UsageError("Unknown option " + std::string(arg));
        }
    }
}

DesktopCommand ParseDesktopArguments(const std::vector<std::string_view>& args) {
    DesktopCommand command;
    bool optionsEnded = false;
    for (const std::string_view arg : args) {
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && arg.starts_with('-')) {
            throw UsageError("Unknown option " + std::string(arg));
        }
        if (command.file) {
            throw UsageError("Vandrel opens one file at a time, not " + *command.file + " and " +
                             std::string(arg));
        }
        command.file = std::string(arg);
    }
    return command;
}

}  // namespace vandrel
