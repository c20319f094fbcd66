// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#include <algorithm>
#include <span>

#include "option_table.h"

namespace vandrel {

// Interprets the desktop program's command line and writes its help, version and error texts. The
// arguments go through separate passes: FindStandardOption looks for help or version,
// CheckDesktopOptions and DisplayAvailable judge the full list before the toolkit starts, and
// ParseDesktopArguments reads what the toolkit leaves over. A wrong command line is reported by
// throwing UsageError, and the print functions write to the stream they are given. Every pass
// stops treating arguments as options at "--".
std::string_view ProjectVersion() {
#ifdef VANDREL_PROJECT_VERSION
    return VANDREL_PROJECT_VERSION;
#else
#error "VANDREL_PROJECT_VERSION is given by the build"
#endif
}

// The first match wins, so "--version --help" gives Version. After "--" the same words are file
// names, so "-- --help" gives None.
StandardOption FindStandardOption(const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (arg == "--") {
            break;
        }
        if (arg == "--help" || arg == "-h") {
            return StandardOption::Help;
        }
        if (arg == "--version" || arg == "-V") {
            return StandardOption::Version;
        }
    }
    return StandardOption::None;
}

void PrintError(std::string_view program, std::string_view message, std::ostream& err) {
    // A message of several lines keeps the name on each, so that a log stays searchable.
    while (true) {
        const auto end = message.find('\n');
        err << program << ": " << message.substr(0, end) << '\n';
        // Stops at the last line, and also when the newline just found ends the message, so
        // "a\nb\n" prints two lines and no bare program name after them. An empty message still
        // prints one line.
        if (end == std::string_view::npos || end + 1 == message.size()) {
            return;
        }
        message.remove_prefix(end + 1);
    }
}

void PrintUsageError(std::string_view program, std::string_view message, std::ostream& err) {
    PrintError(program, message, err);
    err << "Try '" << program << " --help'.\n";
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

namespace {

// This table feeds the help text and DesktopOptionTable, but the parsing functions do not read it.
// A new option must also be added to the comparisons in CheckDesktopOptions and wherever it is
// acted on.
constexpr OptionSpec kDesktopOptions[] = {
    {"--help", "", "print this help and exit (also -h)"},
    {"--version", "", "print the version and exit (also -V)"},
    {"--", "", "end of the options; a file name after it may start with -"},
};

}  // namespace

std::span<const OptionSpec> DesktopOptionTable() {
    return kDesktopOptions;
}

std::string_view DesktopHelp() {
    // Built on the first call and kept for the life of the process, which is what keeps the
    // returned view valid.
    static const std::string help =
        "\n"
        "Starts the Vandrel window. With a file, opens it at start-up: a parameter file\n"
        "(.PRM) is read into the Definition page as the Open command reads it, a session\n"
        "(.vandrel) is opened as the Open session command opens it.\n"
        "\n" +
        OptionHelp(kDesktopOptions) +
        "\n"
        "The toolkit's own options (-platform NAME, -style NAME, -display DISPLAY, ...)\n"
        "take a single dash.\n"
        "\n"
        "Exit status: 0 when the window was closed, 1 when the program failed, 2 when\n"
        "the command line is wrong. See vandrel(1).\n";
    return help;
}

namespace {

// The toolkit's own options that take a value (QGuiApplication, QApplication and the X11
// platform), as "-style fusion" or "-style=fusion"; the toolkit takes them out before the program
// reads its arguments.
constexpr std::string_view kToolkitOptionsWithValue[] = {
    "-platform",      "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowicon",   "-qwindowtitle",       "-session",       "-style",  "-stylesheet",
    "-display",       "-geometry",           "-name",          "-title",  "-visual",
    "-qmljsdebugger",
};
// And those that stand alone.
constexpr std::string_view kToolkitFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb",
                                              "-sync"};

bool IsIn(std::span<const std::string_view> names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// Checks the spelling of options only; it takes nothing out of the list and leaves the number of
// files to ParseDesktopArguments. The toolkit's options must be known here because they are still
// among the arguments.
void CheckDesktopOptions(const std::vector<std::string_view>& args) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            return;
        }
        if (arg == "--help" || arg == "--version" || arg == "-h" || arg == "-V" ||
            !arg.starts_with('-')) {
            continue;
        }
        // Cuts "-style=fusion" to "-style"; without an equals sign the name is the whole argument.
        const std::string_view name = arg.substr(0, arg.find('='));
        if (!arg.starts_with("--") && IsIn(kToolkitOptionsWithValue, name)) {
            // No value was joined on, so the next argument is the value. It is skipped unread,
            // since a value may itself start with a dash: in "-title -x" the "-x" is not taken for
            // an option.
            if (name == arg) {
                if (i + 1 >= args.size()) {
                    throw UsageError(std::string(arg) + " needs a value");
                }
                ++i;
            }
            continue;
        }
        // Compares the whole argument, not the name before the equals sign, so "-sync" passes and
        // "-sync=1" is refused.
        if (!IsIn(kToolkitFlags, arg)) {
            throw UsageError("Unknown option " + std::string(arg));
        }
    }
}

// Any dash argument before "--" is an error here, even --help or -style, so the standard options
// must be answered and the toolkit's own removed beforehand. With "-- -a.PRM" the file is
// "-a.PRM". No file leaves the optional empty.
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

bool DisplayAvailable(const std::vector<std::string_view>& args,
                      const char* (*env)(const char* name)) {
    // A variable that is set but empty counts as unset.
    const auto set = [env](const char* name) {
        const char* value = env(name);
        return value != nullptr && *value != '\0';
    };
    // The null test comes first because a string_view must not be built from a null pointer.
    std::string_view platforms = env("QT_QPA_PLATFORM") ? env("QT_QPA_PLATFORM") : "";
    bool displayOption = false;
    for (std::size_t i = 0; i < args.size() && args[i] != "--"; ++i) {
        // Accepts both spellings: "-platform=xcb" is split at the equals sign, while "-platform
        // xcb" takes the next argument, or an empty value if there is none.
        const std::string_view name = args[i].substr(0, args[i].find('='));
        const bool joined = name.size() < args[i].size();
        const std::string_view value =
            joined ? args[i].substr(name.size() + 1)
                   : (i + 1 < args.size() ? args[i + 1] : std::string_view());
        if (name == "-platform") {
            // Replaces the environment's choice, and a later -platform replaces an earlier one.
            platforms = value;
        } else if (name == "-display") {
            displayOption = true;
        }
    }
    // The platform names may come as a list tried in order ("wayland;xcb"), with options after a
    // colon ("xcb:nograb").
    bool x11 = platforms.empty();
    // With no platform named, both stay possible and either server is enough.
    bool wayland = platforms.empty();
    // Takes one entry per turn. "wayland;xcb:nograb" first sets wayland, then cuts the second
    // entry at the colon and sets x11. Empty entries are passed over.
    while (!platforms.empty()) {
        const auto end = platforms.find(';');
        const std::string_view entry = platforms.substr(0, end);
        const std::string_view platform = entry.substr(0, entry.find(':'));
        if (platform == "xcb") {
            x11 = true;
        } else if (platform.starts_with("wayland")) {
            wayland = true;
        } else if (!platform.empty()) {
            return true;  // offscreen, vnc, eglfs...: no display server to look for
        }
        platforms = end == std::string_view::npos ? std::string_view() : platforms.substr(end + 1);
    }
    // One reachable server is enough. The -display option counts for X11 alone, so "-platform
    // wayland -display :1" still needs WAYLAND_DISPLAY.
    return (x11 && (displayOption || set("DISPLAY"))) || (wayland && set("WAYLAND_DISPLAY"));
}

}  // namespace vandrel
