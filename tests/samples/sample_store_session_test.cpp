/*
 * Tests how a session loads a table of samples from a store file and saves it back, with emphasis
 * on never losing a file that cannot be read. Each test builds its own temporary folder, puts the
 * store in a certain state, then drives Load, Save and StorePath. Load reports trouble as an
 * optional message, with no value when nothing is wrong, while Save throws SampleStoreError. The
 * path the session holds after Load decides where Save writes, so the tests check StorePath as
 * well as the files on disk.
 */
#include "samples/sample_store_session.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "files/read_file.h"
#include "samples/sample_store.h"
#include "samples/sample_table.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Lists direct entries only, so a subfolder counts as one. The sort is needed because
// directory_iterator gives no fixed order and callers index the result.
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

TEST(SampleStoreSession, MissingStoreIsAnEmptyTableAndIsCreatedAtTheClose) {
    TempFolder folder;
    const auto store = folder / "Vandrel" / "Data" / "QUORVEL.XML";  // folders missing too
    SampleStoreSession session(store);
    SampleTable t;
    // This row is there to show that Load empties the table even when there is no file to read.
    AddSample(t, "left over");
    EXPECT_EQ(session.Load(t), std::nullopt);
    EXPECT_EQ(t.RowCount(), 0u);
    AddSample(t, "new");
    session.Save(t);
    SampleTable back;
    // A fresh session reads the file from disk, so the row cannot come from state kept by the
    // first one.
    EXPECT_EQ(SampleStoreSession(store).Load(back), std::nullopt);
    ASSERT_EQ(back.RowCount(), 1u);
    EXPECT_EQ(back.Records()[0].Sample_No, "new");
    // Only the user reads the samples: new folders 0700, a new store 0600.
    const auto mode = [](const std::filesystem::path& path) {
        // perms::all also covers the set-ID and sticky bits, so an extra one of those fails the
        // comparisons too.
        return std::filesystem::status(path).permissions() & std::filesystem::perms::all;
    };
    EXPECT_EQ(mode(folder / "Vandrel"), std::filesystem::perms::owner_all);
    EXPECT_EQ(mode(folder / "Vandrel" / "Data"), std::filesystem::perms::owner_all);
    EXPECT_EQ(mode(store),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST(SampleStoreSession, UnreadableStoreIsKeptAndNeverOverwritten) {
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    const std::string damaged = "<?xml version=\"1.0\"?><DATAPACKET><ROWDATA><ROW Sample_No=\"pre";
    // The temporary stream closes at the end of the statement, so the bytes are on file before
    // Load opens it.
    std::ofstream(store, std::ios::binary) << damaged;

    SampleStoreSession session(store);
    SampleTable t;
    const auto message = session.Load(t);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(t.RowCount(), 0u);
    EXPECT_NE(message->find(store.string()), std::string::npos) << *message;
    EXPECT_NE(message->find("not well-formed"), std::string::npos) << *message;

    // The damaged file now lives next to the store under a name the message gives.
    auto files = FilesIn(folder.Path());
    // One entry means the store was renamed rather than copied, which leaves its name free for the
    // Save below.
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
    SampleStoreSession again(store);
    EXPECT_TRUE(again.Load(t).has_value());
    // The two entries are both kept copies. Had the second reused the first one's name, only one
    // would remain.
    EXPECT_EQ(FilesIn(folder.Path()).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(store));
}

TEST(SampleStoreSession, StoreThatCannotBeMovedAsideIsLeftAlone) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root renames files in read-only folders";
    }
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    std::ofstream(store, std::ios::binary) << "damaged";
    // Without write permission the folder can be listed and its files read, but no entry can be
    // created or renamed.
    std::filesystem::permissions(
        folder.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SampleStoreSession session(store);
    SampleTable t;
    const auto message = session.Load(t);
    ASSERT_TRUE(message.has_value());
    // As the damaged file keeps its name, the session switches to another path in the same folder,
    // so Save cannot overwrite it.
    EXPECT_NE(session.StorePath(), store);
    EXPECT_EQ(session.StorePath().parent_path(), folder.Path());
    EXPECT_NE(message->find(session.StorePath().string()), std::string::npos) << *message;
    AddSample(t, "measured");
    EXPECT_THROW(session.Save(t), SampleStoreError);  // the folder is read-only
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_all);
    // The same session and table are used again, so a failed Save must leave both the rows and the
    // chosen path intact.
    session.Save(t);
    EXPECT_EQ(ReadFileBytes(store), "damaged");
    EXPECT_EQ(LoadSampleStore(session.StorePath()).size(), 1u);
}

TEST(SampleStoreSession, FolderInPlaceOfTheStoreIsMovedAsideWhole) {
    TempFolder folder;
    const auto store = folder / "QUORVEL.XML";
    std::filesystem::create_directory(store);
    std::ofstream(store / "inside.txt") << "keep";
    SampleStoreSession session(store);
    SampleTable t;
    ASSERT_TRUE(session.Load(t).has_value());
    AddSample(t, "measured");
    session.Save(t);
    EXPECT_EQ(LoadSampleStore(store).size(), 1u);
    const auto files = FilesIn(folder.Path());
    ASSERT_EQ(files.size(), 2u);
    // Index 0 relies on the moved folder's name sorting before QUORVEL.XML; a change to how such
    // names are formed can break this.
    EXPECT_EQ(ReadFileBytes(files[0] / "inside.txt"), "keep");
}

TEST(SampleStoreSession, SaveFailureNamesTheFileAndTheReason) {
    TempFolder folder;
    std::ofstream(folder / "file") << "x";
    const auto store = folder / "file" / "QUORVEL.XML";  // its folder is a file
    SampleStoreSession session(store);
    SampleTable t;
    try {
        // Save runs without a Load before it, so it uses the path given to the constructor.
        session.Save(t);
        ADD_FAILURE() << "saved";
    } catch (const SampleStoreError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "The samples could not be saved to \"" + store.string() + "\": Path not found");
    }
}

}  // namespace
}  // namespace vandrel::test
