// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/sample_store_keeper.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "files/read_file.h"
#include "samples/sample_store.h"
#include "samples/sample_table.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void AddSample(SampleTable& t, const std::string& name) {
    t.AppendRow();
    t.SetFieldText(SampleField::Sample_No, name);
    t.SaveRow();
}

TEST(SampleStoreKeeper, MissingStoreIsAnEmptyTableAndIsCreatedAtTheClose) {
    TempFolder folder;
    const auto store = folder / "Vandrel" / "Data" / "QUORVEL.XML";  // folders missing too
    SampleStoreKeeper session(store);
    SampleTable t;
    AddSample(t, "left over");
    EXPECT_EQ(session.Load(t), std::nullopt);
    EXPECT_EQ(t.RowCount(), 0u);
    AddSample(t, "new");
    session.Save(t);
    SampleTable back;
    EXPECT_EQ(SampleStoreKeeper(store).Load(back), std::nullopt);
    ASSERT_EQ(back.RowCount(), 1u);
    EXPECT_EQ(back.Records()[0].Sample_No, "new");
    // Only the user reads the samples: new folders 0700, a new store 0600.
    const auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    EXPECT_EQ(mode(folder / "Vandrel"), std::filesystem::perms::owner_all);
    EXPECT_EQ(mode(folder / "Vandrel" / "Data"), std::filesystem::perms::owner_all);
    EXPECT_EQ(mode(store),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// Another writer of the store (the runner, a second window) is noticed until this keeper has
// loaded or saved the store again; its own saves are not.
TEST(SampleStoreKeeper, AStoreRewrittenByAnotherWriterIsNoticed) {
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    SampleTable mine;
    SampleStoreKeeper keeper(store);
    ASSERT_FALSE(keeper.Load(mine));
    EXPECT_FALSE(keeper.ChangedOnDisk()) << "no store yet";

    SampleTable theirs;
    AddSample(theirs, "from the runner");
    SampleStoreKeeper other(store);
    other.Save(theirs);  // creates the store this keeper found missing
    EXPECT_TRUE(keeper.ChangedOnDisk());
    EXPECT_FALSE(other.ChangedOnDisk());

    ASSERT_FALSE(keeper.Load(mine));
    EXPECT_FALSE(keeper.ChangedOnDisk());
    AddSample(mine, "mine");
    keeper.Save(mine);
    EXPECT_FALSE(keeper.ChangedOnDisk());
    EXPECT_TRUE(other.ChangedOnDisk());
    // The same size written again in place still counts: its time or file changed.
    other.Save(theirs);
    other.Save(theirs);
    EXPECT_TRUE(keeper.ChangedOnDisk());
    // A store that is gone has nothing a save could lose.
    std::filesystem::remove(store);
    EXPECT_FALSE(keeper.ChangedOnDisk());
}

TEST(SampleStoreKeeper, UnreadableStoreIsKeptAndNeverOverwritten) {
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    const std::string damaged = "<?xml version=\"1.0\"?><DATAPACKET><ROWDATA><ROW Sample_No=\"pre";
    std::ofstream(store, std::ios::binary) << damaged;

    SampleStoreKeeper session(store);
    SampleTable t;
    const auto message = session.Load(t);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(t.RowCount(), 0u);
    EXPECT_NE(message->find(store.string()), std::string::npos) << *message;
    EXPECT_NE(message->find("not well-formed"), std::string::npos) << *message;

    // The damaged file now lives next to the store under a name the message gives.
    auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(message->find(files[0].string()), std::string::npos) << *message;
    EXPECT_EQ(ReadFileBytes(files[0]), damaged);

    AddSample(t, "measured");
    session.Save(t);
    EXPECT_EQ(session.StorePath(), store);
    files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(LoadSampleStore(store).size(), 1u);

    // A second damaged store in the same second gets a name of its own.
    std::ofstream(store, std::ios::binary) << "junk";
    SampleStoreKeeper again(store);
    EXPECT_TRUE(again.Load(t).has_value());
    EXPECT_EQ(FilesIn(folder.Path()).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST(SampleStoreKeeper, StoreThatCannotBeMovedAsideIsLeftAlone) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root renames files in read-only folders";
    }
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    std::ofstream(store, std::ios::binary) << "damaged";
    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SampleStoreKeeper session(store);
    SampleTable t;
    const auto message = session.Load(t);
    ASSERT_TRUE(message.has_value());
    EXPECT_NE(session.StorePath(), store);
    EXPECT_EQ(session.StorePath().parent_path(), folder.Path());
    EXPECT_NE(message->find(session.StorePath().string()), std::string::npos) << *message;
    AddSample(t, "measured");
    EXPECT_THROW(session.Save(t), SampleStoreError);  // the folder is read-only
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    session.Save(t);
    EXPECT_EQ(ReadFileBytes(store), "damaged");
    EXPECT_EQ(LoadSampleStore(session.StorePath()).size(), 1u);
}

TEST(SampleStoreKeeper, FolderInPlaceOfTheStoreIsMovedAsideWhole) {
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    std::filesystem::create_directory(store);
    std::ofstream(store / "inside.txt") << "keep";
    SampleStoreKeeper session(store);
    SampleTable t;
    ASSERT_TRUE(session.Load(t).has_value());
    AddSample(t, "measured");
    session.Save(t);
    EXPECT_EQ(LoadSampleStore(store).size(), 1u);
    const auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 2u);
    EXPECT_EQ(ReadFileBytes(files[0] / "inside.txt"), "keep");
}

TEST(SampleStoreKeeper, SaveFailureNamesTheFileAndTheReason) {
    TempFolder folder;
    std::ofstream(folder / "file") << "x";
    const auto store = folder / "file" / "QUORVEL.XML";  // its folder is a file
    SampleStoreKeeper session(store);
    SampleTable t;
    try {
        session.Save(t);
        ADD_FAILURE() << "saved";
    } catch (const SampleStoreError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The samples could not be saved to \"" + store.string() + "\": Path not found");
    }
}

// Under AddressSanitizer the address space is reserved up front, so no limit on it can be set.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSpaceCanBeLimited = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSpaceCanBeLimited = false;
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif
#else
constexpr bool kAddressSpaceCanBeLimited = true;
#endif

std::size_t AddressSpaceInUse() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    statm >> pages;
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(SampleStoreKeeper, StoreTooLargeForMemoryIsReportedAndLeftAsItIs) {
    if (!kAddressSpaceCanBeLimited) {
        GTEST_SKIP() << "the address space cannot be limited under AddressSanitizer";
    }
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    // The records of the rows take more than twice the file's size: with room for the file and
    // a few megabytes, the records cannot fit whatever free memory the test process holds.
    std::vector<SampleRecord> rows(300000);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].Sample_No = "S" + std::to_string(i);
        rows[i].Pb206Pb204 = 18.5 + static_cast<double>(i) * 1e-6;
        rows[i].Pb207Pb204 = 15.6;
        rows[i].Pb208Pb204 = 38.7;
    }
    SaveSampleStore(store, rows);
    const std::string before = ReadFileBytes(store);

    // In a child process whose address space is too small to hold the store's rows: the
    // allocation failure must come back as a message, never escape.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlim_t limit = AddressSpaceInUse() + before.size() + 4u * 1024u * 1024u;
        const rlimit cap{limit, limit};
        if (::setrlimit(RLIMIT_AS, &cap) != 0) {
            ::_exit(3);
        }
        int code = 0;
        try {
            SampleStoreKeeper session(store);
            SampleTable t;
            const std::optional<std::string> message = session.Load(t);
            const bool told = message && message->find("not enough memory") != std::string::npos;
            const bool empty = t.RowCount() == 0;
            const bool elsewhere = session.StorePath() != store;
            code = !message ? 4 : told && empty && elsewhere ? 0 : 1;
            if (code == 1) {
                std::fprintf(stderr, "%s\n", message->c_str());
            }
        } catch (...) {
            code = 2;
        }
        ::_exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: wrong outcome, 2: an exception escaped";
    EXPECT_EQ(ReadFileBytes(store), before);
    EXPECT_EQ(FilesIn(folder.Path()), std::vector<std::filesystem::path>{store});
}

}  // namespace
}  // namespace vandrel::test
