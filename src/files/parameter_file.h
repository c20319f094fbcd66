// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/model_parameters.h"
#include "model/translatable.h"

// The .PRM parameter file: seven CR LF lines with the uniform start, T1, the change at T2, the
// first-stage ranges and the regression parameters (not the mixed-start sources, the start mode
// or the reference model).
namespace vandrel {

inline constexpr const char* kMsgInvalidNumericInput =
    VANDREL_TRANSLATABLE("vandrel::Messages", "Invalid numeric input");

// A real number as the file writes it: 23 characters, a blank or "-", then 15 significant digits
// rounded half up as d.dddddddddddddd, then "E", the exponent's sign and four exponent digits.
std::string FormatParameterReal(double value);

// The bytes of a parameter file for the set (470 bytes for the defaults).
std::string ParameterFileText(const ModelParameters& parameters);

// Reads the fields the file holds into the set. All or nothing: on "Invalid numeric input" (a
// FileError) the set keeps every earlier value, so a half-read file never leaves a mixture of
// old and new parameters behind.
void ReadParameterText(std::string_view bytes, ModelParameters& parameters);

// A parameter file is under a kilobyte; a larger file than this is refused unread.
inline constexpr std::size_t kMaxParameterFileSize = 1024 * 1024;

// The file commands: the save replaces the file only once it is complete; the open reads the
// whole file first. Input/output failures throw FileError with the input/output error text; a
// folder, device or pipe gives "File access denied" and a file over kMaxParameterFileSize
// "Invalid numeric input", both without reading from it.
void SaveParameterFile(const std::filesystem::path& path, const ModelParameters& parameters);
void OpenParameterFile(const std::filesystem::path& path, ModelParameters& parameters);

}  // namespace vandrel
