#include "files/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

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

    // The target is a folder: the rename fails after the temporary file was written.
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
