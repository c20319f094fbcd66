// SPDX-License-Identifier: GPL-3.0-or-later
#include "atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

#include "file_error.h"

namespace vandrel {
namespace {

namespace fs = std::filesystem;

// Temporary files are ".vandrel-" + 8 hexadecimal digits + ".tmp": a short name of fixed length,
// so that any name the file system accepts for the target can be saved, and one that a later
// save recognises as its own when a killed save left it behind.
constexpr std::string_view kTemporaryPrefix = ".vandrel-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryDigits = 8;
// A temporary file older than this belongs to no save still running.
constexpr std::time_t kStaleSeconds = 60;
constexpr const char* kNobodyReadsText =
    VANDREL_TRANSLATABLE("vandrel::Messages", "No program reads from this pipe");
// As the kernel does, a chain of more links than this is a loop.
constexpr int kMaxLinkHops = 40;

[[noreturn]] void Fail(int error) {
    throw FileError(IoErrorText(error));
}

std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// A name that no other writer in the folder picks at the same moment: the process id, a counter
// and the clock, mixed; the caller tries again if it exists.
std::string TemporaryName() {
    static std::atomic<std::uint64_t> counter{0};
    const auto ticks =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    const std::uint64_t bits =
        Mix(ticks ^ Mix(static_cast<std::uint64_t>(::getpid()) << 32 ^ counter++));
    static constexpr char kHex[] = "0123456789abcdef";
    std::string name(kTemporaryPrefix);
    for (std::size_t i = 0; i < kTemporaryDigits; ++i) {
        name += kHex[(bits >> (4 * i)) & 0xf];
    }
    name += kTemporarySuffix;
    return name;
}

bool IsTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix)) {
        return false;
    }
    for (const char c : name.substr(kTemporaryPrefix.size(), kTemporaryDigits)) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

fs::path FolderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Our own temporary files that a killed save left behind, once no save can still be using them.
void RemoveStaleTemporaries(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, fs::directory_options::skip_permission_denied, error);
    const std::time_t now = std::time(nullptr);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::path& entry = it->path();
        if (!IsTemporaryName(entry.filename().native())) {
            continue;
        }
        struct stat info {};
        if (::lstat(entry.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
            info.st_uid == ::geteuid() && info.st_mtime + kStaleSeconds < now) {
            ::unlink(entry.c_str());
        }
    }
}

// What a save writes to: the target, or the end of its chain of symbolic links, so that a link
// stays a link and its file is updated.
struct Destination {
    fs::path file;
    bool exists = false;
    struct stat info {};
};

// The kernel's fs.protected_symlinks rule, which a writer that follows links itself would
// sidestep: in a sticky folder that everyone may write (/tmp), anyone could have planted the
// link, so it is followed only when it belongs to this process's user or to the folder's owner.
void CheckLinkMayBeFollowed(const fs::path& link, const struct stat& linkInfo) {
    struct stat folder {};
    if (::stat(FolderOf(link).c_str(), &folder) != 0) {
        Fail(errno);
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (shared && linkInfo.st_uid != ::geteuid() && linkInfo.st_uid != folder.st_uid) {
        Fail(EACCES);
    }
}

Destination Resolve(const fs::path& target) {
    if (target.filename().empty()) {
        Fail(EINVAL);
    }
    Destination d;
    d.file = target;
    for (int hops = 0;; ++hops) {
        if (::lstat(d.file.c_str(), &d.info) != 0) {
            if (errno != ENOENT) {
                Fail(errno);
            }
            return d;  // absent: a new file, also at the end of a dangling link
        }
        if (!S_ISLNK(d.info.st_mode)) {
            d.exists = true;
            return d;
        }
        if (hops == kMaxLinkHops) {
            Fail(ELOOP);
        }
        CheckLinkMayBeFollowed(d.file, d.info);
        struct stat followed {};
        if (::stat(d.file.c_str(), &followed) == 0 && !S_ISREG(followed.st_mode)) {
            // A device, pipe or folder is used through the link itself, which also serves the
            // kernel's own links such as /dev/stdout or /proc/self/fd/N.
            d.exists = true;
            d.info = followed;
            return d;
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(d.file, error);
        if (error) {
            Fail(error.value());
        }
        d.file = next.is_absolute() ? next : FolderOf(d.file) / next;
    }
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

// A write that failed, carried out of the producer to where the file is cleaned up.
struct WriteFailed {
    int error;
};

// Runs the producer against the open file; returns 0 or the errno of the write that failed.
// Any other exception from the producer is left to the caller, with the file still open.
int Produce(int fd, const std::function<void(const ByteWriter&)>& produce) {
    try {
        produce([fd](std::string_view bytes) {
            if (!WriteAll(fd, bytes)) {
                throw WriteFailed{errno};
            }
        });
    } catch (const WriteFailed& failed) {
        return failed.error;
    }
    return 0;
}

// A device, pipe or socket cannot be replaced by a file, and is not meant to be. A pipe is
// opened without waiting for a reader: with nobody reading, the save would wait for ever.
void WriteStraight(const fs::path& target, const fs::path& file,
                   const std::function<void(const ByteWriter&)>& produce) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENXIO) {
            throw FileError(kNobodyReadsText);
        }
        Fail(errno);
    }
    // Once open, the pipe is written at the reader's pace, as a file is at the disk's.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (StagedWrites* staged = StagedWrites::Current()) {
        StagedWrites::Output output{target, file, {}, fd, {}};
        try {
            produce([&output](std::string_view bytes) { output.bytes += bytes; });
        } catch (...) {
            ::close(fd);
            throw;
        }
        staged->Add(std::move(output));
        return;
    }
    int error = 0;
    try {
        error = Produce(fd, produce);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (error != 0) {
        ::close(fd);
        Fail(error);
    }
    if (::close(fd) != 0 && errno != EINTR) {
        Fail(errno);
    }
}

// The checks that the rename itself would skip: a folder in the way, and a file the user may
// not write although the folder would let it be replaced.
void CheckExisting(const Destination& d) {
    if (!d.exists) {
        return;
    }
    if (S_ISDIR(d.info.st_mode)) {
        Fail(EISDIR);
    }
    if (::access(d.file.c_str(), W_OK) != 0) {
        Fail(errno);
    }
}

void SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        // Some file systems cannot flush a folder; the file itself is already safe there.
        ::fsync(fd);
        ::close(fd);
    }
}

thread_local StagedWrites* t_staged = nullptr;

}  // namespace

StagedWrites::StagedWrites() : m_outer(t_staged) {
    t_staged = this;
}

StagedWrites::~StagedWrites() {
    Discard();
    t_staged = m_outer;
}

StagedWrites* StagedWrites::Current() {
    return t_staged;
}

void StagedWrites::Discard() {
    for (Output& output : m_outputs) {
        if (output.fd >= 0) {
            ::close(output.fd);
        }
        if (!output.temporary.empty()) {
            ::unlink(output.temporary.c_str());
        }
    }
    m_outputs.clear();
}

void StagedWrites::Commit() {
    // The writes that can still fail go first: the devices and pipes.
    for (Output& output : m_outputs) {
        if (output.fd < 0) {
            continue;
        }
        int error = WriteAll(output.fd, output.bytes) ? 0 : errno;
        if (::close(output.fd) != 0 && errno != EINTR && error == 0) {
            error = errno;
        }
        output.fd = -1;
        if (error != 0) {
            m_failed = output.target;
            Discard();
            Fail(error);
        }
    }
    // A second name for each file about to be replaced, so that a failing rename can put back
    // what the renames before it replaced.
    std::vector<fs::path> kept(m_outputs.size());
    std::vector<bool> existed(m_outputs.size(), false);
    for (std::size_t i = 0; i < m_outputs.size(); ++i) {
        const Output& output = m_outputs[i];
        struct stat info {};
        if (!output.temporary.empty() && ::lstat(output.file.c_str(), &info) == 0) {
            existed[i] = true;
            const fs::path copy = FolderOf(output.file) / TemporaryName();
            if (::link(output.file.c_str(), copy.c_str()) == 0) {
                kept[i] = copy;
            }
        }
    }
    for (std::size_t i = 0; i < m_outputs.size(); ++i) {
        const Output& output = m_outputs[i];
        if (output.temporary.empty() ||
            ::rename(output.temporary.c_str(), output.file.c_str()) == 0) {
            continue;
        }
        const int error = errno;
        for (std::size_t j = 0; j < i; ++j) {
            const Output& done = m_outputs[j];
            if (done.temporary.empty()) {
                continue;
            }
            if (!kept[j].empty()) {
                ::rename(kept[j].c_str(), done.file.c_str());
            } else if (!existed[j]) {
                ::unlink(done.file.c_str());
            }
        }
        for (std::size_t j = i; j < m_outputs.size(); ++j) {
            if (!kept[j].empty()) {
                ::unlink(kept[j].c_str());
            }
        }
        m_failed = output.target;
        Discard();
        Fail(error);
    }
    for (std::size_t i = 0; i < m_outputs.size(); ++i) {
        if (!kept[i].empty()) {
            ::unlink(kept[i].c_str());
        }
        if (!m_outputs[i].temporary.empty()) {
            SyncFolder(FolderOf(m_outputs[i].file));
        }
    }
    m_outputs.clear();
}

void CheckWritableTarget(const fs::path& target) {
    const Destination d = Resolve(target);
    CheckExisting(d);
    if (d.exists && !S_ISREG(d.info.st_mode)) {
        return;  // written straight into, the folder does not matter
    }
    const fs::path folder = FolderOf(d.file);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) {
        Fail(errno);
    }
    if (!S_ISDIR(info.st_mode)) {
        Fail(ENOTDIR);
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0) {
        Fail(errno);
    }
}

void WriteFileAtomically(const fs::path& target, std::string_view bytes, mode_t newFileMode) {
    WriteFileAtomically(
        target, [bytes](const ByteWriter& write) { write(bytes); }, newFileMode);
}

void WriteFileAtomically(const fs::path& target,
                         const std::function<void(const ByteWriter&)>& produce,
                         mode_t newFileMode) {
    const Destination d = Resolve(target);
    CheckExisting(d);
    if (d.exists && !S_ISREG(d.info.st_mode)) {
        WriteStraight(target, d.file, produce);
        return;
    }
    const fs::path folder = FolderOf(d.file);
    RemoveStaleTemporaries(folder);

    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / TemporaryName();
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, newFileMode);
        if (fd < 0 && errno != EEXIST) {
            Fail(errno);
        }
    }
    if (fd < 0) {
        Fail(EEXIST);
    }
    auto fail = [&](int error) {
        if (fd >= 0) {
            ::close(fd);
        }
        ::unlink(temporary.c_str());
        Fail(error);
    };
    if (d.exists) {
        // The replaced file's owner and group stay, as its permission bits do (saving another
        // user's file as root must not make it root's). Where this process may not give the
        // file away, it becomes the saver's, as a new file would. The owner comes first since
        // changing it clears the set-user-id and set-group-id bits.
        if (d.info.st_uid != ::geteuid() || d.info.st_gid != ::getegid()) {
            if (::fchown(fd, d.info.st_uid, d.info.st_gid) != 0 &&
                ::fchown(fd, static_cast<uid_t>(-1), d.info.st_gid) != 0) {
                // Neither owner nor group could be kept: the file is the saver's, as a new one.
            }
        }
        ::fchmod(fd, d.info.st_mode & 07777);
    }
    int error = 0;
    try {
        error = Produce(fd, produce);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (error != 0) {
        fail(error);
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
    if (StagedWrites* staged = StagedWrites::Current()) {
        staged->Add({target, d.file, temporary, -1, {}});
        return;
    }
    if (::rename(temporary.c_str(), d.file.c_str()) != 0) {
        fail(errno);
    }
    SyncFolder(folder);
}

}  // namespace vandrel
