// SPDX-License-Identifier: GPL-3.0-or-later
#include "read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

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

}  // namespace

std::string ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes) {
    // Without O_NONBLOCK the open of a pipe would wait for a writer before the type is known.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        throw FileError(IoErrorText(errno));
    }
    const OpenFile file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        throw FileError(IoErrorText(errno));
    }
    if (!S_ISREG(info.st_mode)) {
        throw NotARegularFileError();
    }
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        throw FileTooLargeError();
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The kernel copies straight into the string, sized as the file is.
    std::string bytes;
    const std::size_t size = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    bytes.reserve(size);
    AdviseHugePages(bytes.data(), size);
    bytes.resize(size);
    std::size_t filled = 0;
    const auto readInto = [fd](char* to, std::size_t size) {
        for (;;) {
            const ssize_t n = ::read(fd, to, size);
            if (n >= 0) {
                return static_cast<std::size_t>(n);
            }
            if (errno != EINTR) {
                throw FileError(IoErrorText(errno));
            }
        }
    };
    while (filled < bytes.size()) {
        const std::size_t n = readInto(bytes.data() + filled, bytes.size() - filled);
        if (n == 0) {
            break;  // it shrank meanwhile
        }
        filled += n;
    }
    bytes.resize(filled);
    // A file that grows while it is read (or whose size the system does not know, as in /proc)
    // gives the rest in chunks.
    char chunk[65536];
    for (;;) {
        const std::size_t n = readInto(chunk, sizeof chunk);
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

}  // namespace vandrel
