#pragma once

#include <filesystem>
#include <string>

namespace vandrel {

// The whole contents of a file; a FileError with the input/output error text if it cannot be
// opened or read (a missing file gives "File not found").
std::string ReadFileBytes(const std::filesystem::path& path);

}  // namespace vandrel
