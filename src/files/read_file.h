// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>

#include "file_error.h"

namespace vandrel {

// A folder, device, pipe or socket where a file was expected: reading one could block for ever
// (a pipe with no writer) or never end (/dev/zero). The text is "File access denied".
class NotARegularFileError : public FileError {
  public:
    NotARegularFileError();
};

// A file larger than its reader accepts, refused before it is read. The text is "File too large".
class FileTooLargeError : public FileError {
  public:
    FileTooLargeError();
};

// The whole contents of a regular file; a FileError with the input/output error text if it
// cannot be opened or read (a missing file gives "File not found"). Anything but a regular file
// is refused with NotARegularFileError without reading from it, and a file over maxBytes with
// FileTooLargeError, also when it grows while it is read.
std::string ReadFileBytes(const std::filesystem::path& path,
                          std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace vandrel
