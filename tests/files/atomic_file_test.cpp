// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

#include "files/file_error.h"
#include "files/read_file.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

std::size_t EntriesIn(const std::filesystem::path& folder) {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder),
                                                  std::filesystem::directory_iterator()));
}

TEST(AtomicFile, CreatesAndReplacesWholeFiles) {
    TempFolder folder;
    const auto path = folder / "a.txt";
    WriteFileAtomically(path, "first");
    EXPECT_EQ(ReadFileBytes(path), "first");
    ::chmod(path.c_str(), 0640);
    WriteFileAtomically(path, std::string(200000, 'x'));
    EXPECT_EQ(ReadFileBytes(path), std::string(200000, 'x'));
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
    WriteFileAtomically(path, "");
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);  // no temporary file left behind
}

TEST(AtomicFile, FailureLeavesNoFileAndKeepsTheEarlierOne) {
    TempFolder folder;
    EXPECT_THROW(WriteFileAtomically(folder / "missing" / "a.txt", "x"), FileError);

    // The target is a folder: refused before anything is written.
    std::filesystem::create_directory(folder / "taken");
    std::filesystem::create_directory(folder / "taken" / "inside");
    EXPECT_THROW(WriteFileAtomically(folder / "taken", "x"), FileError);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken" / "inside"));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);

    if (::geteuid() != 0) {  // root writes into read-only folders
        WriteFileAtomically(folder / "kept.txt", "earlier");
        std::filesystem::permissions(
            folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        try {
            WriteFileAtomically(folder / "kept.txt", "later");
            ADD_FAILURE() << "wrote into a read-only folder";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "File access denied");
        }
        std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
        EXPECT_EQ(ReadFileBytes(folder / "kept.txt"), "earlier");
    }
}

// A file written piece by piece: the pieces in order, or, when the producer fails halfway, the
// earlier file untouched and no temporary file left, also for a pipe written straight into.
TEST(AtomicFile, AFileWrittenInPiecesIsWholeOrNotWrittenAtAll) {
    TempFolder folder;
    const auto path = folder / "report.json";
    const auto pieces = [](const ByteWriter& write) {
        for (int i = 0; i < 1000; ++i) {
            write(std::string(100, static_cast<char>('a' + i % 26)));
        }
    };
    WriteFileAtomically(path, pieces);
    std::string expected;
    pieces([&](std::string_view piece) { expected += piece; });
    EXPECT_EQ(ReadFileBytes(path), expected);

    struct ProducerFailed {};
    EXPECT_THROW(WriteFileAtomically(path,
                                     [](const ByteWriter& write) {
                                         write(std::string(70000, 'z'));
                                         throw ProducerFailed{};
                                     }),
                 ProducerFailed);
    EXPECT_EQ(ReadFileBytes(path), expected);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);

    // A device that refuses the bytes: the write's error, as for a text written whole.
    if (std::filesystem::exists("/dev/full")) {
        EXPECT_THROW(WriteFileAtomically("/dev/full", pieces), FileError);
    }
}

std::string ErrorOf(const std::filesystem::path& target, std::string_view bytes) {
    try {
        WriteFileAtomically(target, bytes);
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

TEST(AtomicFile, SymbolicLinksStayAndTheirFilesAreReplaced) {
    TempFolder folder;
    std::filesystem::create_directory(folder / "real");
    std::filesystem::create_directory(folder / "links");
    WriteFileAtomically(folder / "real" / "a.PRM", "earlier");
    std::filesystem::create_symlink("../real/a.PRM", folder / "links" / "a.PRM");
    std::filesystem::create_symlink("a.PRM", folder / "links" / "chain.PRM");
    std::filesystem::create_symlink("../real/new.PRM", folder / "links" / "dangling.PRM");

    WriteFileAtomically(folder / "links" / "chain.PRM", "later");
    WriteFileAtomically(folder / "links" / "dangling.PRM", "new");
    for (const char* link : {"a.PRM", "chain.PRM", "dangling.PRM"}) {
        EXPECT_TRUE(std::filesystem::is_symlink(folder / "links" / link)) << link;
    }
    EXPECT_EQ(ReadFileBytes(folder / "real" / "a.PRM"), "later");
    EXPECT_EQ(ReadFileBytes(folder / "real" / "new.PRM"), "new");
    EXPECT_EQ(EntriesIn(folder / "real"), 2u);
    EXPECT_EQ(EntriesIn(folder / "links"), 3u);

    std::filesystem::create_symlink("loop", folder / "loop");
    EXPECT_EQ(ErrorOf(folder / "loop", "x"), "Too many levels of symbolic links");
    try {
        CheckWritableTarget(folder / "loop");
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Too many levels of symbolic links");
    }
}

// Someone other than this process, to own links and files in the tests that need root.
constexpr uid_t kOtherUser = 65534;
constexpr gid_t kOtherGroup = 65534;

// The kernel's rule for links in a shared folder such as /tmp (fs.protected_symlinks): in a
// sticky folder that everyone may write, a link is followed only when it belongs to whoever
// follows it or to the folder's owner, since anyone could have planted it there.
TEST(AtomicFile, LinksPlantedByOthersInASharedStickyFolderAreNotFollowed) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "giving a link to another user needs root";
    }
    TempFolder folder;
    const auto secret = folder / "secret.conf";
    WriteFileAtomically(secret, "root only");
    const auto shared = folder / "shared";
    std::filesystem::create_directory(shared);
    const auto own = [](const std::filesystem::path& path, uid_t user) {
        ASSERT_EQ(::lchown(path.c_str(), user, kOtherGroup), 0) << path;
    };
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t folderOwner;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a sticky shared folder", 01777, 0, kOtherUser, false},
        {"our own link there", 01777, 0, ::geteuid(), true},
        {"the folder owner's link", 01777, kOtherUser, kOtherUser, true},
        {"a sticky folder only its owner writes", 01755, 0, kOtherUser, true},
        {"a shared folder without the sticky bit", 0777, 0, kOtherUser, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileAtomically(secret, "root only");
        const auto link = shared / "results.csv";
        std::filesystem::remove(link);
        std::filesystem::create_symlink(secret, link);
        own(link, c.linkOwner);
        own(shared, c.folderOwner);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        if (c.followed) {
            EXPECT_NO_THROW(CheckWritableTarget(link));
            EXPECT_EQ(ErrorOf(link, "replaced"), "no error");
            EXPECT_EQ(ReadFileBytes(secret), "replaced");
        } else {
            EXPECT_THROW(CheckWritableTarget(link), FileError);
            EXPECT_EQ(ErrorOf(link, "replaced"), "File access denied");
            EXPECT_EQ(ReadFileBytes(secret), "root only");
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
}

TEST(AtomicFile, AReplacedFileKeepsItsOwnerAndGroup) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "a file of another user needs root";
    }
    TempFolder folder;
    const auto path = folder / "theirs.PRM";
    WriteFileAtomically(path, "earlier");
    ASSERT_EQ(::chown(path.c_str(), kOtherUser, kOtherGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 02640), 0);
    WriteFileAtomically(path, "later");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(ReadFileBytes(path), "later");
    EXPECT_EQ(info.st_uid, kOtherUser);
    EXPECT_EQ(info.st_gid, kOtherGroup);
    // Changing the owner clears the set-group-id bit, so the bits are set after the owner.
    EXPECT_EQ(info.st_mode & 07777, 02640u);
}

TEST(AtomicFile, APipeThatNobodyReadsIsRefusedAtOnce) {
    TempFolder folder;
    const auto fifo = folder / "out.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    auto write = std::async(std::launch::async, [&] { return ErrorOf(fifo, "{}\n"); });
    if (write.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the write waits for a reader";
        // A reader lets the waiting write finish, so that the test can end.
        const int reader = ::open(fifo.c_str(), O_RDONLY | O_CLOEXEC);
        write.wait();
        ::close(reader);
        return;
    }
    EXPECT_EQ(write.get(), "No program reads from this pipe");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST(AtomicFile, APipeIsWrittenIntoAndNeverReplaced) {
    TempFolder folder;
    const auto fifo = folder / "out.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The reader is open before the write, so the writer neither waits nor can hang the test;
    // a write that replaced the pipe would leave the reader with nothing.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    WriteFileAtomically(fifo, "{\"run\": 1}\n");
    char buffer[64] = {};
    const ssize_t n = ::read(reader, buffer, sizeof buffer);
    ::close(reader);
    EXPECT_EQ(std::string(buffer, n > 0 ? static_cast<std::size_t>(n) : 0), "{\"run\": 1}\n");
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, AReadOnlyFileIsRefusedAndKept) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may write read-only files";
    }
    TempFolder folder;
    const auto path = folder / "kept.YK3";
    WriteFileAtomically(path, "earlier");
    ::chmod(path.c_str(), 0444);
    EXPECT_EQ(ErrorOf(path, "later"), "File access denied");
    EXPECT_THROW(CheckWritableTarget(path), FileError);
    EXPECT_EQ(ReadFileBytes(path), "earlier");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, ALongValidNameCanBeSaved) {
    TempFolder folder;
    const auto path = folder / (std::string(245, 'n') + ".PRM");  // ext4 allows 255 bytes
    WriteFileAtomically(path, "first");
    WriteFileAtomically(path, "second");
    EXPECT_EQ(ReadFileBytes(path), "second");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, StaleTemporaryFilesOfOurOwnAreRemoved) {
    TempFolder folder;
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
    struct Leftover {
        const char* name;
        bool stale;
        bool removed;
    } leftovers[] = {
        {".vandrel-0123abcd.tmp", true, true},    // a killed save of ours
        {".vandrel-89ef4567.tmp", false, false},  // a save that may still be running
        {".vandrel-notours!.tmp", true, false},   // not our naming
        {".a.PRM.tmp-12-0-345-0", true, false},   // someone else's
        {"vandrel-0123abcd.tmp", true, false},    // not hidden: a user's file
    };
    for (const Leftover& l : leftovers) {
        std::ofstream(folder / l.name) << "partial";
        if (l.stale) {
            std::filesystem::last_write_time(folder / l.name, old);
        }
    }
    WriteFileAtomically(folder / "a.PRM", "whole");
    for (const Leftover& l : leftovers) {
        EXPECT_EQ(std::filesystem::exists(folder / l.name), !l.removed) << l.name;
    }
}

TEST(AtomicFile, NewFilesTakeTheGivenModeAndExistingOnesKeepTheirs) {
    TempFolder folder;
    const auto path = folder / "Vandrel.INI";
    WriteFileAtomically(path, "[FilePath]\n", 0600);
    const auto mode = [&] {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    EXPECT_EQ(mode(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    ::chmod(path.c_str(), 0644);
    WriteFileAtomically(path, "[Styles]\n", 0600);
    EXPECT_EQ(mode(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

TEST(AtomicFile, CheckingATargetWritesNothing) {
    TempFolder folder;
    EXPECT_NO_THROW(CheckWritableTarget(folder / "new.json"));
    EXPECT_FALSE(std::filesystem::exists(folder / "new.json"));
    EXPECT_THROW(CheckWritableTarget(folder / "missing" / "new.json"), FileError);
    std::filesystem::create_directory(folder / "taken");
    EXPECT_THROW(CheckWritableTarget(folder / "taken"), FileError);
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

TEST(AtomicFile, ReadReportsMissingFilesAndFolders) {
    TempFolder folder;
    try {
        ReadFileBytes(folder / "none");
        ADD_FAILURE();
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    EXPECT_THROW(ReadFileBytes(folder.Path()), FileError);
}

}  // namespace
}  // namespace vandrel::test

namespace vandrel::test {
namespace {

// Several outputs of one command: none replaces its target before all are complete.
TEST(StagedWrites, NothingIsReplacedUntilCommitAndNothingAtAllWithoutIt) {
    TempFolder folder;
    const auto a = folder / "a.txt";
    const auto b = folder / "b.txt";
    WriteFileAtomically(a, "old a");
    {
        StagedWrites staged;
        WriteFileAtomically(a, "new a");
        WriteFileAtomically(b, "new b");
        EXPECT_EQ(ReadFileBytes(a), "old a");
        EXPECT_FALSE(std::filesystem::exists(b));
        // Destroyed without Commit: as a command that failed after these two.
    }
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_FALSE(std::filesystem::exists(b));
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);

    StagedWrites staged;
    WriteFileAtomically(a, "new a");
    WriteFileAtomically(b, "new b");
    staged.Commit();
    EXPECT_EQ(ReadFileBytes(a), "new a");
    EXPECT_EQ(ReadFileBytes(b), "new b");
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);
}

// A device's bytes go out at Commit, before any file is replaced: a device that fails then (a
// full disk) leaves every file as it was, and names itself.
TEST(StagedWrites, ADeviceThatFailsAtCommitLeavesTheFilesAsTheyWere) {
    TempFolder folder;
    const auto a = folder / "a.txt";
    WriteFileAtomically(a, "old a");
    StagedWrites staged;
    WriteFileAtomically(a, "new a");
    WriteFileAtomically("/dev/full", "report");
    try {
        staged.Commit();
        ADD_FAILURE() << "writing to /dev/full succeeded";
    } catch (const FileError& e) {
        EXPECT_STREQ(e.what(), "Disk full");
    }
    EXPECT_EQ(staged.FailedTarget(), std::filesystem::path("/dev/full"));
    EXPECT_EQ(ReadFileBytes(a), "old a");
    EXPECT_EQ(EntriesIn(folder.Path()), 1u);
}

// A rename that fails at Commit (a folder has taken the target's name meanwhile) puts back what
// the renames before it replaced, and removes what they created.
TEST(StagedWrites, ARenameThatFailsUndoesTheRenamesBeforeIt) {
    TempFolder folder;
    const auto kept = folder / "kept.txt";
    const auto fresh = folder / "fresh.txt";
    const auto late = folder / "late";
    WriteFileAtomically(kept, "old");
    StagedWrites staged;
    WriteFileAtomically(kept, "new");
    WriteFileAtomically(fresh, "fresh");
    WriteFileAtomically(late, "late");
    std::filesystem::create_directories(late / "inside");
    EXPECT_THROW(staged.Commit(), FileError);
    EXPECT_EQ(staged.FailedTarget(), late);
    EXPECT_EQ(ReadFileBytes(kept), "old");
    EXPECT_FALSE(std::filesystem::exists(fresh));
    EXPECT_EQ(EntriesIn(folder.Path()), 2u);  // kept.txt and the folder, no temporary file
}

}  // namespace
}  // namespace vandrel::test
