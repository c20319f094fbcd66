// SPDX-License-Identifier: GPL-3.0-or-later
// vandrel-run: the Calculate command without a window, for scripted and reproducible work.
#include <exception>
#include <iostream>

#include "command_line.h"
#include "files/standard_output.h"
#include "headless_runner.h"

int main(int argc, char** argv) {
    try {
        // A JSON report or usage text that did not all reach standard output is a failure.
        vandrel::StandardOutput out;
        const int status = vandrel::RunHeadless(argc, argv, out.Stream());
        out.Finish();
        return status;
    } catch (const vandrel::UsageError& e) {
        vandrel::PrintUsageError("vandrel-run", e.what(), std::cerr);
        return vandrel::kExitUsage;
    } catch (const std::exception& e) {
        vandrel::PrintError("vandrel-run", e.what(), std::cerr);
        return vandrel::kExitFailure;
    }
}
