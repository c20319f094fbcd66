// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string_view>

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

// Throws the FileError that writing the target would fail with because of the target or its
// folder (missing folder, no permission, a folder in the way), without writing anything; lets a
// command check all its outputs before it writes the first.
void CheckWritableTarget(const std::filesystem::path& target);

}  // namespace vandrel
