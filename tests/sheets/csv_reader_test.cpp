// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sheets/cell_text.h"
#include "sheets/csv_reader.h"
#include "sheets/workbook.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

using namespace std::string_literals;

std::string DataPath(const std::string& name) {
    return FixturePath(name);
}

Workbook Read(const std::string& text, const DelimitedTextLimits& limits = {}) {
    return Workbook(ReadDelimitedText(text, "Sheet", "in.csv", limits));
}

std::string ReadError(const std::string& text, const DelimitedTextLimits& limits = {}) {
    try {
        Read(text, limits);
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "read without error";
}

// A cell as a test states it: no value, a number, or a text.
using Expected = std::variant<std::monostate, double, std::string>;

Expected Cell(const Workbook& book, int row, int column) {
    const CellValue value = book.Value(row, column);
    switch (value.kind) {
        case CellKind::Empty:
            return {};
        case CellKind::Number:
            return value.number;
        case CellKind::Text:
            return value.text;
        default:
            return "unexpected kind";
    }
}

std::vector<std::vector<Expected>> Cells(const Workbook& book) {
    std::vector<std::vector<Expected>> rows;
    for (int row = 1; row <= book.RowCount(); ++row) {
        std::vector<Expected>& cells = rows.emplace_back();
        for (int column = 1; column <= book.ColumnCount(); ++column) {
            cells.push_back(Cell(book, row, column));
        }
    }
    return rows;
}

// The "Samples" sheet of calc_samples.xlsx, saved as CSV by the same program in an English and a
// German locale, must read as the sheet itself and import the same rows.
TEST(CalcCsv, ReadsAsTheWorkbookItWasSavedFrom) {
    Workbook xlsx = Workbook::Open(DataPath("calc_samples.xlsx"));
    xlsx.SetActiveSheet(3);
    for (const char* file : {"calc_samples.csv", "calc_samples_semicolon.csv"}) {
        SCOPED_TRACE(file);
        const Workbook csv = Workbook::Open(DataPath(file));
        ASSERT_EQ(csv.SheetCount(), 1);
        EXPECT_EQ(csv.SheetName(1), std::filesystem::path(file).stem().string());
        EXPECT_EQ(csv.ActiveSheet(), 1);
        ASSERT_EQ(csv.RowCount(), 7);
        ASSERT_EQ(csv.ColumnCount(), 9);
        EXPECT_EQ(Cells(csv), Cells(xlsx));
        for (int row = 1; row <= 7; ++row) {
            for (int column = 1; column <= 9; ++column) {
                EXPECT_EQ(csv.FormattedText(row, column), xlsx.FormattedText(row, column))
                    << ColumnLetters(column) << row;
            }
        }
    }
}

TEST(DelimitedText, ReadsQuotingAndLineEndsAsSpreadsheetProgramsWriteThem) {
    const std::vector<std::vector<Expected>> expected = {
        {"Sample", "Note", "206Pb/204Pb"},
        {"QV-1", "a \"quoted\" word, and a comma", 18.5},
        {"QV-2", "two\nlines", 18.75},
        {"QV-3", "abcd", "ab\"c"},
    };
    const char* const layouts[] = {
        "Sample,Note,206Pb/204Pb\n"
        "QV-1,\"a \"\"quoted\"\" word, and a comma\",18.5\n"
        "QV-2,\"two\nlines\",18.75\n"
        "QV-3,\"ab\"cd,ab\"c\n",
        // Windows line ends everywhere, inside the quotes too, and no line end at the close.
        "Sample,Note,206Pb/204Pb\r\n"
        "QV-1,\"a \"\"quoted\"\" word, and a comma\",18.5\r\n"
        "QV-2,\"two\r\nlines\",18.75\r\n"
        "QV-3,\"ab\"cd,ab\"c",
        // Old Mac line ends.
        "Sample,Note,206Pb/204Pb\r"
        "QV-1,\"a \"\"quoted\"\" word, and a comma\",18.5\r"
        "QV-2,\"two\rlines\",18.75\r"
        "QV-3,\"ab\"cd,ab\"c\r",
    };
    for (const char* text : layouts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Cells(Read(text)), expected);
    }
}

TEST(DelimitedText, TakesTheDelimiterFromTheFirstLines) {
    struct Case {
        const char* text;
        std::vector<std::vector<Expected>> cells;
    };
    const Case cases[] = {
        // Semicolons with decimal commas; a header without commas; a comma inside a text.
        {"Sample;206Pb/204Pb;207Pb/204Pb\nQV-1;18,703;15,6\nsite 3, upper;18.5;-1,5E+01\n",
         {{"Sample", "206Pb/204Pb", "207Pb/204Pb"},
          {"QV-1", 18.703, 15.6},
          {"site 3, upper", 18.5, -15.0}}},
        // Tabs, also with decimal commas; commas and semicolons in the texts.
        {"Sample\tNote\n a;b \t1,5\nc,d\t2\n", {{"Sample", "Note"}, {" a;b ", 1.5}, {"c,d", 2.0}}},
        // Commas: a quoted "1,234" holds a thousands separator, not a decimal comma.
        {"Sample,Value\n\"a;b\",\"1,234\"\nc,2.5\n",
         {{"Sample", "Value"}, {"a;b", "1,234"}, {"c", 2.5}}},
        // One column has no delimiter at all.
        {"Sample\nQV-1\n", {{"Sample"}, {"QV-1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Cells(Read(c.text)), c.cells);
    }
}

TEST(DelimitedText, ReadsNumbersOnlyWhenTheWholeFieldIsOne) {
    const std::pair<const char*, Expected> cases[] = {{"18.703", 18.703},
                                                      {" 2.5 ", 2.5},
                                                      {"+3", 3.0},
                                                      {"-0.5", -0.5},
                                                      {".5", 0.5},
                                                      {"5.", 5.0},
                                                      {"1E-07", 1e-7},
                                                      {"1.2e+017", 1.2e17},
                                                      {"0012", 12.0},
                                                      {"1,5", 1.5},
                                                      {"inf", "inf"},
                                                      {"nan", "nan"},
                                                      {"-inf", "-inf"},
                                                      {"-nan", "-nan"},
                                                      {"-infinity", "-infinity"},
                                                      {"-.5", -0.5},
                                                      {"1.e5", 1e5},
                                                      {"-e5", "-e5"},
                                                      {"1e+", "1e+"},
                                                      {"0x1F", "0x1F"},
                                                      {"1.2.3", "1.2.3"},
                                                      {"12%", "12%"},
                                                      {"1e", "1e"},
                                                      {"-", "-"},
                                                      {"1e999", "1e999"},
                                                      {"1 2", "1 2"},
                                                      {"1.234,5", "1.234,5"},
                                                      {"\xC2\xB5", "\xC2\xB5"}};
    // Longer than any number a spreadsheet writes, and still read as one.
    const std::string tiny = "0." + std::string(100, '0') + "1";
    const std::string large = "+" + std::string(70, '1');
    EXPECT_EQ(Cell(Read("x;" + tiny + "\n"), 1, 2), Expected(1e-101));
    EXPECT_EQ(Cell(Read("x;" + large + "\n"), 1, 2), Expected(std::strtod(large.c_str(), nullptr)));
    for (const auto& [field, expected] : cases) {
        SCOPED_TRACE(field);
        // A semicolon file, in which a decimal comma counts.
        const Workbook book = Read(std::string("x;") + field + "\n");
        EXPECT_EQ(Cell(book, 1, 2), expected);
    }
    // General format shows a number as the spreadsheet would, whatever the text in the file.
    const Workbook book = Read("1,50000;1E-07;123456789012345678\n");
    EXPECT_EQ(book.FormattedText(1, 1), "1.5");
    EXPECT_EQ(book.FormattedText(1, 2), "0.0000001");
    EXPECT_EQ(book.FormattedText(1, 3), "1.23457E+17");
}

TEST(DelimitedText, ReadsUtf8OrElseWindows1252) {
    // With a byte order mark, without one, and the same text in Windows-1252.
    for (const std::string& text :
         {std::string("\xEF\xBB\xBF") + "caf\xC3\xA9,\xE2\x82\xAC 5\n",
          std::string("caf\xC3\xA9,\xE2\x82\xAC 5\n"), std::string("caf\xE9,\x80 5\n")}) {
        const Workbook book = Read(text);
        EXPECT_EQ(Cell(book, 1, 1), Expected("caf\xC3\xA9"));
        EXPECT_EQ(Cell(book, 1, 2), Expected("\xE2\x82\xAC 5"));
    }
}

// The rows take their cells from one arena of the reader: rows copied or moved out of the sheet
// keep their cells after the sheet is gone, and a sheet assigned over another frees each block
// once (the sanitizers see any block used after it is freed).
TEST(DelimitedText, RowsKeepTheirCellsWhereverTheSheetGoes) {
    std::vector<SheetRow> copies;
    SheetContent moved;
    {
        WorkbookContent content = ReadDelimitedText("a,1\nb,2,3\n", "S", "in.csv");
        copies = content.sheets[0].rows;
        moved = std::move(content.sheets[0]);
    }
    for (const std::vector<SheetRow>* rows : {&copies, &moved.rows}) {
        ASSERT_EQ(rows->size(), 2u);
        EXPECT_EQ((*rows)[1].cells.size(), 3u);
        EXPECT_EQ((*rows)[1].cells[2].number, 3.0);
    }
    moved = std::move(ReadDelimitedText("c,4\n", "S", "in.csv").sheets[0]);
    ASSERT_EQ(moved.rows.size(), 1u);
    EXPECT_EQ(moved.rows[0].cells[1].number, 4.0);
    copies[0].cells = moved.rows[0].cells;
    moved = SheetContent{};
    EXPECT_EQ(copies[0].cells[1].number, 4.0);
    // Records as they were read, blank lines as 0: what the import's note on ragged rows uses.
    EXPECT_EQ(ReadDelimitedText("a,b\n\n,\nc\n", "S", "in.csv").sheets[0].fieldCounts,
              (std::vector<std::size_t>{2, 0, 0, 1}));
}

TEST(DelimitedText, KeepsRaggedRowsAndEmptyLines) {
    const Workbook book = Read("a,b,c\n\nd\n,,,,e\n");
    EXPECT_EQ(book.RowCount(), 4);
    EXPECT_EQ(book.ColumnCount(), 5);
    EXPECT_EQ(book.UsedCellCount(2), 0);
    EXPECT_EQ(book.UsedCellCount(4), 1);
    EXPECT_EQ(book.UsedCellColumn(4, 1), 5);
    // The limits of the text are the sheet's: row 1,000,000 and column XFD exist, no more.
    EXPECT_EQ(book.LastAllowedRow(), 1'000'000);
    EXPECT_EQ(book.LastAllowedColumn(), 16'384);
    EXPECT_THROW(book.Value(1'000'001, 1), WorkbookError);
}

TEST(DelimitedText, RefusesHostileTextNamingTheLine) {
    const std::string megabyte(1024 * 1024, 'x');
    const std::string columns(16'383, ',');
    struct Case {
        std::string text;
        const char* error;
    };
    const Case cases[] = {
        {"a,b\n" + megabyte + "y\n", "line 2 is longer than 1 MB."},
        {"a,b\n\"" + megabyte + "\"\n", "the quote opened on line 2 is not closed within 1 MB."},
        {"a,b\n\"open,\nmore\n", "the quote opened on line 2 is never closed."},
        {"a,b\n" + columns + ",\n", "line 2 holds more than 16,384 columns."},
        {"a,b\nc\nd\x01\x02,e\n", "line 3 holds binary data, so it is no text file."},
        {"a,\"b\n\nc\x00\"\n"s, "line 3 holds binary data, so it is no text file."},
        {"\xFF\xFE"
         "a\0,\0b\0"s,
         "it is UTF-16 text. Save it as CSV in UTF-8 and open it again."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadError(c.text), std::string("The file \"in.csv\" cannot be read: ") + c.error);
    }
    // Just within the limits, all is read.
    EXPECT_EQ(Read(megabyte + "\n").RowCount(), 1);
    EXPECT_EQ(Read("a" + columns + "b\n").ColumnCount(), 16'384);
}

// The row limit is reachable for the sample table: a million rows of its nine columns are within
// the cells a workbook may hold.
TEST(DelimitedText, AMillionRowsOfTheNineSampleColumnsRead) {
    std::string rows;
    rows.reserve(18'000'000);
    for (int row = 1; row <= 1'000'000; ++row) {
        rows += "S,Y,1,2,3,4,5,6,7\n";
    }
    const Workbook book = Read(rows);
    EXPECT_EQ(book.RowCount(), 1'000'000);
    EXPECT_EQ(CellToText(book.Value(1'000'000, 9)), "7");
}

TEST(DelimitedText, RefusesMoreRowsThanTheLimit) {
    std::string rows;
    for (int row = 1; row <= 1'000'000; ++row) {
        rows += "1\n";
    }
    EXPECT_EQ(Read(rows).RowCount(), 1'000'000);
    EXPECT_EQ(ReadError(rows + "\n"),
              "The file \"in.csv\" cannot be read: it holds more than 1,000,000 rows "
              "(line 1000001).");
    DelimitedTextLimits small;
    small.rows = 2;
    EXPECT_EQ(ReadError("a\n\"b\nc\"\nd\n", small),
              "The file \"in.csv\" cannot be read: it holds more than 2 rows (line 4).");
}

TEST(DelimitedText, RefusesMoreValuesThanMemoryIsGivenFor) {
    DelimitedTextLimits limits;
    limits.values.cells = 4;
    EXPECT_EQ(Read("a,b\n,\nc,d\n", limits).RowCount(), 3);
    EXPECT_EQ(ReadError("a,b\nc,d\ne\n", limits),
              "The file \"in.csv\" cannot be read: it holds more values than can be read "
              "(line 3).");
    limits.values.cells = 100;
    limits.values.textBytes = 5;
    EXPECT_EQ(Read("ab,1.2345678\ncde\n", limits).RowCount(), 2);  // numbers keep no text
    EXPECT_EQ(ReadError("ab,cd\nef\n", limits),
              "The file \"in.csv\" cannot be read: it holds more values than can be read "
              "(line 2).");
}

class DelimitedTextFiles : public ::testing::Test {
  protected:
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::filesystem::path path = m_folder / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    TempFolder m_folder;
};

TEST_F(DelimitedTextFiles, AreToldByTheirNameUnlessTheContentIsAWorkbook) {
    const std::string tsv = Write("Lead Samples.TXT", "Sample\t206Pb/204Pb\nQV-1\t18,5\n");
    const Workbook book = Workbook::Open(tsv);
    EXPECT_EQ(book.SheetName(1), "Lead Samples");
    EXPECT_EQ(Cell(book, 2, 2), Expected(18.5));

    std::ifstream in(DataPath("xlsxwriter_samples.xlsx"), std::ios::binary);
    const std::string xlsx(std::istreambuf_iterator<char>(in), {});
    EXPECT_EQ(Workbook::Open(Write("saved_as.csv", xlsx)).SheetCount(), 3);

    try {
        Workbook::Open(Write("samples.dat", "Sample,Show\nQV-1,Y\n"));
        ADD_FAILURE() << "text under another name opened";
    } catch (const WorkbookError& error) {
        EXPECT_STREQ(error.what(), "The file is not an Excel workbook (XLS or XLSX).");
    }
}

TEST_F(DelimitedTextFiles, ASizeOverTheLimitIsRefusedBeforeReading) {
    // A sparse file: its size is real, its bytes cost no disk and are never read.
    const std::string path = Write("huge.csv", "");
    std::filesystem::resize_file(path, 200u * 1024u * 1024u + 1u);
    try {
        Workbook::Open(path);
        ADD_FAILURE() << "a file over 200 MB opened";
    } catch (const WorkbookError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "The file \"" + path + "\" cannot be read: it is larger than 200 MB.");
    }
}

}  // namespace
}  // namespace vandrel::test
