#pragma once

#include <ostream>

namespace vandrel {

// Runs the command line of vandrel-run; returns the exit code. Errors are thrown with the
// message to print.
int RunHeadless(int argc, char** argv, std::ostream& out);

}  // namespace vandrel
