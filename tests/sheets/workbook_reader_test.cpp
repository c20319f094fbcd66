// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "sheets/workbook.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Opens workbooks written by several programs and compares what Workbook reports with expected
// values held in tables here. Each test resolves a fixture through DataPath, opens it and reads by
// sheet, row and column numbers that start at 1. The fixtures open on sheet 3, so a test that
// needs another sheet calls SetActiveSheet before it reads. Parameterized suites repeat one set of
// checks over many files, while the plain tests cover format limits, detection by content, records
// split in XLS, and column names.
std::string DataPath(const std::string& name) {
    return FixturePath(name);
}

// The "Samples" sheet as make_workbooks.py writes it into every workbook: texts, numbers, and
// blanks (no value) where a cell is empty. Rows 1 to 7, columns A to I.
using SampleEntry = std::variant<std::monostate, double, const char*>;
// Rows may be shorter than nine entries: cells left off the end count as blank, just like an
// explicit {} inside a row.
const std::vector<std::vector<SampleEntry>> kSamplesSheet = {
    {"Sample", "Show", "238U/204Pb", "232Th/238U", "206Pb/204Pb", "207Pb/204Pb", "208Pb/204Pb",
     "207Pb/206Pb", "208Pb/206Pb"},
    {"QV-001", "Y", 9.5, 3.9, 18.123, 15.6, 38.2, 0.8608, 2.108},
    {1002.0, "yes", 10.25, {}, 18.5, 15.61, 38.4, 0.84, 2.07},
    {"ABCDEFGHIJKLMNOPQRST", 12.5, 8.75, 4.1, "n.d.", 15.5, 38.0, 0.85, 2.09},
    {"QV-004", "n", 1e-7, 123456789012345678.0, 17.25, 15.55, 37.9, 0.9, 2.2},
    {{}, {}, 1.0},
    {"QV-007", "Y"},
};

// Takes row and column numbers from 1, as Workbook does, and answers blank for places past the
// table or past a short row. Row 6 has three entries, so ExpectedSample(6, 4) is blank. Neither
// number may be 0, because the index is formed by subtracting 1.
SampleEntry ExpectedSample(int row, int column) {
    if (row > static_cast<int>(kSamplesSheet.size())) {
        return {};
    }
    const std::vector<SampleEntry>& cells = kSamplesSheet[static_cast<std::size_t>(row - 1)];
    return column > static_cast<int>(cells.size()) ? SampleEntry{}
                                                   : cells[static_cast<std::size_t>(column - 1)];
}

// Every fixture: three sheets, the third active, the same samples on it. Writers state the
// width of a plain column differently, and Calc writes numbers into XLSX with only 15
// significant digits (123456789012345678 becomes 1.23456789012346E+017).
struct Writer {
    const char* file;
    // Expected width of column A on the Kinds sheet, in characters, compared within 0.01.
    double defaultColumnWidth;
    // 17 digits are enough to carry any double through text unchanged; a smaller number makes the
    // samples test use a relative tolerance.
    int significantDigits = 17;
};

// GoogleTest finds this by argument-dependent lookup and prints the file name for a parameter;
// without it a failure would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Writer& writer) {
    return out << writer.file;
}

// Holds no state. Its three tests run once for each of the eight writers listed below, 24 runs in
// all, and each run opens its own workbook.
class EveryWriter : public ::testing::TestWithParam<Writer> {};

TEST_P(EveryWriter, ListsSheetsAndOpensOnTheActiveOne) {
    Workbook book = Workbook::Open(DataPath(GetParam().file));
    // Stops the test when the count is wrong, since the names below are asked for by fixed sheet
    // numbers.
    ASSERT_EQ(book.SheetCount(), 3);
    EXPECT_EQ(book.SheetName(1), "Notes");
    EXPECT_EQ(book.SheetName(2), "Kinds");
    EXPECT_EQ(book.SheetName(3), "Samples");
    EXPECT_EQ(book.ActiveSheet(), 3);
    // One past the last sheet and, on the next line, one before the first: both ends of the range
    // must throw.
    EXPECT_THROW(book.SheetName(4), WorkbookError);
    EXPECT_THROW(book.SetActiveSheet(0), WorkbookError);
}

TEST_P(EveryWriter, ReadsTheSamplesSheetCellByCell) {
    Workbook book = Workbook::Open(DataPath(GetParam().file));
    // No SetActiveSheet here: the counts and cells below rely on the workbook having opened on
    // Samples.
    EXPECT_EQ(book.RowCount(), 7);
    EXPECT_EQ(book.ColumnCount(), 9);
    // Every cell of the sheet and one row and column beyond: its kind and value, and the used
    // cells of each row in column order.
    for (int row = 1; row <= 8; ++row) {
        // Filled from the expected table, not from the workbook, so the check after the inner loop
        // compares two independent sources.
        std::vector<int> usedColumns;
        for (int column = 1; column <= 10; ++column) {
            // Adds the cell's name to any failure inside the loop, such as D3 for row 3, column 4.
            SCOPED_TRACE(ColumnLetters(column) + std::to_string(row));
            const CellValue value = book.Value(row, column);
            const SampleEntry expected = ExpectedSample(row, column);
            if (const auto* number = std::get_if<double>(&expected)) {
                EXPECT_EQ(value.kind, CellKind::Number);
                if (GetParam().significantDigits < 17) {
                    // The tolerance is one unit in the last kept digit of a number with leading
                    // digit 1, and wider than that for larger leading digits. For 15 digits the
                    // factor is 1e-14, which allows about 1235 for 123456789012345678, while the
                    // rounded value that Calc stores is off by about 320.
                    EXPECT_NEAR(
                        value.number, *number,
                        std::fabs(*number) * std::pow(10.0, 1 - GetParam().significantDigits));
                } else {
                    // Not EXPECT_EQ: openpyxl and XlsxWriter keep 16 significant digits, one
                    // unit in the last place off for 123456789012345678.
                    EXPECT_DOUBLE_EQ(value.number, *number);
                }
            } else if (const auto* text = std::get_if<const char*>(&expected)) {
                EXPECT_EQ(value.kind, CellKind::Text);
                EXPECT_EQ(value.text, *text);
            } else {
                // A blank inside the used area and a place beyond it must look the same to a
                // caller: no error, just an empty kind and no text.
                EXPECT_EQ(value.kind, CellKind::Empty);
                EXPECT_EQ(book.FormattedText(row, column), "");
            }
            if (!std::holds_alternative<std::monostate>(expected)) {
                usedColumns.push_back(column);
            }
        }
        // Must hold before the loop below asks for used cells by number. Row 3 has a blank in
        // column D, so it counts eight used cells and its fourth one lies in column 5. Row 8 has
        // none and the loop does not run.
        ASSERT_EQ(book.UsedCellCount(row), static_cast<int>(usedColumns.size())) << "row " << row;
        for (std::size_t i = 0; i < usedColumns.size(); ++i) {
            EXPECT_EQ(book.UsedCellColumn(row, static_cast<int>(i) + 1), usedColumns[i]);
        }
    }
    // Cells without a special format: a whole number shows no decimals, and a very large one is
    // cut to six significant digits with an exponent.
    EXPECT_EQ(book.FormattedText(3, 1), "1002");
    EXPECT_EQ(book.FormattedText(2, 5), "18.123");
    EXPECT_EQ(book.FormattedText(5, 4), "1.23457E+17");
}

TEST_P(EveryWriter, ReadsKindsFormatsAndSizes) {
    Workbook book = Workbook::Open(DataPath(GetParam().file));
    // Kinds is the second sheet; without this call the reads would go to Samples.
    book.SetActiveSheet(2);
    EXPECT_EQ(book.Value(1, 1).number, 42.5);
    EXPECT_EQ(book.Value(1, 2).text, "hello");  // XlsxWriter writes it as rich text runs
    const CellValue boolean = book.Value(1, 3);
    EXPECT_EQ(boolean.resultKind, CellKind::Boolean);
    EXPECT_TRUE(boolean.boolean);
    // The check is on resultKind because kind differs with how the error was stored: in
    // xlsxwriter_samples.xlsx this cell is a formula, so its kind is Formula and just the result
    // is an error.
    EXPECT_EQ(book.Value(1, 4).resultKind, CellKind::Error);
    // The date: a day number shown through its format.
    EXPECT_NEAR(book.Value(1, 7).number, 45366.5732638889, 1e-9);
    EXPECT_EQ(book.FormattedText(1, 9), "12.5%");
    EXPECT_EQ(book.FormattedText(1, 10), "");
    EXPECT_EQ(book.Value(3, 10).number, 7);
    // Column B is 20 characters wide, row 2 is 30 points high.
    EXPECT_NEAR(book.ColumnWidth(2), 20.0, 0.75);
    EXPECT_DOUBLE_EQ(book.RowHeight(2), 30.0);
    EXPECT_NEAR(book.ColumnWidth(1), GetParam().defaultColumnWidth, 0.01);
    // Writer has no field for the default row height, so any height above 12 and up to 15 points
    // is accepted.
    EXPECT_GT(book.RowHeight(1), 12.0);
    EXPECT_LE(book.RowHeight(1), 15.0);
}

// 64.0 / 7 is about 9.14 characters, or 64 pixels at 7 pixels a character. Calc's XLS file keeps
// the default of 17 digits, unlike its XLSX file, because XLS stores numbers in binary and not as
// decimal text.
INSTANTIATE_TEST_SUITE_P(Fixtures, EveryWriter,
                         ::testing::Values(Writer{"openpyxl_samples.xlsx", 64.0 / 7},
                                           Writer{"xlsxwriter_samples.xlsx", 64.0 / 7},
                                           Writer{"xlsxwriter_inline.xlsx", 64.0 / 7},
                                           Writer{"calc_samples.xlsx", 8.54, 15},
                                           Writer{"gnumeric_samples.xlsx", 11.57},
                                           Writer{"xlwt_samples.xls", 64.0 / 7},
                                           Writer{"calc_samples.xls", 8.54},
                                           Writer{"gnumeric_samples.xls", 11.57}));

// Stored formula results, where the writer stored them.
struct FormulaCase {
    const char* file;
    // Column in row 1 of the Kinds sheet.
    int column;
    CellKind resultKind;
    const char* formatted;
};

class FormulaResults : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(FormulaResults, KeepTheStoredResult) {
    const FormulaCase& c = GetParam();
    Workbook book = Workbook::Open(DataPath(c.file));
    book.SetActiveSheet(2);
    const CellValue value = book.Value(1, c.column);
    // The two kinds answer different questions: kind says that the cell holds a formula,
    // resultKind what the file stored as its result. With no stored result the cell is still a
    // Formula, with resultKind Empty.
    EXPECT_EQ(value.kind, CellKind::Formula);
    EXPECT_EQ(value.resultKind, c.resultKind);
    EXPECT_EQ(book.FormattedText(1, c.column), c.formatted);
}

INSTANTIATE_TEST_SUITE_P(
    Writers, FormulaResults,
    ::testing::Values(FormulaCase{"xlsxwriter_samples.xlsx", 4, CellKind::Error, "#DIV/0!"},
                      FormulaCase{"xlsxwriter_samples.xlsx", 5, CellKind::Number, "85"},
                      FormulaCase{"xlsxwriter_samples.xlsx", 6, CellKind::Text, "abcd"},
                      FormulaCase{"xlsxwriter_samples.xlsx", 11, CellKind::Boolean, "TRUE"},
                      FormulaCase{"xlsxwriter_inline.xlsx", 6, CellKind::Text, "abcd"},
                      // openpyxl stores no result at all.
                      FormulaCase{"openpyxl_samples.xlsx", 5, CellKind::Empty, ""}));

// Calc and Gnumeric calculate the formulas of the source they convert and store the results, in
// both formats; the fixed formats of the Kinds sheet come through as well.
class ConvertedWorkbook : public ::testing::TestWithParam<const char*> {};

TEST_P(ConvertedWorkbook, KeepsResultsAndFormats) {
    Workbook book = Workbook::Open(DataPath(GetParam()));
    book.SetActiveSheet(2);
    // The file field plays no part here, as the workbook comes from the test parameter; the struct
    // is reused for its other three fields.
    const FormulaCase cases[] = {{"", 4, CellKind::Error, "#DIV/0!"},
                                 {"", 5, CellKind::Number, "85"},
                                 {"", 6, CellKind::Text, "abcd"},
                                 {"", 11, CellKind::Boolean, "TRUE"},
                                 {"", 12, CellKind::Text, ""}};
    for (const FormulaCase& c : cases) {
        SCOPED_TRACE(ColumnLetters(c.column) + "1");
        const CellValue value = book.Value(1, c.column);
        EXPECT_EQ(value.kind, CellKind::Formula);
        EXPECT_EQ(value.resultKind, c.resultKind);
        EXPECT_EQ(book.FormattedText(1, c.column), c.formatted);
    }
    // The cell holds the day number 45366.5732638889. Its fraction times 86400 seconds is 49530,
    // which is 13:45:30.
    EXPECT_EQ(book.FormattedText(1, 7), "2024-03-15 13:45:30");
    EXPECT_EQ(book.FormattedText(1, 8), "1,234,567.89");
}

INSTANTIATE_TEST_SUITE_P(CalcAndGnumeric, ConvertedWorkbook,
                         ::testing::Values("calc_samples.xls", "calc_samples.xlsx",
                                           "gnumeric_samples.xls", "gnumeric_samples.xlsx"));

TEST(WorkbookReader, ShowsDatesAndNumbersThroughTheirFormats) {
    Workbook xlwt = Workbook::Open(DataPath("xlwt_samples.xls"));
    xlwt.SetActiveSheet(2);
    EXPECT_EQ(xlwt.FormattedText(1, 7), "2024-03-15 13:45:30");
    EXPECT_EQ(xlwt.FormattedText(1, 8), "1,234,567.89");
    Workbook writer = Workbook::Open(DataPath("xlsxwriter_samples.xlsx"));
    writer.SetActiveSheet(2);
    EXPECT_EQ(writer.FormattedText(1, 7), "15 Mar 2024");
    // The second section applies to negative numbers and brings its own minus sign, so the text
    // below has exactly one. The colour in brackets must not show up in the text.
    EXPECT_EQ(writer.NumberFormat(1, 8), "#,##0.00;[Red]-#,##0.00");
    EXPECT_EQ(writer.FormattedText(1, 8), "-1,234,567.89");
}

TEST(WorkbookReader, ReadsMulRkNumbersAndTextSplitOverContinueRecords) {
    Workbook book = Workbook::Open(DataPath("xlwt_samples.xls"));
    book.SetActiveSheet(2);
    for (int column = 1; column <= 5; ++column) {
        // Each cell of row 4 holds its own column number, so a run of packed numbers read one
        // place off would fail at once.
        EXPECT_EQ(book.Value(4, column).number, column);
    }
    book.SetActiveSheet(1);
    // 16 characters repeated 600 times make 9600, more than the 8224 bytes that one XLS record can
    // hold, so the text has to go on in a further record.
    const std::string note = "Pb isotope note ";
    std::string expected;
    for (int i = 0; i < 600; ++i) {
        expected += note;
    }
    EXPECT_EQ(book.Value(2, 1).text, expected);
    // The Greek letters do not fit into one byte, so this text takes two bytes a character and is
    // split at other places than the one above.
    EXPECT_EQ(book.Value(3, 1).text, "caf\u00e9 \u03bc and \u03ba " + expected);
}

TEST(WorkbookReader, RefusesPlacesOutsideTheFormatsLimits) {
    struct Case {
        const char* file;
        int lastRow;
        int lastColumn;
    };
    // The limits belong to the format of the file: column 257 must throw for the XLS file but is
    // an ordinary empty cell in the XLSX one.
    for (const Case& c :
         {Case{"xlwt_samples.xls", 65536, 256}, Case{"openpyxl_samples.xlsx", 1048576, 16384}}) {
        SCOPED_TRACE(c.file);
        Workbook book = Workbook::Open(DataPath(c.file));
        // The very last place is still valid, so the throws below pin the limit to the exact row
        // and column.
        EXPECT_EQ(book.Value(c.lastRow, c.lastColumn).kind, CellKind::Empty);
        EXPECT_THROW(book.Value(0, 1), WorkbookError);
        EXPECT_THROW(book.Value(1, 0), WorkbookError);
        EXPECT_THROW(book.Value(1, -16), WorkbookError);
        EXPECT_THROW(book.Value(c.lastRow + 1, 1), WorkbookError);
        EXPECT_THROW(book.Value(1, c.lastColumn + 1), WorkbookError);
        EXPECT_THROW(book.RowHeight(0), WorkbookError);
        EXPECT_THROW(book.ColumnWidth(c.lastColumn + 1), WorkbookError);
    }
}

TEST(WorkbookReader, TellsTheFormatByContentNotByName) {
    const TempFolder folder;
    // XLSX content under an XLS name: a reader that went by the extension would take the wrong
    // path.
    const std::filesystem::path copy = folder / "named_wrongly.xls";
    std::filesystem::copy_file(DataPath("xlsxwriter_samples.xlsx"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    Workbook book = Workbook::Open(copy.string());
    EXPECT_EQ(book.SheetName(3), "Samples");
    // The workbook object is still alive here, so where open files are locked this also relies on
    // Open having let go of the file.
    std::filesystem::remove(copy);

    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Open reads it.
    std::ofstream(copy) << "Sample,Show\nQV-1,Y\n";
    try {
        Workbook::Open(copy.string());
        // Reached when Open does not throw; without it the test would pass silently, as the
        // message is checked in the handler alone.
        ADD_FAILURE() << "a text file opened as a workbook";
    } catch (const WorkbookError& error) {
        EXPECT_STREQ(error.what(), "The file is not an Excel workbook (XLS or XLSX).");
    }
    std::filesystem::remove(copy);
    // A missing file must be reported with the same exception type as a damaged one.
    EXPECT_THROW(Workbook::Open(copy.string()), WorkbookError);
}

TEST(WorkbookReader, NamesColumnsByLetters) {
    // The letters count in base 26 without a zero digit, so the cases sit where a letter wraps or
    // a new one is added. 702 is 26 * 26 + 26, ZZ, and 703 needs a third letter. XFD is 24 * 676 +
    // 6 * 26 + 4 = 16384, the last XLSX column.
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},
                                                 {28, "AB"},  {52, "AZ"},   {53, "BA"},
                                                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [column, letters] : cases) {
        EXPECT_EQ(ColumnLetters(column), letters);
    }
}

TEST(WorkbookReader, GivesPixelFactorsForTheDefaultSizes) {
    Workbook book = Workbook::Open(DataPath("xlsxwriter_samples.xlsx"));
    // Sizes come in characters and points, and their products with the factors need not be whole,
    // so they are rounded to pixels before the comparison.
    EXPECT_EQ(std::lround(book.ColumnWidth(1) * Workbook::kPixelsPerCharacter), 64);
    EXPECT_EQ(std::lround(book.RowHeight(1) * Workbook::kPixelsPerPoint), 20);
}

}  // namespace
}  // namespace vandrel::test
