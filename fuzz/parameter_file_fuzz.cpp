// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes opened as a parameter file: either an error or a set that saves and reads back
// to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "files/file_error.h"
#include "files/parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    vandrel::ModelParameters parameters;
    try {
        vandrel::ReadParameterText(bytes, parameters);
    } catch (const vandrel::FileError&) {
        return 0;
    }
    const std::string saved = vandrel::ParameterFileText(parameters);
    vandrel::ModelParameters again;
    vandrel::ReadParameterText(saved, again);
    if (vandrel::ParameterFileText(again) != saved) {
        std::abort();
    }
    return 0;
}
