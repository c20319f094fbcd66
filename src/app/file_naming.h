// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/atomic_file.h"

// The runner's file errors carry the file's name in front of the program's own message, as
// "<file>: File access denied", since a command line may name several files and the bare
// message would not say which one failed. The window shows the bare messages in its boxes.
namespace vandrel {

std::string NamedFileMessage(const std::filesystem::path& file, const std::string& message);

// Runs one reading or writing step on a file; an error from it is thrown again with the file's
// name in front.
template <typename Step>
auto OnFile(const std::filesystem::path& file, Step&& step) -> decltype(step()) {
    try {
        return step();
    } catch (const std::exception& e) {
        throw std::runtime_error(NamedFileMessage(file, e.what()));
    }
}

// Checks the output files of a command before it runs, so that a command with an output it
// cannot write writes none of them. "-" is standard output.
void CheckOutputs(std::initializer_list<const std::optional<std::string>*> outputs);

}  // namespace vandrel
