// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "sheets/number_format.h"
#include "sheets/number_format_render.h"
#include "sheets/workbook.h"
#include "support/compound_file_builder.h"
#include "support/zip_builder.h"

// Hostile workbooks whose cost grew faster than their size: each is answered in proportion to
// its size, and counts a workbook claims are refused at caps (lowered here) with a message.
namespace vandrel::test {
namespace {

// Builds workbooks in memory whose reading could cost far more than their size, and checks that
// they open quickly, are refused at a cap, or fail with a clear message when memory runs out. The
// builders assemble XLSX parts or BIFF records into bytes, which go to Workbook::FromBytes
// directly, under a time limit, or in a child process with little address space. Refusals are
// compared by their message, with "(opened)" standing for success. Format codes and fractions are
// checked the same way for cost, against a plain reference result.
std::string OpenError(const Bytes& bytes, const WorkbookCaps& caps = {}) {
    try {
        Workbook::FromBytes(bytes.data(), bytes.size(), caps);
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "(opened)";
}

// Runs the work on a thread and fails, instead of hanging the test run, when it takes far
// longer than a linear reading ever would (the quadratic readers took minutes on these files).
template <typename Work>
void FinishesWithoutHanging(Work work) {
    auto done = std::async(std::launch::async, work);
    // ASSERT_EQ returns from the function it stands in, so this helper has to return void, and a
    // failure here doesn't stop the calling test by itself.
    ASSERT_EQ(done.wait_for(std::chrono::seconds(20)), std::future_status::ready);
    // An exception thrown by the work is stored in the future and comes out here, on the test's
    // own thread.
    done.get();
}

// Makes the smallest workbook the reader accepts: one sheet named S, found through the
// relationship rId1. A strings part is added just when its text is given, together with the
// relationship that leads to it.
Bytes XlsxOf(const std::string& sheet, const std::string& strings = "") {
    const std::string workbook =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"sheet1.xml\"/>";
    std::vector<std::pair<std::string, std::string>> parts{{"xl/workbook.xml", workbook},
                                                           {"xl/sheet1.xml", sheet}};
    if (!strings.empty()) {
        rels += "<Relationship Id=\"rId2\" Type=\"x/sharedStrings\" Target=\"strings.xml\"/>";
        parts.emplace_back("xl/strings.xml", strings);
    }
    // The relationships are written last because the strings part may still have added to them.
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    return ZipOf(parts);
}

TEST(WorkbookCost, FormatCodesLongerThanSpreadsheetsAllowAreGeneral) {
    // Four characters and 251 spaces make 255, the longest code still obeyed. The first case below
    // has one space more and falls back to General.
    const std::string fits = "0.00" + std::string(251, ' ');
    EXPECT_EQ(FormatNumber(1234.5, fits, false), "1234.50" + std::string(251, ' '));
    struct Case {
        std::string code;
        double value;
    };
    const std::vector<Case> cases{
        {"0.00" + std::string(252, ' '), 1234.5}, {std::string(300, '0'), 1234.5},
        {"#" + std::string(100000, ','), 1234.5}, {"# " + std::string(9000, '?') + "/?\?", 0.3},
        {std::string(100000, '@'), 2.5},
    };
    for (const Case& c : cases) {
        // The failure message gives the length of the code, since the code itself may be 100,000
        // characters long.
        EXPECT_EQ(FormatNumber(c.value, c.code, false), FormatGeneral(c.value)) << c.code.size();
    }
    // Each @ repeats the text, as the next check shows with two of them, so obeying this code
    // would write it 100,000 times.
    EXPECT_EQ(FormatCell(CellValue::Text("Pb"), std::string(100000, '@'), false), "Pb");
    EXPECT_EQ(FormatCell(CellValue::Text("Pb"), "@@", false), "PbPb");
    // Within the length, commas cost no more than their number.
    EXPECT_EQ(FormatNumber(1234567.0, "#,##0" + std::string(250, ','), false), "0");
    // One trailing comma scales by a thousand: 1234.567 rounds to 1,235. In the check above, 250
    // of them leave nothing but 0.
    EXPECT_EQ(FormatNumber(1234567.0, "#,##0,", false), "1,235");
}

// Every denominator tried, as the renderer once did.
format_code::Fraction BruteForceFraction(double part, long long most) {
    format_code::Fraction best{0, 1};
    // At denominator 1 the error is at most a half, so a start of 2 makes the first candidate win
    // whatever the value.
    double bestError = 2;
    for (long long d = 1; d <= most; ++d) {
        const long long n = std::llround(part * static_cast<double>(d));
        const double error = std::fabs(part - static_cast<double>(n) / static_cast<double>(d));
        // The margin keeps the smaller denominator on a tie. For 0.75, 3/4 is found first, and 6/8
        // with the same error doesn't replace it, so results come out in lowest terms.
        if (error < bestError - 1e-12) {
            bestError = error;
            best = format_code::Fraction{n, d};
        }
    }
    return best;
}

TEST(WorkbookCost, FractionsAreTheClosestAsWhenEveryDenominatorWasTried) {
    std::vector<double> values{0,      0.5,     0.125,    0.3333,   1.0 / 3,  2.0 / 3,   0.1,
                               0.2,    0.75,    0.14159,  0.142857, 0.999,    0.001,     1e-4,
                               1.2e-6, 0.61803, 0.414214, 0.71828,  0.05,     0.99999,   0.9999999,
                               2.5,    1.75,    0.376,    0.0625,   0.123456, 0.7071068, 1e-9};
    // The seed is fixed, so repeated runs of one build try the same values.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> digits(0, 9999);
    for (int i = 0; i < 60; ++i) {
        // Odd turns give values below 1 and even turns give values up to 9.999, so parts above one
        // are tried as well.
        values.push_back(digits(random) / (i % 2 ? 10000.0 : 1000.0));
    }
    for (const long long most : {9LL, 99LL, 999LL, 9999LL, 99999LL, 999999LL}) {
        for (const double value : values) {
            // These positions hold 0.75, 0.61803 and 0.001. A value inserted earlier in the list
            // would shift them and change which ones meet the million-step reference.
            if (most == 999999 && value != values[8] && value != values[15] &&
                value != values[12]) {
                continue;  // the slow reference, on a few values
            }
            const format_code::Fraction expected = BruteForceFraction(value, most);
            const format_code::Fraction got = format_code::ClosestFraction(value, most);
            EXPECT_EQ(got.numerator, expected.numerator) << value << " " << most;
            EXPECT_EQ(got.denominator, expected.denominator) << value << " " << most;
        }
    }
    const std::string sixDigits(6, '?');
    // The numerator is padded on the left and the denominator on the right. The six leading blanks
    // are the literal space and five unused numerator places, and four blanks follow the 10.
    EXPECT_EQ(FormatNumber(0.3, "# " + sixDigits + "/" + sixDigits, false), "      3/10    ");
}

TEST(WorkbookCost, AStringOverManyContinueRecordsIsJoinedInLinearTime) {
    // One shared string of 65,535 characters, each after a CONTINUE record of its own.
    constexpr unsigned kCharacters = 65535;
    Bytes sst;
    Put32(sst, 1);
    Put32(sst, 1);
    // The string announces its full length here, although a single character follows in this
    // record. 65,535 is the most a 16-bit count can hold.
    Put16(sst, kCharacters);
    sst.push_back(0);
    sst.push_back('a');
    Bytes globals = Record(0x00FC, sst);
    for (unsigned i = 1; i < kCharacters; ++i) {
        // Each continuation starts with its own option byte, 0 for 8-bit characters, before its
        // one letter. With the 4-byte record header that makes 6 bytes a character, about 393 KB
        // in all, so copying the whole text at each step would be costly.
        const Bytes part = Record(0x003C, Bytes{0, static_cast<unsigned char>('a' + i % 26)});
        globals.insert(globals.end(), part.begin(), part.end());
    }
    // The label's fields are row, column, cell format and the index into the shared strings. All
    // are zero, so cell (1, 1) shows the first string.
    Bytes label;
    Put16(label, 0);
    Put16(label, 0);
    Put16(label, 0);
    Put32(label, 0);
    const Bytes file = LargeCompoundWithWorkbook(BiffStream({Record(0x00FD, label)}, globals));
    FinishesWithoutHanging([&] {
        const Workbook book = Workbook::FromBytes(file.data(), file.size());
        const std::string text = book.Value(1, 1).text;
        // The size is asserted first because back() on an empty string is undefined.
        ASSERT_EQ(text.size(), kCharacters);
        EXPECT_EQ(text.substr(0, 4), "abcd");
        // The last letter has index 65534, and 65534 % 26 is 14, so it is an 'o'. A lost or
        // doubled record would shift it.
        EXPECT_EQ(text.back(), 'a' + (kCharacters - 1) % 26);
    });
}

TEST(WorkbookCost, ClaimedCountsAreRefusedAtTheCaps) {
    WorkbookCaps caps;
    caps.sheets = 2;
    const Bytes threeSheets =
        CompoundWithWorkbook(
            BiffStream({NumberCell(0, 0, 1), NumberCell(0, 0, 2), NumberCell(0, 0, 3)}))
            .bytes;
    EXPECT_EQ(OpenError(threeSheets, caps), "The workbook holds more sheets than can be read.");
    // The same bytes open under the default caps, which shows that the lowered cap caused the
    // refusal and not the file.
    EXPECT_EQ(OpenError(threeSheets), "(opened)");

    const Bytes strings = XlsxOf("<worksheet><sheetData/></worksheet>",
                                 "<sst><si><t>a</t></si><si><t>b</t></si><si><t>c</t></si></sst>");
    // The caps start afresh for each case, so that just one is lowered and the message can come
    // from no other.
    caps = WorkbookCaps{};
    caps.sharedStrings = 2;
    EXPECT_EQ(OpenError(strings, caps), "The workbook holds more shared texts than can be read.");
    EXPECT_EQ(OpenError(strings), "(opened)");

    std::string cols = "<worksheet><cols>";
    for (int i = 1; i <= 3; ++i) {
        cols += "<col min=\"" + std::to_string(i) + "\" max=\"" + std::to_string(i) +
                "\" width=\"3\"/>";
    }
    const Bytes spans = XlsxOf(cols + "</cols><sheetData/></worksheet>");
    caps = WorkbookCaps{};
    caps.columnSpans = 2;
    EXPECT_EQ(OpenError(spans, caps), "The workbook holds more column formats than can be read.");

    caps = WorkbookCaps{};
    // Three cells are refused at a cap of three, whereas the cases above go one past theirs.
    caps.cells = 3;
    const Bytes cells = XlsxOf(
        "<worksheet><sheetData><row r=\"1\"><c><v>1</v></c><c><v>2</v></c><c><v>3</v>"
        "</c></row></sheetData></worksheet>");
    EXPECT_EQ(OpenError(cells, caps), "The workbook holds too much data to be read.");
}

// The address space this process uses now, from the kernel's own count.
std::size_t AddressSpaceNow() {
    std::size_t pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    // The first number in statm is the whole virtual size, counted in pages. That is the quantity
    // RLIMIT_AS limits, so the two can be added.
    return pages * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

// In a child process with room for only `headroom` more bytes of address space: opens the
// workbook and exits with status 0 and its message on standard error, or status 2 when it
// opened.
[[noreturn]] void OpenWithLittleMemory(const Bytes& bytes, const WorkbookCaps& caps,
                                       std::size_t headroom) {
    // The use is measured after the workbook's bytes exist, so the headroom is left for reading
    // alone. The hard limit is lowered too, and an ordinary process can't raise it again, which is
    // why this must run in a child.
    const rlimit limit{AddressSpaceNow() + headroom, AddressSpaceNow() + headroom};
    if (::setrlimit(RLIMIT_AS, &limit) != 0) {
        // A status of its own keeps a limit that could not be set apart from the two results of
        // opening.
        std::_Exit(3);
    }
    const std::string error = OpenError(bytes, caps);
    std::cerr << error << std::endl;
    // _Exit runs no destructors or exit handlers, which might need memory under the limit. The
    // message was already flushed by endl.
    std::_Exit(error == "(opened)" ? 2 : 0);
}

// Millions of tiny items in a part under the size cap: as a document tree they took many times
// the part's size; hence the 160 MB of room below, some four times the part.
constexpr std::size_t kRoom = 160u * 1024u * 1024u;
// The part must stay below the size at which unpacking is refused, or that refusal would come
// before its items are read. At 17 bytes an item, it holds about 2.4 million shared strings.
constexpr std::size_t kPartBytes = 40u * 1024u * 1024u;

// The head and the items together stay within kPartBytes, and the tail is added beyond it so the
// XML is closed. The item must not be empty, or the loop would never end.
std::string Repeated(std::string_view head, std::string_view item, std::string_view tail) {
    std::string text(head);
    text.reserve(kPartBytes + head.size() + tail.size());
    while (text.size() + item.size() <= kPartBytes) {
        text += item;
    }
    return text += tail;
}

#if defined(__SANITIZE_ADDRESS__)
#define VANDREL_ADDRESS_SPACE_LIMITS 0  // the sanitizer reserves terabytes of address space
#else
#define VANDREL_ADDRESS_SPACE_LIMITS 1
#endif

TEST(WorkbookCostDeathTest, SharedStringsAreRefusedAtTheCapBeforeTheyFillTheMemory) {
    // The skip happens at run time, so the test is still compiled under the sanitizer.
    if (!VANDREL_ADDRESS_SPACE_LIMITS) {
        GTEST_SKIP() << "the address sanitizer cannot run under a limit of address space";
    }
    // In this style the child starts the test program anew instead of carrying on from a fork,
    // which matters because other tests here start threads. The child therefore builds the
    // workbook again before it reaches the statement under test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Bytes book = XlsxOf("<worksheet><sheetData/></worksheet>",
                              Repeated("<sst>", "<si><t>a</t></si>", "</sst>"));
    WorkbookCaps caps;
    caps.sharedStrings = 1000;
    // The pattern is anchored at both ends, so anything else on standard error fails the test, as
    // does any status but 0.
    EXPECT_EXIT(OpenWithLittleMemory(book, caps, kRoom), testing::ExitedWithCode(0),
                "^The workbook holds more shared texts than can be read.\n$");
}

TEST(WorkbookCostDeathTest, MemoryRunningOutIsAWorkbookTooLargeNotDamage) {
    if (!VANDREL_ADDRESS_SPACE_LIMITS) {
        GTEST_SKIP() << "the address sanitizer cannot run under a limit of address space";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string workbook =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    const std::string rels =
        "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" Target=\"sheet1.xml\"/>"
        "<Relationship Id=\"rId2\" Type=\"x/styles\" Target=\"styles.xml\"/></Relationships>";
    // The parts are listed by hand because XlsxOf has no place for a styles part. The sheet is
    // empty, so the memory goes to the millions of xf items in the styles.
    const Bytes book = ZipOf(
        {{"xl/workbook.xml", workbook},
         {"xl/sheet1.xml", "<worksheet><sheetData/></worksheet>"},
         {"xl/styles.xml", Repeated("<styleSheet><cellXfs>", "<xf/>", "</cellXfs></styleSheet>")},
         {"xl/_rels/workbook.xml.rels", rels}});
    // The caps are the defaults here, so the refusal has to come from an allocation that fails,
    // and it must be reported as size and not as damage.
    EXPECT_EXIT(OpenWithLittleMemory(book, WorkbookCaps{}, kRoom), testing::ExitedWithCode(0),
                "^The workbook is too large for the memory at hand.\n$");
}

TEST(WorkbookCost, SheetsSharingOneSubstreamAreRefused) {
    // Every sheet entry pointing at the first sheet's records: each would read them again.
    Bytes stream = BiffStream({NumberCell(0, 0, 1), NumberCell(0, 0, 2)});
    // The second BOUNDSHEET's offset is set to the first's (both records are 4 + 4 bytes into
    // their record; the builder writes them one after the other in the globals).
    std::vector<std::size_t> offsets;
    // Walks the records one by one: two bytes of type, two of size, low byte first, then the
    // content. The condition keeps the four header bytes inside the stream.
    for (std::size_t at = 0; at + 4 <= stream.size();) {
        const unsigned type = stream[at] | (stream[at + 1] << 8);
        const unsigned size = stream[at + 2] | (stream[at + 3] << 8);
        if (type == 0x0085) {
            // The sheet's stream offset is the first field of the record's content, right after
            // the header.
            offsets.push_back(at + 4);
        }
        if (type == 0x000A) {
            break;  // the end of the globals
        }
        at += 4 + size;
    }
    // Both offsets must have been found before offsets[1] is used below.
    ASSERT_EQ(offsets.size(), 2u);
    for (int i = 0; i < 4; ++i) {
        stream[offsets[1] + static_cast<std::size_t>(i)] =
            stream[offsets[0] + static_cast<std::size_t>(i)];
    }
    EXPECT_EQ(OpenError(CompoundWithWorkbook(stream).bytes),
              "The workbook is damaged: two sheets share one part of the workbook stream.");
}

TEST(WorkbookCost, OverlappingColumnSpansKeepTheLaterWidth) {
    const Bytes file = XlsxOf(
        "<worksheet><cols><col min=\"1\" max=\"10\" width=\"5\"/>"
        "<col min=\"3\" max=\"4\" width=\"7\" hidden=\"1\"/><col min=\"4\" max=\"6\" width=\"9\"/>"
        "<col min=\"12\" max=\"12\" width=\"2\"/></cols><sheetData/></worksheet>");
    const Workbook book = Workbook::FromBytes(file.data(), file.size());
    // Column 3 is 0 because its span is hidden. Column 4 lies in that span too, but the third span
    // covers it later and gives 9, so the later span also replaces the hidden state. Columns 11
    // and 13 lie in no span and get the default width.
    const std::vector<double> widths{5, 5, 0, 9, 9, 9, 5, 5, 5, 5, 64.0 / 7.0, 2, 64.0 / 7.0};
    for (std::size_t c = 0; c < widths.size(); ++c) {
        EXPECT_DOUBLE_EQ(book.ColumnWidth(static_cast<int>(c) + 1), widths[c]) << c + 1;
    }
    // 16384 is the last column of an XLSX sheet, and it takes the default as well.
    EXPECT_DOUBLE_EQ(book.ColumnWidth(16384), 64.0 / 7.0);
}

TEST(WorkbookCost, ManyZipEntriesAreLookedUpOnce) {
    // Parts are found without regard to case among many entries.
    std::vector<std::pair<std::string, std::string>> parts;
    for (int i = 0; i < 20000; ++i) {
        parts.emplace_back("filler/" + std::to_string(i), "");
    }
    const std::string workbook =
        "<workbook xmlns:r=\"r\"><sheets><sheet name=\"S\" r:id=\"rId1\"/></sheets></workbook>";
    // The case differs both in this entry's name and in the target SHEET1.xml, which has to find
    // xl/sheet1.xml. The wanted parts come after 20,000 others, so a search through all entries
    // for each part would show in the time.
    parts.emplace_back("XL/Workbook.xml", workbook);
    parts.emplace_back("xl/_rels/workbook.xml.rels",
                       "<Relationships><Relationship Id=\"rId1\" Type=\"x/worksheet\" "
                       "Target=\"SHEET1.xml\"/></Relationships>");
    parts.emplace_back("xl/sheet1.xml",
                       "<worksheet><sheetData><row r=\"2\"><c><v>7</v></c></row></sheetData>"
                       "</worksheet>");
    const Bytes file = ZipOf(parts);
    FinishesWithoutHanging([&] {
        const Workbook book = Workbook::FromBytes(file.data(), file.size());
        // The cell names no reference of its own, so it takes the first column of row 2.
        EXPECT_EQ(book.Value(2, 1).number, 7);
    });
}

TEST(StoreText, WorkbookTextIsAlwaysUtf8) {
    // The byte FF can't occur in UTF-8, and C3 starts a pair whose second byte is absent. The
    // literal is split before the b, which is a hex digit and would otherwise be read as part of
    // the escape.
    const Bytes file = XlsxOf(
        "<worksheet><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>P\xFF"
        "b</t></is></c>"
        "<c t=\"e\"><v>#N\xC3</v></c></row></sheetData></worksheet>");
    const Workbook book = Workbook::FromBytes(file.data(), file.size());
    EXPECT_EQ(book.Value(1, 1).text,
              "P\xEF\xBF\xBD"
              "b");
    // The stored text of an error cell is repaired like the inline text: the lone C3 becomes one
    // replacement character.
    EXPECT_EQ(book.Value(1, 2).text, "#N\xEF\xBF\xBD");
}

}  // namespace
}  // namespace vandrel::test
