// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "samples/sample_table.h"
#include "samples/sheet_import.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Checks the import of sample rows from XLS and XLSX workbooks into the sample table and its store
// file. The first tests cover the helpers that read column entries and row numbers and look for
// the last filled row. The rest share a fixture that starts with two old rows saved in a store,
// fills a request with usable defaults, and calls RunSheetImport after each test has changed what
// it needs. An import either replaces the old rows and saves the new ones, or throws and leaves
// table and store as they were.
std::string DataPath(const std::string& name) {
    return FixturePath(name);
}

TEST(ColumnNumber, ReadsEntriesWithTheirQuirks) {
    // A letter counts as its character code less 64, after upper-casing, and a first character of
    // two is multiplied by 26: AZ is 26 + 26 = 52. Digits go through the same sum, so "0" gives 48
    // - 64 = -16 and "a1" gives 26 - 15 = 11. An entry of three letters, ABC, gives just the value
    // of its first.
    const std::pair<const char*, int> cases[] = {{"A", 1},   {"i", 9},    {" b ", 2}, {"aa", 27},
                                                 {"AZ", 52}, {"ZZ", 702}, {"ABC", 1}, {"0", -16},
                                                 {"1", -15}, {"a1", 11}};
    for (const auto& [entry, number] : cases) {
        EXPECT_EQ(ColumnNumber(entry), number) << entry;
    }
    for (const char* empty : {"", "   "}) {
        try {
            // The second argument is the field's name as it appears in the message.
            ColumnNumber(empty, "207Pb/206Pb");
            ADD_FAILURE() << "an empty entry gave a column";
        } catch (const ImportError& error) {
            EXPECT_STREQ(error.what(),
                         "No column entered for 207Pb/206Pb. Specify column letter or 0 (zero) to "
                         "omit.");
        }
    }
}

TEST(ReadRowNumber, TakesWholeIntegersOnly) {
    // Blanks are taken in front of the number but not behind it. "$", "x" and "0x" introduce
    // hexadecimal, so "$14" is 20. Eight hexadecimal digits may fill all 32 bits, which makes
    // $FFFFFFFF equal -1, while the decimal 2147483648 is one too large and gives none. The lowest
    // int is written as a difference because its digits alone do not fit an int.
    const std::pair<const char*, std::optional<int>> cases[] = {{"2", 2},
                                                                {"  41", 41},
                                                                {"+7", 7},
                                                                {"-3", -3},
                                                                {"$14", 20},
                                                                {"x1F", 31},
                                                                {"0x10", 16},
                                                                {"-$10", -16},
                                                                {"2147483647", 2147483647},
                                                                {"-2147483648", -2147483647 - 1},
                                                                {"$FFFFFFFF", -1},
                                                                {"2147483648", std::nullopt},
                                                                {"2 ", std::nullopt},
                                                                {"12a", std::nullopt},
                                                                {"x", std::nullopt},
                                                                {"", std::nullopt},
                                                                {"1.5", std::nullopt},
                                                                {"$", std::nullopt}};
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(ReadRowNumber(text), expected) << '"' << text << '"';
    }
}

TEST(FindEndOfFile, StopsAtTheFirstEmptySampleNumber) {
    for (const char* file : {"xlsxwriter_samples.xlsx", "xlwt_samples.xls"}) {
        SCOPED_TRACE(file);
        Workbook book = Workbook::Open(DataPath(file));
        // The answer is text, like the row entries of a request, and the column letter may be in
        // lower case.
        EXPECT_EQ(FindEndOfFile(book, "a"), "5");  // row 6 is empty, row 7 is not
        EXPECT_EQ(FindEndOfFile(book, "J"), "0");  // nothing in row 2
        // With no column to search there is no answer, which is different from "0", the answer for
        // a column that has nothing in row 2.
        EXPECT_EQ(FindEndOfFile(book, ""), std::nullopt);
        EXPECT_EQ(FindEndOfFile(book, "0"), std::nullopt);
    }
    // Column ZZ is beyond the 256 columns of XLS.
    EXPECT_EQ(FindEndOfFile(Workbook::Open(DataPath("xlwt_samples.xls")), "ZZ"), std::nullopt);
}

// Built anew for each test, with its own folder, so a test may change the table, the store and the
// request freely.
class SheetImportTest : public ::testing::Test {
  protected:
    SheetImportTest() : m_target(m_table, m_folder / "QUORVEL.XML") {
        // An earlier table, saved in the store.
        for (const char* name : {"OLD-1", "OLD-2"}) {
            m_table.AppendRow();
            m_table.SetFieldText(SampleField::Sample_No, name);
            m_table.SaveRow();
        }
        m_table.SaveToFile(m_folder / "QUORVEL.XML");
        // Taken after the save above. ExpectTableUntouched compares against these bytes.
        m_storeBefore = StoreText();
        m_request.workbookPath = DataPath("xlsxwriter_samples.xlsx");
        m_request.sheet = 3;
        m_request.fromRow = "2";
        m_request.toRow = "2";
        // One letter per field, in field order, so an index into columns is also the number of a
        // field.
        m_request.columns = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
    }

    // Passes no status callback. A test that wants the status text calls RunSheetImport itself.
    ImportSummary Run() { return RunSheetImport(m_request, m_memory, m_settings, m_target); }

    std::string StoreText() const {
        // Binary mode keeps line ends as they are, so the comparison is byte for byte.
        std::ifstream in(m_folder / "QUORVEL.XML", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Walks the table and leaves it past its last row. A test that reads single fields afterwards
    // must move to a row first.
    std::vector<std::string> Column(SampleField field) {
        std::vector<std::string> texts;
        for (m_table.FirstRow(); !m_table.AtEnd(); m_table.NextRow()) {
            texts.push_back(m_table.FieldText(field));
        }
        return texts;
    }

    // Looks at both the rows in memory and the file, since a failed import could have damaged
    // either one alone.
    void ExpectTableUntouched() {
        EXPECT_EQ(Column(SampleField::Sample_No), (std::vector<std::string>{"OLD-1", "OLD-2"}));
        EXPECT_EQ(StoreText(), m_storeBefore);
    }

    TempFolder m_folder;
    SampleTable m_table;
    // Built from m_table and a path in m_folder. Members are initialised in the order of
    // declaration, so both must stay above this one.
    SampleTableImport m_target;
    std::string m_storeBefore;
    ImportRequest m_request;
    ImportMemory m_memory;
    ImportColumnSettings m_settings{"A", "B", "C", "D", "E", "F", "G", "H", "I"};
};

TEST_F(SheetImportTest, DefaultRangeReplacesTheTableByRowTwo) {
    std::string status;
    RunSheetImport(m_request, m_memory, m_settings, m_target,
                   [&status](const std::string& text) { status = text; });
    // The callback overwrites its text each time, so this is the last status reported.
    EXPECT_EQ(status, "Appending new definitions");
    // One row, not three: the two old rows were replaced, not added to.
    ASSERT_EQ(m_table.RowCount(), 1u);
    m_table.FirstRow();
    EXPECT_EQ(m_table.FieldText(SampleField::Sample_No), "QV-001");
    EXPECT_EQ(m_table.FieldText(SampleField::Show), "Y");
    EXPECT_DOUBLE_EQ(m_table.FieldNumber(SampleField::Pb206Pb204), 18.123);
    EXPECT_DOUBLE_EQ(m_table.FieldNumber(SampleField::Pb208Pb206), 2.108);
    // Saved in the store and read back from it.
    EXPECT_NE(StoreText().find("QV-001"), std::string::npos);
    EXPECT_EQ(StoreText().find("OLD-1"), std::string::npos);
}

TEST_F(SheetImportTest, TurnsCellsIntoFieldsRowByRow) {
    // Rows 2 to 7 of the "Samples" sheet, every field in field order, the same from every writer.
    // A number in the Show column gives its first digit; "yes" gives "y". Row 4: "n.d." in
    // 206Pb/204Pb ends the row there, the fields before it stay. Row 5 went through 15
    // significant digits (123456789012345678 as "1.23456789012346E17"). Row 6 holds only
    // 238U/204Pb, row 7 only a sample number and Show.
    const std::vector<std::vector<std::string>> expected = {
        {"QV-001", "Y", "9.5", "3.9", "18.123", "15.6", "38.2", "0.8608", "2.108"},
        {"1002", "y", "10.25", "", "18.5", "15.61", "38.4", "0.84", "2.07"},
        {"ABCDEFGHIJKLMNO", "1", "8.75", "4.1", "", "", "", "", ""},
        {"QV-004", "n", "1e-07", "123456789012346000", "17.25", "15.55", "37.9", "0.9", "2.2"},
        {"", "", "1", "", "", "", "", "", ""},
        {"QV-007", "Y", "", "", "", "", "", "", ""}};
    // All files are imported one after another into the same table. Each pass must replace the
    // rows of the pass before, or the counts below would grow.
    for (const char* file : {"openpyxl_samples.xlsx", "xlsxwriter_samples.xlsx",
                             "xlsxwriter_inline.xlsx", "calc_samples.xlsx", "gnumeric_samples.xlsx",
                             "xlwt_samples.xls", "calc_samples.xls", "gnumeric_samples.xls"}) {
        SCOPED_TRACE(file);
        m_request.workbookPath = DataPath(file);
        m_request.toRow = "7";
        const ImportSummary summary = Run();
        // Row 6 has no sample number but still counts. The import goes by the row range it is
        // given and does not stop at an empty name.
        EXPECT_EQ(summary.rowsImported, 6);
        // Only row 4, which ends at "n.d.". Empty cells, as in rows 3, 6 and 7, do not cut a row
        // short.
        EXPECT_EQ(summary.rowsCutShort, 1);
        std::vector<std::vector<std::string>> rows;
        for (m_table.FirstRow(); !m_table.AtEnd(); m_table.NextRow()) {
            std::vector<std::string> fields;
            // The cast relies on the fields being numbered from 0 in the order of the expected
            // columns.
            for (std::size_t field = 0; field < kImportFieldCount; ++field) {
                fields.push_back(m_table.FieldText(static_cast<SampleField>(field)));
            }
            rows.push_back(fields);
        }
        EXPECT_EQ(rows, expected);
    }
}

TEST_F(SheetImportTest, RowsPastTheSheetAreEmptyRows) {
    // Rows 2 to 1001 make 1000 rows, so index 999 below is sheet row 1001.
    m_request.toRow = "1001";
    Run();
    EXPECT_EQ(m_table.RowCount(), 1000u);
    m_table.MoveToRow(999);
    EXPECT_EQ(m_table.FieldText(SampleField::Sample_No), "");
    EXPECT_TRUE(m_table.FieldIsEmpty(SampleField::U238Pb204));
}

TEST_F(SheetImportTest, RowsPastTheFormatsLastRowAreDropped) {
    m_request.workbookPath = DataPath("xlwt_samples.xls");
    m_request.fromRow = "65535";
    // The largest int is accepted as an end. XLS has 65536 rows, and the import stops there
    // instead of adding empty rows up to this number.
    m_request.toRow = "2147483647";
    Run();
    EXPECT_EQ(m_table.RowCount(), 2u);  // rows 65535 and 65536; none beyond
}

TEST_F(SheetImportTest, ZeroOmitsOnlyItsOwnField) {
    // Index 1 is Show. The fields behind it must still be filled, which the check of Pb207Pb204
    // shows.
    m_request.columns[1] = "0";
    m_request.toRow = "3";
    Run();
    EXPECT_EQ(Column(SampleField::Sample_No), (std::vector<std::string>{"QV-001", "1002"}));
    EXPECT_EQ(Column(SampleField::Show), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(Column(SampleField::Pb207Pb204), (std::vector<std::string>{"15.6", "15.61"}));
}

TEST_F(SheetImportTest, AnotherInvalidColumnEndsTheRowAtItsField) {
    // Index 4 is Pb206Pb204. Unlike "0", which skips one field, this entry stops the row:
    // Th232U238 before it is kept, and Pb207Pb204 stays empty although its own column is valid.
    m_request.columns[4] = "1";  // column -15
    Run();
    ASSERT_EQ(m_table.RowCount(), 1u);
    m_table.FirstRow();
    EXPECT_EQ(m_table.FieldText(SampleField::Th232U238), "3.9");
    EXPECT_TRUE(m_table.FieldIsEmpty(SampleField::Pb206Pb204));
    EXPECT_TRUE(m_table.FieldIsEmpty(SampleField::Pb207Pb204));
}

TEST_F(SheetImportTest, ImportsFromTheChosenSheet) {
    m_request.sheet = 2;
    m_request.fromRow = "1";
    m_request.toRow = "1";
    Run();
    m_table.FirstRow();
    // A numeric cell becomes text in a text field.
    EXPECT_EQ(m_table.FieldText(SampleField::Sample_No), "42.5");
    EXPECT_EQ(m_table.FieldText(SampleField::Show), "h");
    // TRUE in a ratio column is not a number: the row ends there.
    EXPECT_TRUE(m_table.FieldIsEmpty(SampleField::U238Pb204));
}

TEST_F(SheetImportTest, StoresTheEntriesUpperCasedBeforeTheChecks) {
    // Fails the first check, yet the entries must already be upper-cased and remembered by then.
    // To row is stored too, although the error concerns From row.
    m_request.fromRow = "x";
    m_request.columns = {"a", "b", "aa", "d", "e", "f", "g", "h", "i"};
    try {
        Run();
        ADD_FAILURE() << "From row x was accepted";
    } catch (const ImportError& error) {
        EXPECT_STREQ(error.what(), "Incorrect value entered for From row");
    }
    EXPECT_EQ(m_memory.fromRowText, "X");
    EXPECT_EQ(m_memory.toRowText, "2");
    EXPECT_EQ(m_settings[2], "AA");
    // The request is changed in place, so the caller sees the upper-cased letters as well.
    EXPECT_EQ(m_request.columns[0], "A");
    ExpectTableUntouched();
}

TEST_F(SheetImportTest, ChecksComeBeforeAnyChange) {
    struct Case {
        const char* from;
        const char* to;
        const char* sampleColumn;
        const char* message;
    };
    // A range that runs backwards is refused, and so is an end of 0, which is what FindEndOfFile
    // answers for a column with nothing in row 2. A blank column entry is refused under the name
    // of its field.
    const Case cases[] = {{"2", "two", "A", "Incorrect value entered for To row"},
                          {"5", "4", "A", "Incorrect values entered for rows to import"},
                          {"2", "0", "A", "Incorrect values entered for rows to import"},
                          {"2", "5", " ",
                           "No column entered for Sample number. Specify column letter or 0 (zero) "
                           "to omit."}};
    for (const Case& c : cases) {
        // All three entries are set again for each case, so nothing carries over from the one
        // before.
        m_request.fromRow = c.from;
        m_request.toRow = c.to;
        m_request.columns[0] = c.sampleColumn;
        try {
            Run();
            ADD_FAILURE() << "no message for " << c.message;
        } catch (const ImportError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
        ExpectTableUntouched();
    }
}

TEST_F(SheetImportTest, AWorkbookThatCannotBeOpenedLeavesTableAndStoreAlone) {
    const std::string broken = (m_folder / "broken.xlsx").string();
    // Starts with the signature of a ZIP archive, so a look at the first bytes would pass it, but
    // no archive follows. The temporary stream is closed at the end of this statement, so the text
    // is on disk before the import opens the file.
    std::ofstream(broken) << "PK\x03\x04 not really a zip";
    for (const std::string& path : {broken, (m_folder / "missing.xls").string(), std::string()}) {
        m_request.workbookPath = path;
        EXPECT_THROW(Run(), WorkbookError) << path;
        ExpectTableUntouched();
    }
    m_request.workbookPath = DataPath("xlwt_samples.xls");
    // This workbook does open, but it has no sheet 4. The missing sheet must be noticed before the
    // old rows are cleared.
    m_request.sheet = 4;
    EXPECT_THROW(Run(), WorkbookError);
    ExpectTableUntouched();
}

}  // namespace
}  // namespace vandrel::test
