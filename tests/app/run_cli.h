// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "headless_runner.h"

namespace vandrel::test {

// Runs vandrel-run in-process with the given arguments and returns what it printed.
inline std::string RunCli(std::vector<std::string> args) {
    args.insert(args.begin(), "vandrel-run");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    std::ostringstream out;
    RunHeadless(static_cast<int>(argv.size()), argv.data(), out);
    return out.str();
}

}  // namespace vandrel::test
