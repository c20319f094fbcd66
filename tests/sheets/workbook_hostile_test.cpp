// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <limits>
#include <string>

#include "sheets/workbook.h"
#include "support/compound_file_builder.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"
#include "support/zip_builder.h"

namespace vandrel::test {
namespace {

// Feeds damaged, truncated and misleading workbooks to the reader and checks that each is refused
// with a precise message or read for what it really holds. Most start as a sound file, built from
// BIFF records in a compound document or from zipped XML parts, and then have a few bytes
// overwritten at a known place. Others are fixtures cut short, or paths that don't lead to a
// regular file. Helpers turn the WorkbookError into its text, or "(opened)" when there was none,
// so a test can compare one string.
Bytes ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Catches just WorkbookError, so any other exception escapes and fails the test that called it.
std::string OpenError(const Bytes& bytes) {
    try {
        Workbook::FromBytes(bytes.data(), bytes.size());
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "(opened)";
}

// A sheet with one number, and an SST whose second string is split over a CONTINUE record
// where the writer switched from 8-bit to 16-bit characters.
Bytes SmallBiff() {
    Bytes sst;
    Put32(sst, 2);
    Put32(sst, 2);
    Put16(sst, 3);
    sst.push_back(0);
    sst.insert(sst.end(), {'a', 'b', 'c'});
    // The length says four characters, but two follow before the record ends. The reader has to go
    // on into the CONTINUE record for the other two.
    Put16(sst, 4);
    sst.push_back(0);
    sst.insert(sst.end(), {'P', 'b'});
    Bytes rest;
    rest.push_back(1);  // the continuation's own option byte: 16-bit characters
    Put16(rest, 0x03BC);
    Put16(rest, 0x03BA);
    Bytes globals = Record(0x00FC, sst);
    const Bytes continued = Record(0x003C, rest);
    globals.insert(globals.end(), continued.begin(), continued.end());

    Bytes label;
    // The label sits in row 1, column 0 and names string 1, all counted from zero, so it puts the
    // split string into cell (2, 1).
    Put16(label, 1);
    Put16(label, 0);
    Put16(label, 0);
    Put32(label, 1);
    Bytes body = NumberCell(0, 0, 42.5);
    const Bytes labelRecord = Record(0x00FD, label);
    body.insert(body.end(), labelRecord.begin(), labelRecord.end());
    return BiffStream({body}, globals);
}

TEST(HostileWorkbooks, BuiltFilesReadBackFromRegularAndMiniStreams) {
    // The same records are stored both ways, so a difference in the results would lie in how the
    // compound document is read. The tests below that damage such files rely on these builds being
    // sound.
    for (const Bytes& file :
         {CompoundWithWorkbook(SmallBiff()).bytes, CompoundWithSmallWorkbook(SmallBiff()).bytes}) {
        Workbook book = Workbook::FromBytes(file.data(), file.size());
        EXPECT_EQ(book.SheetName(1), "Sheet1");
        EXPECT_EQ(book.Value(1, 1).number, 42.5);
        // The first two characters come from the 8-bit part and the last two from the 16-bit part.
        EXPECT_EQ(book.Value(2, 1).text, "Pb\u03bc\u03ba");
    }
}

// Goes through Workbook::Open, because the checks on what kind of file a path names can't be
// reached from bytes in memory.
std::string OpenPathError(const std::string& path) {
    try {
        Workbook::Open(path);
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "(opened)";
}

TEST(HostileWorkbooks, OnlyRegularFilesAreOpenedAndNoneWaitsForAWriter) {
    TempFolder folder;
    const std::string pipe = (folder / "pipe.xls").string();
    // Opening a pipe for reading normally blocks until something opens it for writing, and here
    // nothing does.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // The folder has a workbook's name, so its ending alone can't get it refused.
    const std::string inFolder = (folder / "book.xlsx").string();
    std::filesystem::create_directory(inFolder);
    // The open runs on a thread of its own, so that a wait can be noticed after five seconds.
    auto pipeError = std::async(std::launch::async, [&] { return OpenPathError(pipe); });
    if (pipeError.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        // This failure is not fatal, so the next line still runs. Returning here would leave the
        // future's destructor waiting for the blocked open.
        ADD_FAILURE() << "the open waits for a writer";
        ::close(::open(pipe.c_str(), O_WRONLY | O_NONBLOCK));  // lets the waiting open go on
    }
    EXPECT_EQ(pipeError.get(), "Cannot open file \"" + pipe + "\": it is not a regular file.");
    EXPECT_EQ(OpenPathError(inFolder),
              "Cannot open file \"" + inFolder + "\": it is not a regular file.");
    EXPECT_EQ(OpenPathError("/dev/null"),
              "Cannot open file \"/dev/null\": it is not a regular file.");
}

// A file that cannot be opened says why, for a workbook and for delimited text alike.
TEST(HostileWorkbooks, AFileThatCannotBeOpenedGivesTheReason) {
    TempFolder folder;
    // Each link points to its own name in the same folder, so following it never reaches a file.
    std::filesystem::create_symlink("loop.csv", folder / "loop.csv");
    std::filesystem::create_symlink("loop.xlsx", folder / "loop.xlsx");
    // A missing file has a wording of its own, while the loop shows the system's text for the
    // error.
    const struct {
        std::string name;
        std::string reason;
    } cases[] = {
        {"missing.xls", "File not found"},
        {"missing.csv", "File not found"},
        {"loop.csv", "Too many levels of symbolic links"},
        {"loop.xlsx", "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        const std::string path = (folder / c.name).string();
        EXPECT_EQ(OpenPathError(path), "Cannot open file \"" + path + "\": " + c.reason + ".");
    }
}

TEST(HostileWorkbooks, WrongMagicIsNotAWorkbook) {
    // The inputs are nothing at all, a bare PK, the start of a zip's end record cut short, a block
    // of zeros, and text. Those that begin with PK may be taken for a zip archive, hence the two
    // messages allowed below.
    for (const Bytes& bytes : {Bytes{}, Bytes{'P', 'K'}, Bytes{'P', 'K', 5, 6, 0, 0, 0, 0},
                               Bytes(600, 0), Bytes{'I', 'D', ';', 'P'}}) {
        const std::string error = OpenError(bytes);
        EXPECT_TRUE(error == "The file is not an Excel workbook (XLS or XLSX)." ||
                    error == "The workbook is damaged: the zip archive cannot be read.")
            << error;
    }
}

TEST(HostileWorkbooks, EveryTruncationGivesAClearError) {
    for (const char* name : {"xlsxwriter_samples.xlsx", "xlwt_samples.xls", "calc_samples.xls"}) {
        const Bytes whole = ReadFixture(name);
        ASSERT_FALSE(whole.empty()) << name;
        // 61 shares no factor with the 512-byte sectors of a compound document, so the cuts fall
        // at changing places within them.
        for (std::size_t length = 0; length < whole.size(); length += 61) {
            // Each cut is a buffer of its own, so a read beyond its length leaves the buffer
            // instead of finding the rest of the file.
            const Bytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
            try {
                Workbook::FromBytes(cut.data(), cut.size());
            } catch (const WorkbookError&) {
                // expected for most lengths
            }
        }
    }
    // A compound document cut inside its stream says so.
    const Bytes file = CompoundWithWorkbook(SmallBiff()).bytes;
    // The stream starts in sector 2, which covers bytes 1536 to 2047 after the 512-byte header, so
    // a cut at 2000 falls inside its first sector.
    EXPECT_EQ(OpenError(Bytes(file.begin(), file.begin() + 2000)),
              "The workbook is damaged: a sector chain points past the end of the file.");
}

TEST(HostileWorkbooks, LoopsInSectorChainsAreFound) {
    const std::string loop = "The workbook is damaged: a sector chain runs in a loop.";
    CompoundImage stream = CompoundWithWorkbook(SmallBiff());
    // Entry n of the table holds the number of the sector after n, in four bytes. The stream runs
    // from sector 2 to 9, and sending 9 back to 2 gives a chain without an end.
    Set32(stream.bytes, stream.fatOffset + 4 * 9, 2);  // last stream sector -> first
    EXPECT_EQ(OpenError(stream.bytes), loop);

    CompoundImage directory = CompoundWithWorkbook(SmallBiff());
    Set32(directory.bytes, directory.fatOffset + 4 * 1, 1);  // directory -> itself
    EXPECT_EQ(OpenError(directory.bytes), loop);

    MiniCompoundImage mini = CompoundWithSmallWorkbook(SmallBiff());
    // With more than one mini sector, the last one pointing to 0 makes a loop through several
    // sectors and not a sector that follows itself.
    ASSERT_GT(mini.miniSectors, 1u);
    Set32(mini.bytes, mini.miniFatOffset + 4 * (mini.miniSectors - 1), 0);
    EXPECT_EQ(OpenError(mini.bytes), loop);

    MiniCompoundImage miniTable = CompoundWithSmallWorkbook(SmallBiff());
    // The table starts right after the 512-byte header, and its entry 2 is made to point to
    // itself.
    Set32(miniTable.bytes, 512 + 4 * 2, 2);  // the mini table's own chain
    EXPECT_EQ(OpenError(miniTable.bytes), loop);
}

TEST(HostileWorkbooks, RecordsPastTheEndAreRefused) {
    Bytes stream = SmallBiff();
    // The sheet's NUMBER record claims more bytes than the stream holds.
    const Bytes number = NumberCell(0, 0, 42.5);
    // The whole record is searched for, header included, so the match begins at its type. The two
    // size bytes at +2 and +3 then become 0x7FFF, a claim of 32767 bytes.
    const auto at = std::search(stream.begin(), stream.end(), number.begin(), number.end());
    ASSERT_NE(at, stream.end());
    *(at + 2) = 0xFF;
    *(at + 3) = 0x7F;
    const Bytes file = CompoundWithWorkbook(stream).bytes;
    EXPECT_EQ(OpenError(file), "The workbook is damaged: a record runs past the end of the file.");

    // A sheet offset beyond the stream.
    Bytes offset = SmallBiff();
    const std::string name = "Sheet1";
    const auto nameAt = std::search(offset.begin(), offset.end(), name.begin(), name.end());
    // The sheet's stream offset comes 8 bytes before its name in the BOUNDSHEET record.
    const std::size_t boundSheet = static_cast<std::size_t>(nameAt - offset.begin()) - 8;
    Set32(offset, boundSheet, 0x7FFFFFFF);
    EXPECT_EQ(OpenError(CompoundWithWorkbook(offset).bytes),
              "The workbook is damaged: a sheet lies past the end of the workbook stream.");
}

TEST(HostileWorkbooks, ClaimedDimensionsCostNothing) {
    // The record claims rows 0 up to 65536 and columns 0 up to 256, the full size of an XLS sheet.
    Bytes dimensions;
    Put32(dimensions, 0);
    Put32(dimensions, 65536);
    Put16(dimensions, 0);
    Put16(dimensions, 256);
    Put16(dimensions, 0);
    Bytes body = Record(0x0200, dimensions);
    const Bytes cell = NumberCell(2, 1, std::numeric_limits<double>::quiet_NaN());
    body.insert(body.end(), cell.begin(), cell.end());
    const Bytes file = CompoundWithWorkbook(BiffStream({body})).bytes;
    Workbook book = Workbook::FromBytes(file.data(), file.size());
    // The counts follow the one cell, at row 2 and column 1 counted from zero, and not the claimed
    // size.
    EXPECT_EQ(book.RowCount(), 3);
    EXPECT_EQ(book.ColumnCount(), 2);
    // Not a number never reaches the screen.
    EXPECT_EQ(book.Value(3, 2).kind, CellKind::Error);
    EXPECT_EQ(book.FormattedText(3, 2), "#NUM!");
}

TEST(HostileWorkbooks, AZipBombIsStoppedAtTheCap) {
    const std::string huge(60u * 1024u * 1024u, ' ');
    const Bytes bomb = ZipOf({{"xl/workbook.xml", huge}});
    // The archive itself must be small, so that the refusal can come just from what it unpacks to.
    EXPECT_LT(bomb.size(), 1024u * 1024u);
    EXPECT_EQ(OpenError(bomb), "The workbook unpacks to more data than can be read.");
}

TEST(HostileWorkbooks, AnXlsxSheetClaimingAMillionRowsHoldsWhatItHolds) {
    const std::string workbook =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    const std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
        "Target=\"sheet1.xml\"/></Relationships>";
    // The dimension claims the whole sheet, while its one cell stands in the last row. In the
    // text, _x0041_ is the XLSX escape for the character with that code, an A.
    const std::string sheet =
        "<worksheet><dimension ref=\"A1:XFD1048576\"/><sheetData><row r=\"1048576\">"
        "<c r=\"B1048576\" t=\"inlineStr\"><is><t>last_x0041_</t></is></c></row></sheetData>"
        "</worksheet>";
    const Bytes file = ZipOf({{"xl/workbook.xml", workbook},
                              {"xl/_rels/workbook.xml.rels", rels},
                              {"xl/sheet1.xml", sheet}});
    Workbook book = Workbook::FromBytes(file.data(), file.size());
    EXPECT_EQ(book.RowCount(), 1048576);
    // The cell is in column B, so there are two columns although the dimension reaches XFD.
    EXPECT_EQ(book.ColumnCount(), 2);
    EXPECT_EQ(book.Value(1048576, 2).text, "lastA");
    // Neither row 5 nor column 5 holds a cell, though the claimed dimension covers both.
    EXPECT_EQ(book.UsedCellCount(5), 0);

    // One row past 1048576, the last that an XLSX sheet can have. The sheet above shows that the
    // limit itself is still accepted.
    const std::string beyond =
        "<worksheet><sheetData><row r=\"1048577\"><c><v>1</v></c></row></sheetData></worksheet>";
    const Bytes bad = ZipOf({{"xl/workbook.xml", workbook},
                             {"xl/_rels/workbook.xml.rels", rels},
                             {"xl/sheet1.xml", beyond}});
    EXPECT_EQ(OpenError(bad), "The workbook is damaged: a row number is out of range.");
}

}  // namespace
}  // namespace vandrel::test
