#pragma once

#include <filesystem>
#include <string_view>

// Every file the program writes goes through here, so that a file on disk is always either the
// earlier version or the complete new one: a full disk or a failing write halfway never leaves a
// truncated parameter file, export file, settings file or sample store behind.
namespace vandrel {

// Writes the bytes to a new temporary file in the target's folder, flushes it to the disk and
// renames it over the target. On any failure the temporary file is removed, the target keeps
// its earlier contents (or stays absent), and a FileError with the input/output error text is
// thrown. The folder is not created. A target that exists keeps its permission bits.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

}  // namespace vandrel
