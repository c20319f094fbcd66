#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <string>

#include "file_error.h"

namespace vandrel {
namespace {

// A name that no other writer of the same target picks at the same moment: the process id,
// a counter and the clock, tried again if it exists.
std::filesystem::path TemporaryNameFor(const std::filesystem::path& target, int attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = "." + target.filename().string() + ".tmp-" + std::to_string(::getpid()) +
                       "-" + std::to_string(counter++) + "-" + std::to_string(ticks % 1000000) +
                       "-" + std::to_string(attempt);
    return target.parent_path() / name;
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    if (target.filename().empty()) {
        throw FileError(IoErrorText(EINVAL));
    }
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryNameFor(target, attempt);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            throw FileError(IoErrorText(errno));
        }
    }
    if (fd < 0) {
        throw FileError(IoErrorText(EEXIST));
    }
    auto fail = [&](int error) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        throw FileError(IoErrorText(error));
    };
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode)) {
            fail(EISDIR);
        }
        ::fchmod(fd, existing.st_mode & 07777);
    }
    if (!WriteAll(fd, bytes)) {
        fail(errno);
    }
    // Without the flush a crash right after the rename could leave an empty file on some file
    // systems, which is exactly what the rename is meant to prevent.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        fail(errno);
    }
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) {
        fail(errno);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        fail(errno);
    }
}

}  // namespace vandrel
