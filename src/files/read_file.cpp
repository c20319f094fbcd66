// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "huge_pages.h"

namespace vandrel {

NotARegularFileError::NotARegularFileError() : FileError(IoErrorText(EACCES)) {}

FileTooLargeError::FileTooLargeError() : FileError("File too large") {}

namespace {

// Closes the file on every way out.
class OpenFile {
  public:
    explicit OpenFile(int fd) : m_fd(fd) {}
    ~OpenFile() { ::close(m_fd); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return m_fd; }

  private:
    int m_fd;
};

// Opens a regular file of at most maxBytes for reading; its size as the system gives it.
std::size_t OpenRegularFile(const std::filesystem::path& path, std::size_t maxBytes, int& fd) {
    // Without O_NONBLOCK the open of a pipe would wait for a writer before the type is known.
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        throw FileError(IoErrorText(errno));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        throw FileError(IoErrorText(error));
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw NotARegularFileError();
    }
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        ::close(fd);
        throw FileTooLargeError();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
}

// read() until `size` bytes or the end of the file; the count read.
std::size_t ReadUpTo(int fd, char* to, std::size_t size) {
    std::size_t filled = 0;
    while (filled < size) {
        const ssize_t n = ::read(fd, to + filled, size - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileError(IoErrorText(errno));
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    return filled;
}

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = -1;
    const std::size_t size = OpenRegularFile(path, maxBytes, fd);
    const OpenFile file(fd);
    // The kernel copies straight into the string, sized as the file is.
    std::string bytes;
    bytes.reserve(size);
    AdviseHugePages(bytes.data(), size);
    bytes.resize(size);
    bytes.resize(ReadUpTo(fd, bytes.data(), size));  // it may have shrunk meanwhile
    // A file that grows while it is read (or whose size the system does not know, as in /proc)
    // gives the rest in chunks.
    char chunk[65536];
    for (;;) {
        const std::size_t n = ReadUpTo(fd, chunk, sizeof chunk);
        if (n == 0) {
            break;
        }
        if (n > maxBytes - bytes.size()) {
            throw FileTooLargeError();
        }
        bytes.append(chunk, n);
    }
    return bytes;
}

FileBytes::FileBytes(std::size_t capacity)
    : m_data(capacity == 0 ? nullptr : static_cast<char*>(HugePageMemory().allocate(capacity, 64))),
      m_capacity(capacity) {}

FileBytes::~FileBytes() {
    if (m_data != nullptr) {
        HugePageMemory().deallocate(m_data, m_capacity, 64);
    }
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    FileBytes gone(std::move(*this));
    m_data = std::exchange(other.m_data, nullptr);
    m_size = std::exchange(other.m_size, 0);
    m_capacity = std::exchange(other.m_capacity, 0);
    return *this;
}

FileBytes ReadFileBlock(const std::filesystem::path& path, std::size_t maxBytes) {
    int fd = -1;
    const std::size_t size = OpenRegularFile(path, maxBytes, fd);
    const OpenFile file(fd);
    // One byte more than the file's size, so that a file that grew is noticed by the reading.
    FileBytes bytes(size + 1);
    PrefaultForWriting(bytes.m_data, size);
    for (;;) {
        bytes.m_size += ReadUpTo(fd, bytes.m_data + bytes.m_size, bytes.m_capacity - bytes.m_size);
        if (bytes.m_size > maxBytes) {
            throw FileTooLargeError();
        }
        if (bytes.m_size < bytes.m_capacity) {
            return bytes;  // the end of the file
        }
        // It grew while it was read, or the system did not know its size (as in /proc).
        FileBytes larger(std::max<std::size_t>(2 * bytes.m_capacity, 65536));
        std::memcpy(larger.m_data, bytes.m_data, bytes.m_size);
        larger.m_size = bytes.m_size;
        bytes = std::move(larger);
    }
}

}  // namespace vandrel
