// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/result_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "files/file_error.h"
#include "files/read_file.h"
#include "files/six_byte_real.h"
#include "model/fp_error.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// An export table as a run of n points leaves it: "Zero" first, then one entry per point.
ResultExportTable RunTable(int n) {
    ResultExportTable table;
    ResultExportEntry zero;
    zero.name = "Zero";
    zero.x = 11.152;
    zero.y = 12.998;
    // flag2 keeps its default here, which the file shows as Y: record 1 is expected to hold "NY".
    zero.flag1 = 'N';
    table.entries.push_back(zero);
    for (int q = 1; q <= n; ++q) {
        ResultExportEntry e;
        // Point 1 is named "-10" and point 20 is named "9", so the names vary in length.
        e.name = std::to_string(q - 11);
        e.mu1 = 9.5 + q;
        e.mu2 = 8.5 + q;
        e.x = 18 + q * 0.1;
        e.y = 15.5 + q * 0.01;
        e.xAux = e.yAux = e.zAux = 0.01;
        e.xWeightPct = 0.1;
        e.yWeightPct = 0.1;
        e.errorCorrelation = 0.9;
        // Lower case on purpose: the records are expected to hold Y, which shows that the writer
        // converts the flags.
        e.flag1 = 'y';
        e.flag2 = 'y';
        table.entries.push_back(e);
    }
    // The count takes in the "Zero" entry, so 20 points give 21.
    table.count = n + 1;
    return table;
}

// The cast makes bytes from 0x80 up compare as 128 to 255; as a signed char, 0xE7 would be -25. An
// offset past the end throws from at() instead of reading outside the string.
std::uint8_t Byte(const std::string& file, std::size_t offset) {
    return static_cast<std::uint8_t>(file.at(offset));
}

// Takes six bytes in file order, starting at offset, and converts them back to a double, so the
// tests can check a real by its place in the record.
double RealAt(const std::string& file, std::size_t offset) {
    SixByteReal bytes{};
    for (std::size_t i = 0; i < 6; ++i) {
        bytes[i] = Byte(file, offset + i);
    }
    return SixByteRealToDouble(bytes);
}

// The file is a row of 128-byte blocks: the header, the "Zero" entry and 20 points make 22 * 128 =
// 2816 bytes. Record k starts at 128 * k.
TEST(ResultFile, RunOfTwentyPointsGivesTwentyTwoRecords) {
    const std::string file = WriteResultFile("T1 3700 T2 2000", 999, RunTable(20));
    ASSERT_EQ(file.size(), 2816u);
    // Header: title as a short string, 999 as E7 03, zeros after.
    EXPECT_EQ(Byte(file, 0), 15);
    EXPECT_EQ(file.substr(1, 15), "T1 3700 T2 2000");
    // The number follows the length byte and the 80 title characters, low byte first: 0x03 * 256 +
    // 0xE7 = 768 + 231 = 999.
    EXPECT_EQ(Byte(file, 81), 0xE7);
    EXPECT_EQ(Byte(file, 82), 0x03);
    for (std::size_t i = 83; i < 128; ++i) {
        EXPECT_EQ(Byte(file, i), 0) << i;
    }
    // Record 1 is the "Zero" entry.
    const std::size_t r1 = 128;
    EXPECT_EQ(Byte(file, r1), 4);
    EXPECT_EQ(file.substr(r1 + 1, 4), "Zero");
    EXPECT_EQ(RealAt(file, r1 + 11), 0.0);
    // Six bytes hold fewer digits than a double, so values such as 11.152 come back only nearly
    // equal.
    EXPECT_NEAR(RealAt(file, r1 + 23), 11.152, 1e-10);
    EXPECT_NEAR(RealAt(file, r1 + 41), 12.998, 1e-10);
    EXPECT_EQ(file.substr(r1 + 65, 4), "31NY");
    // Starts at 1 to leave out the header, whose tail was checked above, and ends at 21, the
    // record of point 20.
    for (std::size_t k = 1; k <= 21; ++k) {
        const std::size_t r = 128 * k;
        for (std::size_t i = 87; i < 128; ++i) {
            ASSERT_EQ(Byte(file, r + i), 0) << "record " << k << " byte " << i;
        }
        if (k > 1) {
            EXPECT_EQ(file.substr(r + 65, 4), "31YY") << "flags in upper case, record " << k;
            EXPECT_NEAR(RealAt(file, r + 59), 0.9, 1e-12);
            EXPECT_NEAR(RealAt(file, r + 29), 0.01, 1e-13);
        }
    }
    EXPECT_NEAR(RealAt(file, 128 * 21 + 17), 28.5, 1e-10);  // mu2 of point 20
}

TEST(ResultFile, ShortStringsAreCutAndTheBufferIsNotCleared) {
    ResultExportTable table = RunTable(2);
    // The entry at index 1 is record 2, because the header is block 0 and "Zero" is record 1. Its
    // name is therefore looked for at 2 * 128 = 256.
    table.entries[1].name = "ABCDEFGHIJKLMN";  // cut to 10
    table.entries[2].name = "-9";
    const std::string title(100, 'T');
    const std::string file = WriteResultFile(title, 0, table);
    EXPECT_EQ(Byte(file, 0), 80);
    EXPECT_EQ(file.substr(1, 80), std::string(80, 'T'));
    EXPECT_EQ(Byte(file, 81), 60);  // header number out of 1..999
    EXPECT_EQ(Byte(file, 82), 0);
    EXPECT_EQ(Byte(file, 256), 10);
    EXPECT_EQ(file.substr(257, 10), "ABCDEFGHIJ");
    // The name of record 3 overwrites only its own two bytes; the rest repeats record 2.
    EXPECT_EQ(Byte(file, 384), 2);
    EXPECT_EQ(file.substr(385, 10), "-9CDEFGHIJ");
    // Record 1's name field after "Zero" still holds the title's characters.
    EXPECT_EQ(file.substr(129, 10), "ZeroTTTTTT");

    // The ends of the accepted range: 1000 is replaced by 60, while 1 is kept.
    EXPECT_EQ(Byte(WriteResultFile("x", 1000, table), 81), 60);
    EXPECT_EQ(Byte(WriteResultFile("x", 1, table), 81), 1);
    // The two UTF-8 bytes become one. Byte 0 is the length and "Pb " fills bytes 1 to 3, so the
    // letter stands at byte 4.
    EXPECT_EQ(Byte(WriteResultFile("Pb \xC3\xA9", 1, table), 4), 0xE9);  // Latin-1 e acute
}

TEST(ResultFile, OverflowStopsTheExportAndKeepsTheEarlierFile) {
    TempFolder folder;
    const auto path = folder / "run.YK3";
    ExportResultFile(path, "first", 999, RunTable(3));
    const std::string earlier = ReadFileBytes(path);

    ResultExportTable table = RunTable(20);
    // An ordinary double, but far beyond what a six-byte real can hold. It sits in the middle of
    // the table, so the entries before it convert without error.
    table.entries[10].xWeightPct = 1e200;
    try {
        ExportResultFile(path, "second", 999, table);
        ADD_FAILURE() << "the export went through";
    } catch (const FloatingPointError& e) {
        EXPECT_STREQ(e.what(), "Floating point overflow");
    }
    EXPECT_EQ(ReadFileBytes(path), earlier);
    // One entry in the folder means that the failed export left no temporary file beside the
    // earlier one. This has to come before the next export, which adds a second file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1);

    ExportResultFile(folder / "new.YK3", "x", 999, RunTable(1));  // not there before
    EXPECT_THROW(ExportResultFile(folder / "fresh.YK3", "x", 999, table), FloatingPointError);
    // With no earlier file to keep, a failed export must not leave a partial one under the new
    // name.
    EXPECT_FALSE(std::filesystem::exists(folder / "fresh.YK3"));
}

}  // namespace
}  // namespace vandrel::test
