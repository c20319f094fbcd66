// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/read_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <string>

#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// The two readers, held to the same behaviour: a string, and a block the reading alone fills.
const std::function<std::string(const std::filesystem::path&, std::size_t)> kReaders[] = {
    [](const std::filesystem::path& p, std::size_t max) { return ReadFileBytes(p, max); },
    [](const std::filesystem::path& p, std::size_t max) {
        return std::string(ReadFileBlock(p, max).View());
    },
};

void Write(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(ReadFile, ReadsWholeFilesOfEverySize) {
    TempFolder folder;
    // Empty, small, and larger than a huge page with a tail, with every byte value.
    std::string large(5 * 1024 * 1024 + 17, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) {
        large[i] = static_cast<char>(i * 7 % 256);
    }
    for (const std::string& bytes : {std::string(), std::string("x"), large}) {
        Write(folder / "f", bytes);
        for (const auto& read : kReaders) {
            EXPECT_EQ(read(folder / "f", bytes.size() + 1), bytes);
        }
    }
}

TEST(ReadFile, RefusesWhatItMustNotRead) {
    TempFolder folder;
    Write(folder / "big", std::string(1000, 'b'));
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    for (const auto& read : kReaders) {
        EXPECT_THROW(read(folder / "big", 999), FileTooLargeError);
        EXPECT_EQ(read(folder / "big", 1000), std::string(1000, 'b'));
        EXPECT_THROW(read(folder / "pipe", 1000), NotARegularFileError);
        EXPECT_THROW(read(folder.Path(), 1000), NotARegularFileError);
        try {
            read(folder / "none", 1000);
            ADD_FAILURE();
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), "File not found");
        }
    }
}

// A file whose size the system does not know reads whole, past the size it gives (0), and is
// held to the limit as it grows.
TEST(ReadFile, ReadsFilesOfUnknownSizeWithinTheLimit) {
    const std::filesystem::path maps = "/proc/self/maps";
    for (const auto& read : kReaders) {
        EXPECT_NE(read(maps, 1 << 20).find("[stack]"), std::string::npos);
        EXPECT_THROW(read(maps, 10), FileTooLargeError);
    }
}

}  // namespace
}  // namespace vandrel::test
