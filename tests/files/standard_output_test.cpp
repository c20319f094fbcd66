// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/standard_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "files/file_error.h"

namespace vandrel::test {
namespace {

// In a child process: standard output on the given device, some text written, then the check;
// the exit status and standard error say what the check did.
[[noreturn]] void WriteTo(const char* device, std::size_t bytes) {
    const int fd = ::open(device, O_WRONLY);
    if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) {
        std::_Exit(3);
    }
    StandardOutput out;
    out.Stream() << std::string(bytes, 'x');
    try {
        out.Finish();
    } catch (const FileError& e) {
        std::cerr << e.what() << std::endl;
        std::_Exit(1);
    }
    std::_Exit(0);
}

TEST(StandardOutputDeathTest, AFullDiskIsReportedWhetherTheTextWasShortOrLong) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A short text fails only at the flush; a long one while it is written, long before.
    for (const std::size_t bytes : {std::size_t{20}, std::size_t{1} << 20}) {
        EXPECT_EXIT(WriteTo("/dev/full", bytes), testing::ExitedWithCode(1),
                    "^standard output: Disk full\n$")
            << bytes << " bytes";
    }
}

TEST(StandardOutputDeathTest, TextThatArrivedPassesTheCheck) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(WriteTo("/dev/null", std::size_t{1} << 20), testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vandrel::test
