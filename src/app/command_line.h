// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vandrel {

struct OptionSpec;

// Exit statuses shared by both programs: 1 stays "the command failed", 2 is "the command line
// was wrong", as the shell's own tools do it.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;
inline constexpr int kExitUsage = 2;

// A command line that cannot be understood; the program prints the message and a pointer to its
// --help on standard error and exits with kExitUsage.
class UsageError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The project's version, as the package and the About box carry it.
std::string_view ProjectVersion();

enum class StandardOption { None, Help, Version };

// The first --help or --version (or -h, -V) on the command line (arguments without the program
// name); they answer before anything else is looked at, so they work without a display or a
// valid rest.
StandardOption FindStandardOption(const std::vector<std::string_view>& args);

// The lines a program prints on standard error when it stops: "PROGRAM: MESSAGE", as the shell's
// own tools do, and after a wrong command line "Try 'PROGRAM --help'.".
void PrintError(std::string_view program, std::string_view message, std::ostream& err);
void PrintUsageError(std::string_view program, std::string_view message, std::ostream& err);

// Prints "PROGRAM VERSION" for --version, then the copyright and the licence as GNU programs do.
void PrintVersion(std::string_view program, std::ostream& out);

// What the desktop program was asked to do: open one file at start-up, or nothing.
struct DesktopCommand {
    std::optional<std::string> file;
};

// The desktop program's synopsis, printed with --help and after a command-line error.
std::string_view DesktopUsage();
// The rest of its --help: what it does with a file, and its options.
std::string_view DesktopHelp();
// The desktop program's own options, from which its --help is printed.
std::span<const OptionSpec> DesktopOptionTable();

// Reads the desktop program's arguments (without the program name), after the toolkit has taken
// its own single-dash options (-platform, -style, ...) out of them.
DesktopCommand ParseDesktopArguments(const std::vector<std::string_view>& args);

// The desktop program's check before the toolkit starts: a double-dash option other than --help,
// --version and the "--" that ends the options is an error even without a display.
void CheckDesktopOptions(const std::vector<std::string_view>& args);

// Whether the window can have a display: the platform asked for (-platform, or else
// QT_QPA_PLATFORM; none means X11 or Wayland) needs no display server, or the server it needs is
// named (DISPLAY or -display for X11, WAYLAND_DISPLAY for Wayland). The toolkit aborts without
// one; the program says so in words first. `env` reads an environment variable, null if unset.
bool DisplayAvailable(const std::vector<std::string_view>& args,
                      const char* (*env)(const char* name));

}  // namespace vandrel
