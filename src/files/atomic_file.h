// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Every file the program writes goes through here, so that a file on disk is always either the
// earlier version or the complete new one: a full disk or a failing write halfway never leaves a
// truncated parameter file, export file, settings file or sample store behind.
namespace vandrel {

// Writes the bytes to a new temporary file in the target's folder, flushes it to the disk,
// renames it over the target and flushes the folder, so that the rename survives a crash too.
// On any failure the temporary file is removed, the target keeps its earlier contents (or stays
// absent), and a FileError with the input/output error text is thrown. The folder is not
// created.
//
// - A target that exists keeps its permission bits, owner and group (the owner where this
//   process may give the file away: as root); a new one gets `newFileMode` less the umask.
// - A target that exists but may not be written by the user (a read-only file) is refused with
//   "File access denied", although the folder would let the rename replace it.
// - A symbolic link is followed: the file it points to is replaced, in that file's own folder,
//   and the link stays. In a sticky folder that everyone may write (/tmp) a link is followed
//   only when it belongs to this process's user or to the folder's owner, as the kernel's
//   fs.protected_symlinks rule has it; another's is refused with "File access denied".
// - A character or block device, FIFO or socket is written straight into, since it cannot be
//   replaced: writing to /dev/null or a pipe must never put a regular file in its place. A pipe
//   that nobody reads is refused at once with "No program reads from this pipe".
// - A folder is refused with "File access denied".
// - Temporary files of this function's own naming left in the folder by a save that was killed
//   are removed once they are more than a minute old.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         mode_t newFileMode = 0666);

// Hands the file's bytes on in pieces, in order.
using ByteWriter = std::function<void(std::string_view)>;

// The same, for a file too large to be held whole first (a report of thousands of points): the
// producer writes the bytes piece by piece through the writer it is given. An exception from the
// producer leaves the target as it was, as a failing write does.
void WriteFileAtomically(const std::filesystem::path& target,
                         const std::function<void(const ByteWriter&)>& produce,
                         mode_t newFileMode = 0666);

// A command's several outputs, all or nothing: while an object of this class lives, every
// WriteFileAtomically of this thread writes and flushes its temporary file but does not rename
// it; Commit renames them all once every one is complete. A write that fails, or an object
// destroyed without Commit, removes every temporary file, so no target has changed. A device or
// pipe is opened at once (a pipe nobody reads is refused then) and gets its bytes at Commit,
// before any rename. Should a rename fail, the targets renamed before it get their earlier
// contents back (or are removed when they were new).
class StagedWrites {
  public:
    StagedWrites();
    ~StagedWrites();
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;

    // Throws FileError; FailedTarget then names the output that failed.
    void Commit();
    const std::filesystem::path& FailedTarget() const { return m_failed; }

    // One output waiting for Commit, as WriteFileAtomically leaves it.
    struct Output {
        std::filesystem::path target;     // as the caller named it
        std::filesystem::path file;       // the file it replaces (a link's end)
        std::filesystem::path temporary;  // the complete new contents; empty for a device
        int fd = -1;                      // a device or pipe, open
        std::string bytes;                // what the device or pipe gets
    };
    // The outputs of this thread's live object, if there is one.
    static StagedWrites* Current();
    void Add(Output output) { m_outputs.push_back(std::move(output)); }

  private:
    void Discard();

    std::vector<Output> m_outputs;
    std::filesystem::path m_failed;
    StagedWrites* m_outer;
};

// Throws the FileError that writing the target would fail with because of the target or its
// folder (missing folder, no permission, a folder in the way), without writing anything; lets a
// command check all its outputs before it writes the first.
void CheckWritableTarget(const std::filesystem::path& target);

}  // namespace vandrel
