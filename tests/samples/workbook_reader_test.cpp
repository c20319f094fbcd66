/*
 * Opens workbook files written by different programs and checks that sheets, cells, display text
 * and sizes come back as expected. Workbook::Open takes a path under the test data folder or the
 * temporary folder, and cell reads then apply to the active sheet of that Workbook. Tests of the
 * second sheet therefore call SetActiveSheet(2) first, while the others rely on the sheet the file
 * opens on. Sheets, rows and columns count from 1. Two parameterized suites run one set of
 * assertions over several fixtures, and the plain tests cover behaviour tied to a single file or
 * format.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "samples/workbook.h"

namespace vandrel {
namespace {

// VANDREL_TEST_DATA comes from the build and has no trailing slash of its own. Wrapping it in
// std::string first makes the + a string concatenation.
std::string DataPath(const std::string& name) {
    return std::string(VANDREL_TEST_DATA) + "/" + name;
}

// Every fixture: three sheets, the third active, the same samples on it.
class EveryWriter : public ::testing::TestWithParam<const char*> {};

// The active sheet is read before any SetActiveSheet call, so the 3 has to come from the file
// itself. With three sheets, 4 is the first index past the end and 0 the last one before the
// start, and both have to throw.
TEST_P(EveryWriter, ListsSheetsAndOpensOnTheActiveOne) {
    Workbook book = Workbook::Open(DataPath(GetParam()));
    ASSERT_EQ(book.SheetCount(), 3);
    EXPECT_EQ(book.SheetName(1), "Notes");
    EXPECT_EQ(book.SheetName(2), "Kinds");
    EXPECT_EQ(book.SheetName(3), "Samples");
    EXPECT_EQ(book.ActiveSheet(), 3);
    EXPECT_THROW(book.SheetName(4), WorkbookError);
    EXPECT_THROW(book.SetActiveSheet(0), WorkbookError);
}

// No sheet is selected here, so each read depends on the workbook opening on its third sheet,
// Samples.
TEST_P(EveryWriter, ReadsTheSamplesSheetCellByCell) {
    Workbook book = Workbook::Open(DataPath(GetParam()));
    EXPECT_EQ(book.RowCount(), 7);
    EXPECT_EQ(book.ColumnCount(), 9);

    EXPECT_EQ(book.Value(2, 1).kind, CellKind::Text);
    EXPECT_EQ(book.Value(2, 1).text, "QV-001");
    // A sample name typed as digits stays a number cell, so its value is in number and not in
    // text. Code that wants a name has to look at kind first.
    EXPECT_EQ(book.Value(3, 1).kind, CellKind::Number);
    EXPECT_EQ(book.Value(3, 1).number, 1002);
    EXPECT_EQ(book.Value(4, 1).text, "ABCDEFGHIJKLMNOPQRST");
    EXPECT_DOUBLE_EQ(book.Value(4, 2).number, 12.5);
    EXPECT_EQ(book.Value(4, 5).text, "n.d.");
    EXPECT_DOUBLE_EQ(book.Value(5, 3).number, 1e-7);
    // This integer has more digits than a double keeps: doubles of this size are 16 apart, so the
    // nearest one is 123456789012345680. The literal rounds in the same way, which is why the
    // comparison can succeed.
    EXPECT_DOUBLE_EQ(book.Value(5, 4).number, 123456789012345678.0);
    EXPECT_DOUBLE_EQ(book.Value(2, 8).number, 0.8608);

    // Row 3 has no 232Th/238U; row 6 holds only column C.
    EXPECT_EQ(book.Value(3, 4).kind, CellKind::Empty);
    // Nine columns less the empty column 4 leave eight used cells. UsedCellColumn takes the
    // position among the used cells, not a column: in row 3 these are columns 1, 2, 3, 5 and so
    // on, so the fourth is column 5.
    EXPECT_EQ(book.UsedCellCount(3), 8);
    EXPECT_EQ(book.UsedCellColumn(3, 4), 5);
    EXPECT_EQ(book.UsedCellCount(6), 1);
    EXPECT_EQ(book.UsedCellColumn(6, 1), 3);
    EXPECT_EQ(book.UsedCellCount(8), 0);
    // The display text keeps six significant digits and switches to an exponent, so it can't stand
    // in for the stored number.
    EXPECT_EQ(book.FormattedText(5, 4), "1.23457E+17");
}

TEST_P(EveryWriter, ReadsKindsFormatsAndSizes) {
    Workbook book = Workbook::Open(DataPath(GetParam()));
    book.SetActiveSheet(2);
    EXPECT_EQ(book.Value(1, 1).number, 42.5);
    EXPECT_EQ(book.Value(1, 2).text, "hello");  // XlsxWriter writes it as rich text runs
    const CellValue boolean = book.Value(1, 3);
    // The kind of the result is compared, not the kind of the cell. For column 4 below this
    // matters, because some fixtures hold a formula there whose kind is Formula and whose
    // resultKind is Error.
    EXPECT_EQ(boolean.resultKind, CellKind::Boolean);
    EXPECT_TRUE(boolean.boolean);
    EXPECT_EQ(book.Value(1, 4).resultKind, CellKind::Error);
    // The date: a day number shown through its format.
    EXPECT_NEAR(book.Value(1, 7).number, 45366.5732638889, 1e-9);
    EXPECT_EQ(book.FormattedText(1, 9), "12.5%");
    EXPECT_EQ(book.FormattedText(1, 10), "");
    EXPECT_EQ(book.Value(3, 10).number, 7);
    // Column B is 20 characters wide, row 2 is 30 points high.
    EXPECT_NEAR(book.ColumnWidth(2), 20.0, 0.75);
    // The row height has to match exactly, whereas the column width above may be off by up to 0.75
    // characters. The sizes of column A and row 1 are only held within bounds, so fixtures may
    // differ in them.
    EXPECT_DOUBLE_EQ(book.RowHeight(2), 30.0);
    EXPECT_GT(book.ColumnWidth(1), 8.0);
    EXPECT_LT(book.ColumnWidth(1), 9.5);
    EXPECT_GT(book.RowHeight(1), 12.0);
    EXPECT_LE(book.RowHeight(1), 15.0);
}

// Each file named here runs through all the EveryWriter tests, so a new fixture needs the same
// sheets, cells and sizes as the others.
INSTANTIATE_TEST_SUITE_P(Fixtures, EveryWriter,
                         ::testing::Values("openpyxl_samples.xlsx", "xlsxwriter_samples.xlsx",
                                           "xlsxwriter_inline.xlsx", "xlwt_samples.xls",
                                           "calc_samples.xls"));

// Stored formula results, where the writer stored them.
struct FormulaCase {
    const char* file;
    // Column in row 1 of the second sheet, counted from 1.
    int column;
    // Kind of the result stored beside the formula, with Empty for a formula saved without one.
    CellKind resultKind;
    const char* formatted;
};

// Kept apart from EveryWriter because the fixtures don't all store the same results: the inline
// file, for instance, is listed for column 6 alone.
class FormulaResults : public ::testing::TestWithParam<FormulaCase> {};

// A formula cell reports two kinds: kind stays Formula, and resultKind tells what the stored
// result is. Its display text is that of the result, such as 85, and not the formula.
TEST_P(FormulaResults, KeepTheStoredResult) {
    const FormulaCase& c = GetParam();
    Workbook book = Workbook::Open(DataPath(c.file));
    book.SetActiveSheet(2);
    const CellValue value = book.Value(1, c.column);
    EXPECT_EQ(value.kind, CellKind::Formula);
    EXPECT_EQ(value.resultKind, c.resultKind);
    EXPECT_EQ(book.FormattedText(1, c.column), c.formatted);
}

// An empty text result and a missing result both show as an empty string. Only resultKind tells
// them apart, Text for column 12 of the calc file and Empty for the openpyxl file.
INSTANTIATE_TEST_SUITE_P(
    Writers, FormulaResults,
    ::testing::Values(FormulaCase{"xlsxwriter_samples.xlsx", 4, CellKind::Error, "#DIV/0!"},
                      FormulaCase{"xlsxwriter_samples.xlsx", 5, CellKind::Number, "85"},
                      FormulaCase{"xlsxwriter_samples.xlsx", 6, CellKind::Text, "abcd"},
                      FormulaCase{"xlsxwriter_samples.xlsx", 11, CellKind::Boolean, "TRUE"},
                      FormulaCase{"xlsxwriter_inline.xlsx", 6, CellKind::Text, "abcd"},
                      FormulaCase{"calc_samples.xls", 4, CellKind::Error, "#DIV/0!"},
                      FormulaCase{"calc_samples.xls", 5, CellKind::Number, "85"},
                      FormulaCase{"calc_samples.xls", 6, CellKind::Text, "abcd"},
                      FormulaCase{"calc_samples.xls", 11, CellKind::Boolean, "TRUE"},
                      FormulaCase{"calc_samples.xls", 12, CellKind::Text, ""},
                      // openpyxl stores no result at all.
                      FormulaCase{"openpyxl_samples.xlsx", 5, CellKind::Empty, ""}));

TEST(WorkbookReader, ShowsDatesAndNumbersThroughTheirFormats) {
    Workbook xlwt = Workbook::Open(DataPath("xlwt_samples.xls"));
    xlwt.SetActiveSheet(2);
    // The fraction of the day number 45366.5732638889 gives the time: 0.5732638889 times 86400
    // seconds is 49530 seconds, or 13:45:30.
    EXPECT_EQ(xlwt.FormattedText(1, 7), "2024-03-15 13:45:30");
    EXPECT_EQ(xlwt.FormattedText(1, 8), "1,234,567.89");
    Workbook writer = Workbook::Open(DataPath("xlsxwriter_samples.xlsx"));
    writer.SetActiveSheet(2);
    EXPECT_EQ(writer.FormattedText(1, 7), "15 Mar 2024");
    // The part after the semicolon formats negative numbers and brings its own minus sign. The
    // colour in brackets leaves no trace in the display text.
    EXPECT_EQ(writer.NumberFormat(1, 8), "#,##0.00;[Red]-#,##0.00");
    EXPECT_EQ(writer.FormattedText(1, 8), "-1,234,567.89");
}

TEST(WorkbookReader, ReadsMulRkNumbersAndTextSplitOverContinueRecords) {
    Workbook book = Workbook::Open(DataPath("xlwt_samples.xls"));
    book.SetActiveSheet(2);
    // Each cell holds its own column number, so a value read one column off would show up.
    for (int column = 1; column <= 5; ++column) {
        EXPECT_EQ(book.Value(4, column).number, column);
    }
    book.SetActiveSheet(1);
    const std::string note = "Pb isotope note ";
    std::string expected;
    // The note has 16 characters, so 600 copies make 9600. That is more than the 8224 bytes one
    // XLS record can hold, even at one byte per character, so the text has to be joined from
    // several records.
    for (int i = 0; i < 600; ++i) {
        expected += note;
    }
    EXPECT_EQ(book.Value(2, 1).text, expected);
    // The Greek letters don't fit into one byte per character, so this text also takes the reader
    // through two-byte characters across record borders.
    EXPECT_EQ(book.Value(3, 1).text, "caf\u00e9 \u03bc and \u03ba " + expected);
}

TEST(WorkbookReader, RefusesPlacesOutsideTheFormatsLimits) {
    struct Case {
        const char* file;
        int lastRow;
        int lastColumn;
    };
    for (const Case& c :
         {Case{"xlwt_samples.xls", 65536, 256}, Case{"openpyxl_samples.xlsx", 1048576, 16384}}) {
        SCOPED_TRACE(c.file);
        Workbook book = Workbook::Open(DataPath(c.file));
        // The last cell of the format is a valid place with nothing in it and reads as Empty. One
        // row or column further is not a place at all and throws, so callers can tell the two
        // apart.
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
    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / "vandrel_workbook_named_wrongly.xls";
    // Without overwrite_existing the copy would fail on a file left behind by an interrupted run.
    std::filesystem::copy_file(DataPath("xlsxwriter_samples.xlsx"), copy,
                               std::filesystem::copy_options::overwrite_existing);
    Workbook book = Workbook::Open(copy.string());
    EXPECT_EQ(book.SheetName(3), "Samples");
    std::filesystem::remove(copy);

    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // whole text is on disk before Open reads it.
    std::ofstream(copy) << "Sample,Show\nQV-1,Y\n";
    // EXPECT_THROW would check only the type. The try block also compares the message, and
    // ADD_FAILURE covers the case where nothing is thrown.
    try {
        Workbook::Open(copy.string());
        ADD_FAILURE() << "a text file opened as a workbook";
    } catch (const WorkbookError& error) {
        EXPECT_STREQ(error.what(), "The file is not an Excel workbook (XLS or XLSX).");
    }
    std::filesystem::remove(copy);
    // The path no longer exists here, so a missing file has to give the same exception type as a
    // wrong one.
    EXPECT_THROW(Workbook::Open(copy.string()), WorkbookError);
}

TEST(WorkbookReader, NamesColumnsByLetters) {
    // The letters work like base 26 without a zero, so the cases sit where a letter is added: 26
    // is Z and 27 is AA, 702 is ZZ and 703 is AAA. The last one is 24 * 676 + 6 * 26 + 4 = 16384,
    // or XFD.
    const std::pair<int, const char*> cases[] = {{1, "A"},    {26, "Z"},    {27, "AA"},
                                                 {28, "AB"},  {52, "AZ"},   {53, "BA"},
                                                 {702, "ZZ"}, {703, "AAA"}, {16384, "XFD"}};
    for (const auto& [column, letters] : cases) {
        EXPECT_EQ(ColumnLetters(column), letters);
    }
}

TEST(WorkbookReader, GivesPixelFactorsForTheDefaultSizes) {
    Workbook book = Workbook::Open(DataPath("xlsxwriter_samples.xlsx"));
    // Rounding is needed because size times factor need not be a whole number of pixels. For the
    // row, 15 points at 96 pixels and 72 points to the inch give 20.
    EXPECT_EQ(std::lround(book.ColumnWidth(1) * Workbook::kPixelsPerCharacter), 64);
    EXPECT_EQ(std::lround(book.RowHeight(1) * Workbook::kPixelsPerPoint), 20);
}

}  // namespace
}  // namespace vandrel
