// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "samples/sample_copy.h"
#include "samples/sample_paste.h"
#include "support/sample_rows.h"

namespace vandrel::test {
namespace {

using namespace std::string_literals;

// Checks the path that clipboard text takes into the sample table and back out. ReadPasteBlock
// splits a text into rows of cells, PlanPaste lays them over the given records from a start row
// and column, and the copy functions turn records into text again. PlanPaste returns its outcome
// as a plan, so the tests compare the plan's rows with records built by hand. Reading and planning
// both report failure with PasteError, and its wording is compared in full, so a changed message
// needs a changed test. The last tests send copied text back through both steps, which ties the
// quoting and decimal separator of copying to those of pasting.
std::string PasteErrorText(const std::vector<SampleRecord>& rows, std::size_t row,
                           std::size_t column, const std::string& text, char separator = '.') {
    try {
        // Reading is inside the try as well, so a text that cannot be split into cells returns its
        // own message. The plan is dropped, because callers of this helper look only at the error.
        PlanPaste(rows, row, column, ReadPasteBlock(text, PasteFormat::TabSeparated), separator);
    } catch (const PasteError& e) {
        return e.what();
    }
    // An ordinary return value, so that a test can expect success with the same EXPECT_EQ it uses
    // for messages.
    return "pasted without error";
}

TEST(PasteBlock, ReadsWhatSpreadsheetProgramsPutOnTheClipboard) {
    // Blocks are compared whole, including the number of cells in each row. Rows are not padded to
    // one width: in the case with blank lines, "b" stays a row of one cell below rows of two, and
    // the final line holding only a tab is dropped like the empty one before it.
    const struct {
        const char* what;
        std::string text;
        PasteFormat format;
        PasteBlock block;
    } cases[] = {
        {"rows ended by CRLF, as Excel writes",
         "A1\tY\t18.5\r\nA2\t\t19\r\n",
         PasteFormat::TabSeparated,
         {{"A1", "Y", "18.5"}, {"A2", "", "19"}}},
        {"no line end after the last row",
         "1\t2\n3\t4",
         PasteFormat::TabSeparated,
         {{"1", "2"}, {"3", "4"}}},
        {"a quoted cell holding a tab, a line break and a quote",
         "\"a\tb\nc \"\"d\"\"\"\tx\n",
         PasteFormat::TabSeparated,
         {{"a\tb\nc \"d\"", "x"}}},
        {"commas are no delimiter in plain text",
         "18,703\n",
         PasteFormat::TabSeparated,
         {{"18,703"}}},
        {"blank lines after the last row are dropped, blank cells inside are kept",
         "a\t\n\t\nb\n\n\t\n",
         PasteFormat::TabSeparated,
         {{"a", ""}, {"", ""}, {"b"}}},
        {"CSV with semicolons and decimal commas",
         "A1;18,703;15,6\nA2;19;15,7\n",
         PasteFormat::Csv,
         {{"A1", "18,703", "15,6"}, {"A2", "19", "15,7"}}},
        {"CSV with commas and a quoted comma",
         "\"A,1\",18.7\n",
         PasteFormat::Csv,
         {{"A,1", "18.7"}}},
        {"Windows-1252 text becomes UTF-8",
         "Kr\xF6"
         "ller\t1\n",
         PasteFormat::TabSeparated,
         {{"Kr\xC3\xB6ller", "1"}}},
        {"a byte order mark is no part of the first cell",
         "\xEF\xBB\xBFx\t1\n",
         PasteFormat::TabSeparated,
         {{"x", "1"}}},
        {"nothing", "", PasteFormat::TabSeparated, {}},
        {"only line ends", "\r\n\r\n", PasteFormat::TabSeparated, {}},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT lets the remaining cases run after a mismatch, and the case's
        // label then tells which one failed.
        EXPECT_EQ(ReadPasteBlock(c.text, c.format), c.block) << c.what;
    }
}

TEST(PasteBlock, TextThatIsNoBlockOfCellsIsRefusedNamingTheLine) {
    DelimitedTextLimits twoRows;
    twoRows.rows = 2;
    DelimitedTextLimits fiveValues;
    // The case using this limit has eight tabs on one line, which makes nine empty cells and so
    // passes five without a single character of content.
    fiveValues.values.cells = 5;
    const struct {
        std::string text;
        DelimitedTextLimits limits;
        const char* expected;
    } cases[] = {
        {"a\nb\n\"open\tc\n",
         {},
         "Nothing was pasted. The pasted text cannot be read: the quote opened on line 3 is never "
         "closed."},
        {"a\tb\n\x01\x02\n",
         {},
         "Nothing was pasted. The pasted text cannot be read: line 2 holds binary data, so it is "
         "no text file."},
        {"1\n2\n3\n", twoRows,
         "Nothing was pasted. The pasted text cannot be read: it holds more than 2 rows (line 3)."},
        // Empty cells count too: a line of tabs alone must not make millions of strings.
        {"\t\t\t\t\t\t\t\t\n", fiveValues,
         "Nothing was pasted. The pasted text cannot be read: it holds more values than can be "
         "read (line 1)."},
    };
    for (const auto& c : cases) {
        try {
            ReadPasteBlock(c.text, PasteFormat::TabSeparated, c.limits);
            // ADD_FAILURE records the failure and goes on with the next case, where FAIL would
            // leave the test.
            ADD_FAILURE() << "read without error: " << c.text;
        } catch (const PasteError& e) {
            EXPECT_EQ(std::string(e.what()), c.expected);
        }
    }
}

// Rows and columns are both counted from 0 here, with column 4 being 206Pb/204Pb. The messages of
// PasteError count rows from 1 instead.
TEST(PastePlan, FillsFromTheCurrentCellRightAndDownAppendingRows) {
    const std::vector<SampleRecord> rows = {MakeSample("A1", "Y", 18.1, 15.1),
                                            MakeSample("A2", "Y", 18.2, 15.2)};
    // From the second row's 206Pb/204Pb: two rows of three cells, the second one new.
    const PastePlan plan =
        PlanPaste(rows, 1, 4,
                  ReadPasteBlock("19.5\t15.75\t39\n20\t\t40.25\n", PasteFormat::TabSeparated), '.');
    // The paste starts on the last of two rows. One existing row is therefore replaced, which
    // gives a count of 1, while the plan holds two rows because the block's second one is new.
    EXPECT_EQ(plan.at, 1u);
    EXPECT_EQ(plan.count, 1u);
    EXPECT_EQ(plan.columns, 3u);
    ASSERT_EQ(plan.rows.size(), 2u);
    SampleRecord second = rows[1];
    second.Pb206Pb204 = 19.5;
    second.Pb207Pb204 = 15.75;
    second.Pb208Pb204 = 39.0;
    EXPECT_EQ(plan.rows[0], second) << "the fields left and right of the block stay";
    // A new row starts as a default record, so the fields outside the block, the sample number
    // among them, stay empty.
    SampleRecord appended;
    appended.Pb206Pb204 = 20.0;
    appended.Pb208Pb204 = 40.25;
    EXPECT_EQ(plan.rows[1], appended) << "an empty cell leaves the field empty";

    // A row past the end of the table appends from there; a short row empties the cells it does
    // not reach, as the rectangle it belongs to is pasted whole.
    const PastePlan past =
        PlanPaste(rows, 7, 0, ReadPasteBlock("B1\tY\t9\nB2\n", PasteFormat::TabSeparated), '.');
    // The start moves from 7 to 2, the length of the table, so no empty rows are put between the
    // old rows and the new ones. Nothing is replaced, hence a count of 0.
    EXPECT_EQ(past.at, 2u);
    EXPECT_EQ(past.count, 0u);
    ASSERT_EQ(past.rows.size(), 2u);
    EXPECT_EQ(past.rows[1].Sample_No, "B2");
    EXPECT_EQ(past.rows[1].Show, "");
    EXPECT_FALSE(past.rows[1].U238Pb204.has_value());

    // Three rows pasted at row 0 of a table of two: both old rows are replaced and the third is
    // appended, so the count is 2 and the plan has 3 rows.
    const PastePlan over =
        PlanPaste(rows, 0, 1, ReadPasteBlock("n\nn\nn\n", PasteFormat::TabSeparated), '.');
    EXPECT_EQ(over.at, 0u);
    EXPECT_EQ(over.count, 2u);
    EXPECT_EQ(over.rows.size(), 3u);

    // An empty block is no error; it gives a plan without rows.
    EXPECT_TRUE(PlanPaste(rows, 0, 0, {}, '.').rows.empty());
}

// Each case pastes one cell over a single empty record. Comparing the whole record shows both the
// value taken and that no other field was touched.
TEST(PastePlan, CellsAreTakenAsTypedCells) {
    const struct {
        const char* what;
        std::string cell;
        std::size_t column;
        char separator;
        SampleRecord expected;
    } cases[] = {
        {"blanks around a number", "  18.703 ", 4, '.',
         [] {
             SampleRecord r;
             r.Pb206Pb204 = 18.703;
             return r;
         }()},
        {"the user's decimal comma", "18,703", 4, ',',
         [] {
             SampleRecord r;
             // The comma is a decimal sign only because this case passes ',' as the separator.
             // With '.' a cell such as 18,6 is refused, as the next test shows.
             r.Pb206Pb204 = 18.703;
             return r;
         }()},
        {"an exponent", "1.5E-3", 3, '.',
         [] {
             SampleRecord r;
             r.Th232U238 = 0.0015;
             return r;
         }()},
        {"a sample number cut to 15 characters", "ABCDEFGHIJKLMNOPQRST", 0, '.',
         [] {
             SampleRecord r;
             // The first 15 of 20 letters, A to O. A text that is too long is shortened without an
             // error, unlike a number that cannot be read.
             r.Sample_No = "ABCDEFGHIJKLMNO";
             return r;
         }()},
        // 16 two-byte characters: 15 are kept, counted as characters, none split.
        {"characters, not bytes",
         [] {
             std::string s;
             // The 16 characters take 32 bytes. A cut after 15 bytes would keep seven characters
             // and half of the eighth, which would be broken UTF-8; the expected result has 30
             // bytes.
             for (int i = 0; i < 16; ++i) {
                 s += "\xC3\xA9";
             }
             return s;
         }(),
         0, '.',
         [] {
             SampleRecord r;
             for (int i = 0; i < 15; ++i) {
                 r.Sample_No += "\xC3\xA9";
             }
             return r;
         }()},
        {"Show keeps one character", "yes", 1, '.',
         [] {
             SampleRecord r;
             r.Show = "y";
             return r;
         }()},
    };
    for (const auto& c : cases) {
        // The block is one row with one cell, and the table has a row 0, so the plan replaces that
        // row instead of appending one.
        const PastePlan plan = PlanPaste({SampleRecord{}}, 0, c.column, {{c.cell}}, c.separator);
        ASSERT_EQ(plan.rows.size(), 1u) << c.what;
        EXPECT_EQ(plan.rows[0], c.expected) << c.what;
    }
}

// The place in a message is the start of the paste plus the position in the block. From row 1 the
// block's third cell down lands on index 3, shown as row 4, although the table has only two rows
// so far.
TEST(PastePlan, ACellThatCannotBeTakenIsNamedByRowAndColumn) {
    const std::vector<SampleRecord> rows = {MakeSample("A1", "Y", 18.1, 15.1),
                                            MakeSample("A2", "Y", 18.2, 15.2)};
    // The second cell of the second line lands on column 3 + 1 = 4, which is 206Pb/204Pb. It fails
    // because the helper's default separator is '.'.
    EXPECT_EQ(PasteErrorText(rows, 0, 3, "1\t18.5\n2\t18,6\n"),
              "Nothing was pasted: '18,6' in row 2, column 206Pb/204Pb is not a valid floating "
              "point value.");
    // The row is the table's, counted from 1 as the grid shows it, new rows included.
    EXPECT_EQ(PasteErrorText(rows, 1, 8, "0.5\n0.6\nabc\n"),
              "Nothing was pasted: 'abc' in row 4, column 208Pb/206Pb is not a valid floating "
              "point value.");
    // The number is too large for a double and is refused, not stored as infinity.
    EXPECT_EQ(PasteErrorText(rows, 0, 4, "1e999\n"),
              "Nothing was pasted: '1e999' in row 1, column 206Pb/204Pb is not a valid floating "
              "point value.");
    // The standard number parsers accept "nan", so it has to be turned away separately; a ratio in
    // the table must be a real number or empty.
    EXPECT_EQ(PasteErrorText(rows, 0, 4, "nan\n"),
              "Nothing was pasted: 'nan' in row 1, column 206Pb/204Pb is not a valid floating "
              "point value.");
    // From column 7 the cells 1 and 2 fill columns 7 and 8, the last two of the nine, and 3 is the
    // first cell with content and no field to go to.
    EXPECT_EQ(PasteErrorText(rows, 0, 7, "1\t2\t3\n"),
              "Nothing was pasted: '3' in row 1 would go past the last column, 208Pb/206Pb.");
    // The 60 letters x go to Sample_No, where long text is cut and not refused. The error comes
    // from the third cell, in column 2, and the message quotes only its first 40 characters
    // followed by dots.
    EXPECT_EQ(PasteErrorText(rows, 0, 0, std::string(60, 'x') + "\t\t" + std::string(60, 'z')),
              "Nothing was pasted: '" + std::string(40, 'z') +
                  "...' in row 1, column 238U/204Pb is not a valid floating point value.");
    // Empty cells past the last column hold nothing to lose.
    EXPECT_EQ(PasteErrorText(rows, 0, 8, "0.5\t\t \n"), "pasted without error");
    // Even the first cell is past the last column here, and the paste is still accepted because
    // both cells are empty.
    EXPECT_EQ(PasteErrorText(rows, 0, 9, "\t\n"), "pasted without error");
}

TEST(PastePlan, WorkFollowsTheBlockNotItsWidestRowTimesItsLength) {
    // One very wide row of empty cells and many narrow rows: each row costs what it holds.
    PasteBlock block(200'000, std::vector<std::string>{"1"});
    // The added cells are empty strings, so they may reach past the last column. Filling up all
    // rows to this width would take 200,000 times 16,384, about 3.3 billion cells.
    block.front().resize(16'384);
    const PastePlan plan = PlanPaste({}, 0, 2, block, '.');
    EXPECT_EQ(plan.rows.size(), 200'000u);
    // The widest row sets the plan's column count, although the other rows hold one cell each.
    EXPECT_EQ(plan.columns, 16'384u);
    EXPECT_EQ(plan.rows.back().U238Pb204, 1.0);
}

TEST(CopyText, CellsAreCopiedExactlyAndQuotedWhereSpreadsheetsQuote) {
    // 0.1 + 0.2 is not the double nearest to 0.3. The copy must show all 17 digits, since a
    // rounded 0.3 would paste back as a different number.
    SampleRecord r = MakeSample("A\t1", "Y", 0.1 + 0.2, 0.1);
    EXPECT_EQ(CopyCellText(r, SampleField::Pb206Pb204, '.'), "0.30000000000000004");
    EXPECT_EQ(CopyCellText(r, SampleField::Pb207Pb204, ','), "0,1");
    EXPECT_EQ(CopyCellText(r, SampleField::U238Pb204, '.'), "") << "an empty ratio";
    // The tab stays bare at this stage. Quoting belongs to TabSeparatedText; doing it here too
    // would double the quotes.
    EXPECT_EQ(CopyCellText(r, SampleField::Sample_No, '.'), "A\t1");

    EXPECT_EQ(TabSeparatedText({{"18.5"}}), "18.5") << "one cell is its text alone";
    EXPECT_EQ(TabSeparatedText({{"a", "b"}, {"", "c"}}), "a\tb\n\tc\n");
    // A tab, a quote or a line break in a cell each call for quotes around it, and quotes inside
    // are doubled. Without them the cell would fall apart into several when read back.
    EXPECT_EQ(TabSeparatedText({{"a\tb", "say \"hi\"", "two\nlines"}}),
              "\"a\tb\"\t\"say \"\"hi\"\"\"\t\"two\nlines\"\n");
    EXPECT_EQ(TabSeparatedText({}), "");
}

TEST(CopyText, ARectangleAndTheWholeTableWithItsHeader) {
    const std::vector<SampleRecord> rows = {MakeSample("A1", "Y", 18.1, 15.1),
                                            MakeSample("A2", "n", 18.25, 15.2)};
    // The text shows both arguments, so swapped or shifted indices are visible in the result: row
    // 1 and column 0 give "m10".
    const ExtraColumnText model = [](std::size_t row, std::size_t column) {
        return "m" + std::to_string(row) + std::to_string(column);
    };
    EXPECT_EQ(CopyCells(rows, {.row = 0, .rows = 2, .column = 4, .columns = 2}, '.'),
              "18.1\t15.1\n18.25\t15.2\n");
    // Column 8 is the last field, empty here, and the two columns after it come from the callback.
    // The callback counts its columns from 0 at the first extra one, but gets the row's index in
    // the table, not in the copied rectangle.
    EXPECT_EQ(CopyCells(rows, {.row = 1, .rows = 1, .column = 8, .columns = 3}, ',', model),
              "\tm10\tm11\n");
    EXPECT_EQ(CopyTable(rows, '.', {"Model age (Ma)"}, model),
              "Sample_No\tShow\t238U/204Pb\t232Th/238U\t206Pb/204Pb\t207Pb/204Pb\t208Pb/204Pb\t"
              "207Pb/206Pb\t208Pb/206Pb\tModel age (Ma)\n"
              "A1\tY\t\t\t18.1\t15.1\t\t\t\tm00\n"
              "A2\tn\t\t\t18.25\t15.2\t\t\t\tm10\n");
}

// A sample number that a spreadsheet would take for a formula is copied as text; ratios,
// negative ones too, and the grid's model columns stay numbers.
TEST(CopyText, TextThatStartsLikeAFormulaIsCopiedAsText) {
    std::vector<SampleRecord> rows = {MakeSample("=HYPERLINK(\"x\")", "+", -15.5, 1),
                                      MakeSample("@SUM(1)", "-", 2, 3),
                                      MakeSample("\tK", "Y", 4, 5)};
    // This text begins with a minus sign on purpose. It must be copied without an apostrophe, as
    // text from the callback stands for a number.
    const ExtraColumnText model = [](std::size_t, std::size_t) { return "-1623.733"s; };
    // The apostrophe is put in front before the cell is quoted, so it ends up inside the quotes.
    // It is added for a leading =, +, -, @ or tab in the two text fields, while the ratio -15.5
    // keeps its bare minus.
    EXPECT_EQ(CopyCells(rows, {.row = 0, .rows = 3, .column = 0, .columns = 5}, '.'),
              "\"'=HYPERLINK(\"\"x\"\")\"\t'+\t\t\t-15.5\n"
              "'@SUM(1)\t'-\t\t\t2\n"
              "\"'\tK\"\tY\t\t\t4\n");
    EXPECT_EQ(CopyCells(rows, {.row = 0, .rows = 1, .column = 9, .columns = 1}, '.', model),
              "-1623.733");
    // Pasted back into the program, the cells are what they were.
    PasteBlock block = ReadPasteBlock(CopyTable(rows, '.'), PasteFormat::TabSeparated);
    // The header has to go first, because its column labels would otherwise be read as a sample
    // and fail as numbers.
    block.erase(block.begin());
    // Equality with the original rows means that pasting takes off the apostrophe that copying
    // added. The two rules have to change together.
    EXPECT_EQ(PlanPaste({}, 0, 0, block, '.').rows, rows);
}

// What is copied pastes back as the same rows, to the last bit, whatever the texts hold.
TEST(CopyText, ACopiedTablePastesBackUnchanged) {
    std::vector<SampleRecord> rows = {MakeSample("A \"1\"", "Y", 18.703123456789012, 1e-300),
                                      MakeSample("line\nbreak", "", 0.1 + 0.2, -15.5),
                                      MakeSample("tab\there", "y", 1.7976931348623157e308, 0)};
    // 2/3 has no finite decimal form, so it comes back equal only if enough digits are written.
    rows[1].Pb208Pb206 = 2.0 / 3.0;
    // The same separator goes into copying and planning. Mixing them would make the pasted numbers
    // unreadable.
    for (const char separator : {'.', ','}) {
        PasteBlock block = ReadPasteBlock(CopyTable(rows, separator), PasteFormat::TabSeparated);
        // Only the header is extra. The line break inside one sample number must not have become a
        // row of its own.
        ASSERT_EQ(block.size(), rows.size() + 1);
        block.erase(block.begin());  // the header
        EXPECT_EQ(PlanPaste({}, 0, 0, block, separator).rows, rows) << separator;
    }
}

}  // namespace
}  // namespace vandrel::test
