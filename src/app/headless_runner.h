// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string_view>

namespace vandrel {

// The synopsis of vandrel-run, printed with --help and after a command-line error.
std::string_view HeadlessUsage();
// The rest of --help: what each option does.
std::string_view HeadlessHelp();

// Runs the command line of vandrel-run; returns the exit code. Errors are thrown with the
// message to print; a wrong command line throws UsageError.
int RunHeadless(int argc, char** argv, std::ostream& out);

}  // namespace vandrel
