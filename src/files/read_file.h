// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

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

// A file's bytes in a block of their own, which only the reading fills (a string is zeroed
// first) and which is advised for huge pages whole: for the large files that are read once and
// parsed from their bytes, a sample store or a delimited text of tens of megabytes.
class FileBytes {
  public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(FileBytes&& other) noexcept;
    FileBytes& operator=(FileBytes&& other) noexcept;
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    std::string_view View() const { return {m_data, m_size}; }

  private:
    explicit FileBytes(std::size_t capacity);
    friend FileBytes ReadFileBlock(const std::filesystem::path& path, std::size_t maxBytes);

    char* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

// As ReadFileBytes, into a FileBytes block.
FileBytes ReadFileBlock(const std::filesystem::path& path,
                        std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace vandrel
