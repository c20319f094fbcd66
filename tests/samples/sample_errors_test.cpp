// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "model/error_ellipse.h"
#include "samples/sample_copy.h"
#include "samples/sample_model.h"
#include "samples/sample_model_csv.h"
#include "samples/sample_paste.h"
#include "samples/sample_store.h"
#include "samples/sample_table.h"
#include "samples/sheet_import.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

// Each sample's own errors: the five optional fields, how the store, the CSV and a paste carry
// them, what they refuse, and the fits and ellipses that use them.
namespace vandrel::test {
namespace {

// The field list of a store as it has always been written: the nine fields.
const std::string kNineFields =
    "<FIELDS><FIELD attrname=\"Sample_No\" fieldtype=\"string\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"Show\" fieldtype=\"string\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"U238Pb204\" fieldtype=\"r8\"/><FIELD attrname=\"Th232U238\" "
    "fieldtype=\"r8\"/><FIELD attrname=\"Pb206Pb204\" fieldtype=\"r8\"/><FIELD "
    "attrname=\"Pb207Pb204\" fieldtype=\"r8\"/><FIELD attrname=\"Pb208Pb204\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"Pb207Pb206\" fieldtype=\"r8\"/><FIELD attrname=\"Pb208Pb206\" "
    "fieldtype=\"r8\"/></FIELDS>";
// The order matters: these declarations are expected as one run, directly after the ninth field
// and before the closing tag.
const std::string kFiveErrorFields =
    "<FIELD attrname=\"Pb206Pb204_1s\" fieldtype=\"r8\"/><FIELD attrname=\"Pb207Pb204_1s\" "
    "fieldtype=\"r8\"/><FIELD attrname=\"Pb208Pb204_1s\" fieldtype=\"r8\"/><FIELD "
    "attrname=\"Rho_7_6\" fieldtype=\"r8\"/><FIELD attrname=\"Rho_8_6\" fieldtype=\"r8\"/>";

// Returned by value, so each test can change its own copy. The rows hold no own errors, which the
// next test checks and the later ones build on.
std::vector<SampleRecord> HistoryRows() {
    SampleTable t;
    t.LoadFromFile(kFixtureFolder / "history_store.xml");
    return t.Records();
}

TEST(SampleErrors, AStoreWithoutThemIsWrittenAndReadAsBefore) {
    const std::vector<SampleRecord> rows = HistoryRows();
    ASSERT_EQ(rows.size(), 4u);
    for (const SampleRecord& r : rows) {
        EXPECT_FALSE(HasOwnErrors(r));
    }
    const std::string xml = SampleStoreXml(rows);
    // The searched text ends with the closing FIELDS tag, so finding it whole also shows that
    // nothing is declared after the ninth field.
    EXPECT_NE(xml.find(kNineFields), std::string::npos) << xml;
    EXPECT_EQ(xml.find("_1s"), std::string::npos);
    EXPECT_EQ(xml.find("Rho_"), std::string::npos);
    EXPECT_EQ(ParseSampleStore(xml), rows);
}

TEST(SampleErrors, OneRowWithAnErrorDeclaresTheFiveFieldsAndEveryFormReadsThemBack) {
    std::vector<SampleRecord> rows = HistoryRows();
    // Kept as the reference for the unchanged rows and for the whole document once the errors are
    // taken away again.
    const std::string before = SampleStoreXml(rows);
    rows[1].Pb207Pb204_1s = 0.0123;
    rows[1].Rho_7_6 = -0.25;
    rows[3].Rho_8_6 = 1.0;
    // An error of 0 is a value and not a missing one. It must be written and read back as 0, just
    // as the correlation of exactly 1 above it is kept.
    rows[3].Pb206Pb204_1s = 0.0;
    const std::string xml = SampleStoreXml(rows);
    EXPECT_NE(
        xml.find("attrname=\"Pb208Pb206\" fieldtype=\"r8\"/>" + kFiveErrorFields + "</FIELDS>"),
        std::string::npos)
        << xml;
    // The fields are declared for the whole store, but a row writes only the ones it holds: this
    // row has two error attributes and none for the other three.
    EXPECT_NE(xml.find(" Pb207Pb204_1s=\"0.0123\" Rho_7_6=\"-0.25\"/>"), std::string::npos);
    // The rows without errors are written as they were.
    const auto rowText = [](const std::string& document, std::size_t index) {
        // The blank after ROW is needed, because "<ROW" alone would also match the ROWDATA tag
        // that comes before the rows.
        std::size_t at = document.find("<ROW ");
        for (std::size_t i = 0; i < index; ++i) {
            at = document.find("<ROW ", at + 1);
        }
        // The end is the first "/>" after the row's start, and the 2 takes in those two characters
        // themselves.
        return document.substr(at, document.find("/>", at) + 2 - at);
    };
    EXPECT_EQ(rowText(xml, 0), rowText(before, 0));
    EXPECT_EQ(rowText(xml, 2), rowText(before, 2));
    // The program's own form, and the same document in a form only the general reader takes.
    EXPECT_EQ(ParseSampleStore(xml), rows);
    std::string general = xml;
    // A line break before the root element changes nothing in the data but makes the text differ
    // from what SampleStoreXml writes.
    general.insert(general.find("<DATAPACKET"), "\n");
    EXPECT_EQ(ParseSampleStore(general), rows);
    // Without the errors again, the bytes are those of before.
    rows[1].Pb207Pb204_1s.reset();
    rows[1].Rho_7_6.reset();
    rows[3].Rho_8_6.reset();
    rows[3].Pb206Pb204_1s.reset();
    // Whether the five fields are declared depends on the rows as they are at the time of writing;
    // nothing remembers that they once held errors.
    EXPECT_EQ(SampleStoreXml(rows), before);
}

// Builds a store of two rows with the given attributes in the second, which is why the messages
// say row 2. The text goes into the XML as it stands, so it must be well-formed attributes. The
// header declares only the nine fields, and the error attributes are checked all the same.
std::string StoreError(const std::string& attributes) {
    const std::string xml =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET "
        "Version=\"2.0\"><METADATA>" +
        kNineFields + "<PARAMS/></METADATA><ROWDATA><ROW Sample_No=\"A\"/>" +
        "<ROW Sample_No=\"B\" " + attributes + "/></ROWDATA></DATAPACKET>";
    try {
        ParseSampleStore(xml);
    } catch (const SampleStoreError& e) {
        return e.what();
    }
    return "read without error";
}

TEST(SampleErrors, TheStoreRefusesANegativeErrorOrACorrelationBeyondOne) {
    // The message quotes the attribute's text as it was written. The next case, -1.0001, lies just
    // beyond the lower bound, so the range must not be checked with a tolerance.
    EXPECT_EQ(StoreError("Rho_7_6=\"1.5\""),
              "Row 2 holds \"1.5\" in the field Rho_7_6, a correlation outside [-1, 1].");
    EXPECT_EQ(StoreError("Rho_8_6=\"-1.0001\""),
              "Row 2 holds \"-1.0001\" in the field Rho_8_6, a correlation outside [-1, 1].");
    EXPECT_EQ(StoreError("Pb208Pb204_1s=\"-0.01\""),
              "Row 2 holds \"-0.01\" in the field Pb208Pb204_1s, a negative error.");
    // The bounds belong to the allowed values: -1 and 1 for a correlation, 0 for an error.
    EXPECT_EQ(StoreError("Rho_7_6=\"-1\" Rho_8_6=\"1\" Pb206Pb204_1s=\"0\""), "read without error");
}

TEST(SampleErrors, TheTableRefusesThemNamingRowAndColumn) {
    SampleTable t;
    t.AppendRow();
    t.SetFieldText(SampleField::Sample_No, "A");
    // A first row is saved so that the refused values belong to row 2, which shows that the
    // message counts rows and does not carry a fixed number.
    t.SaveRow();
    t.AppendRow();
    t.SetFieldText(SampleField::Rho_7_6, "0.5");
    try {
        // The setter itself refuses the value, before any SaveRow. The 0.5 set earlier has to
        // survive, which is checked after saving.
        t.SetFieldText(SampleField::Rho_7_6, "1.5");
        FAIL() << "taken";
    } catch (const SampleFieldError& e) {
        EXPECT_STREQ(e.what(), "Row 2, column Rho_7_6: 1.5 is a correlation outside [-1, 1]");
    }
    try {
        // Numbers go through the same range check as texts, so neither setter can bring a negative
        // error into the table.
        t.SetFieldNumber(SampleField::Pb207Pb204_1s, -0.5);
        FAIL() << "taken";
    } catch (const SampleFieldError& e) {
        EXPECT_STREQ(e.what(), "Row 2, column Pb207Pb204_1s: -0.5 is a negative error");
    }
    // The row stays open and can be saved after two refusals, and it then holds what was last
    // accepted.
    t.SaveRow();
    EXPECT_EQ(t.Records()[1].Rho_7_6, 0.5);
    EXPECT_FALSE(t.Records()[1].Pb207Pb204_1s);
}

TEST(SampleErrors, APasteReachesThemWhereTheGridShowsThem) {
    const std::vector<SampleRecord> rows(2);
    const PasteBlock block = ReadPasteBlock("17.5\t0.02\t0.03\t\t0.9\n", PasteFormat::TabSeparated);
    // From the last of the nine fields (Pb208Pb206, column 8) on into the five error fields.
    try {
        // Without a last argument the plan ends at the nine fields, so 17.5 fits column 8 and 0.02
        // is the first cell to go too far.
        PlanPaste(rows, 0, 8, block, '.');
        FAIL() << "pasted past the nine fields of a grid that shows only them";
    } catch (const PasteError& e) {
        EXPECT_NE(std::string(e.what()).find("would go past the last column"), std::string::npos);
    }
    // The 14 is the number of field columns the grid shows, nine plus five. The cells then fall on
    // columns 8 to 12, with the empty one on 208Pb/204Pb's error in column 11.
    const PastePlan plan = PlanPaste(rows, 0, 8, block, '.', 14);
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.rows[0].Pb208Pb206, 17.5);
    EXPECT_EQ(plan.rows[0].Pb206Pb204_1s, 0.02);
    EXPECT_EQ(plan.rows[0].Pb207Pb204_1s, 0.03);
    EXPECT_FALSE(plan.rows[0].Pb208Pb204_1s);
    EXPECT_EQ(plan.rows[0].Rho_7_6, 0.9);
    try {
        // A 2 reads well as a number, so this refusal comes from the range check for correlations.
        // Column 12 is Rho_7_6.
        PlanPaste(rows, 1, 12, ReadPasteBlock("2\n", PasteFormat::TabSeparated), '.', 14);
        FAIL() << "pasted a correlation of 2";
    } catch (const PasteError& e) {
        EXPECT_STREQ(e.what(),
                     "Nothing was pasted: '2' in row 2, column Rho_7_6 is a correlation "
                     "outside [-1, 1].");
    }
}

TEST(SampleErrors, ACopyOfTheGridsFourteenFieldColumnsPastesBackTheSameRows) {
    std::vector<SampleRecord> rows(2);
    rows[0].Sample_No = "C-1";
    rows[0].Pb206Pb204 = 18.5;
    rows[0].Pb206Pb204_1s = 0.0185;
    rows[0].Rho_7_6 = -0.3;
    rows[1].Sample_No = "C-2";
    rows[1].Pb208Pb204_1s = 1e-5;
    rows[1].Rho_8_6 = 1.0;
    const ExtraColumnText model = [](std::size_t row, std::size_t column) {
        return "m" + std::to_string(row) + std::to_string(column);
    };
    // The 14 also decides where the callback's columns begin: column 14 of the grid is its column
    // 0, so the first row's model text is "m00".
    const std::string table = CopyTable(rows, ',', {"Model age (Ma)"}, model, 14);
    const std::string header = table.substr(0, table.find('\n'));
    const std::string tail =
        "208Pb/206Pb\t206Pb/204Pb 1\u03C3\t207Pb/204Pb 1\u03C3\t208Pb/204Pb 1\u03C3\t"
        "\u03C1 7/4-6/4\t\u03C1 8/4-6/4\tModel age (Ma)";
    // Guards the subtraction below. The sizes are unsigned, so a header shorter than the tail
    // would wrap round to a huge position and substr would throw.
    ASSERT_GT(header.size(), tail.size());
    EXPECT_EQ(header.substr(header.size() - tail.size()), tail);
    // The model column is the first after the fourteen.
    EXPECT_NE(table.find("\t-0,3\t\tm00\n"), std::string::npos) << table;
    // Copied again without the model column, which is no field and would lie past the fourteenth
    // column when pasted.
    PasteBlock block = ReadPasteBlock(CopyTable(rows, ',', {}, {}, 14), PasteFormat::TabSeparated);
    block.erase(block.begin());
    // The paste needs the same 14 as the copy; with the default of nine, the error cells would be
    // refused as past the last column.
    EXPECT_EQ(PlanPaste({}, 0, 0, block, ',', 14).rows, rows);
    // A rectangle of the error columns alone.
    EXPECT_EQ(CopyCells(rows, {.row = 0, .rows = 2, .column = 9, .columns = 5}, '.', {}, 14),
              "0.0185\t\t\t-0.3\t\n\t\t1e-05\t\t1\n");
}

TEST(SampleErrors, TheSamplesCsvCarriesThemOnlyWhenARowHoldsOne) {
    std::vector<SampleRecord> rows = HistoryRows();
    // No model values are passed, so the three model columns are in the header and their cells
    // stay empty.
    const std::string plain = SampleModelCsv(rows, {});
    EXPECT_EQ(plain.substr(0, plain.find('\n')),
              "Sample_No,Show,U238Pb204,Th232U238,Pb206Pb204,Pb207Pb204,Pb208Pb204,Pb207Pb206,"
              "Pb208Pb206,modelAge,modelMu,modelKappa");
    // One value in one row is enough to add all five columns, and they go between the ratios and
    // the model columns.
    rows[2].Rho_8_6 = 0.75;
    const std::string withErrors = SampleModelCsv(rows, {});
    EXPECT_EQ(withErrors.substr(0, withErrors.find('\n')),
              "Sample_No,Show,U238Pb204,Th232U238,Pb206Pb204,Pb207Pb204,Pb208Pb204,Pb207Pb206,"
              "Pb208Pb206,Pb206Pb204_1s,Pb207Pb204_1s,Pb208Pb204_1s,Rho_7_6,Rho_8_6,modelAge,"
              "modelMu,modelKappa");
    // The third row's line ends with its correlation and three empty model cells.
    std::size_t line = 0;
    // Skips the header and two rows. This counts bare line ends, so it holds only while no cell
    // before the third row contains a line break.
    for (int i = 0; i < 3; ++i) {
        line = withErrors.find('\n', line) + 1;
    }
    const std::string third = withErrors.substr(line, withErrors.find('\n', line) - line);
    // The commas before 0.75 belong to error cells the row leaves empty, and the three after it
    // start the empty model cells.
    EXPECT_TRUE(third.ends_with(",,,,0.75,,,")) << third;
}

// A sheet of two samples with errors in columns J to N (2 sigma, per cent of the ratio), imported
// into a table of one old row.
class ErrorImport : public testing::Test {
  protected:
    // The table begins with one saved row, OLD, so that a test can tell a finished import, which
    // replaces it, from a refused one, which must leave it alone.
    void SetUp() override {
        table.AppendRow();
        table.SetFieldText(SampleField::Sample_No, "OLD");
        table.SaveRow();
        request.workbookPath = (folder / "errors.csv").string();
        // Rows are those of the sheet, counted from 1. Row 1 is the header that WriteSheet puts
        // there, so the samples are in rows 2 and 3.
        request.fromRow = "2";
        request.toRow = "3";
        request.columns = {"A", "B", "C", "D", "E", "F", "G", "H", "I"};
        request.errorColumns = {"J", "K", "L", "M", "N"};
        request.errorUnits = {2, true};
    }
    // The argument fills the cells of columns J to N in the second sample's row, so it needs four
    // commas to hold five cells. That sample has no 208Pb/204Pb, which the conversion test relies
    // on.
    void WriteSheet(const std::string& secondRowErrors) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before an import opens it.
        std::ofstream(request.workbookPath)
            << "No,Show,U,Th,r64,r74,r84,r76,r86,e64,e74,e84,rho76,rho86\n"
            << "S1,Y,,,18.5,15.6,38.2,,,0.2,0.1,0.3,0.9,0.85\n"
            << "S2,Y,,,19.0,15.7,,,," << secondRowErrors << "\n";
    }
    // Only ImportError becomes a return value. Another exception leaves the helper and fails the
    // test, so it cannot pass for a refusal.
    std::string Import() {
        SampleTableImport target(table, folder / "QUORVEL.XML");
        try {
            RunSheetImport(request, memory, settings, target);
        } catch (const ImportError& e) {
            return e.what();
        }
        return "imported";
    }
    // Declared first and so destroyed last: the folder outlives the table and the other members
    // that follow it.
    TempFolder folder;
    SampleTable table;
    ImportRequest request;
    ImportMemory memory;
    ImportColumnSettings settings;
};

TEST_F(ErrorImport, ErrorsAreTurnedIntoAbsoluteOneSigma) {
    WriteSheet("0.4,,0.2,-0.5,");
    ASSERT_EQ(Import(), "imported");
    const auto& rows = table.Records();
    // Two rows and not three, because the imported samples take the place of the old row.
    ASSERT_EQ(rows.size(), 2u);
    // 2 sigma per cent: x / 2 / 100 of the ratio; correlations as they are.
    EXPECT_DOUBLE_EQ(*rows[0].Pb206Pb204_1s, 18.5 * 0.001);
    // The sheet has 0.1 for this error: half of it is one sigma, 0.05 per cent, which is the
    // factor 0.0005.
    EXPECT_DOUBLE_EQ(*rows[0].Pb207Pb204_1s, 15.6 * 0.0005);
    EXPECT_DOUBLE_EQ(*rows[0].Pb208Pb204_1s, 38.2 * 0.0015);
    EXPECT_EQ(rows[0].Rho_7_6, 0.9);
    EXPECT_EQ(rows[0].Rho_8_6, 0.85);
    // The second sample's 0.4 per cent at two sigma becomes 0.2 per cent, or 0.002 of its own
    // ratio 19.0.
    EXPECT_DOUBLE_EQ(*rows[1].Pb206Pb204_1s, 19.0 * 0.002);
    EXPECT_FALSE(rows[1].Pb207Pb204_1s);
    // A per-cent error of a ratio the row lacks stays empty.
    EXPECT_FALSE(rows[1].Pb208Pb204_1s);
    // A correlation has no unit, so the value is neither halved nor divided by 100.
    EXPECT_EQ(rows[1].Rho_7_6, -0.5);
    EXPECT_FALSE(rows[1].Rho_8_6);
}

TEST_F(ErrorImport, AFaultyErrorIsRefusedNamingRowAndColumnAndTheTableStays) {
    struct Case {
        std::string errors;
        std::string message;
    };
    for (const Case& c :
         {Case{"0.4,,,1.2,", "Row 3, column M (Rho_7_6): 1.2 is a correlation outside [-1, 1]"},
          Case{"-0.4,,,,", "Row 3, column J (Pb206Pb204_1s): -0.4 is a negative error"},
          Case{",,,,high", "Row 3, column N (Rho_8_6): 'high' is not a number"}}) {
        SCOPED_TRACE(c.errors);
        WriteSheet(c.errors);
        // The messages carry the sheet's row, its column letter and the value as it stands there:
        // -0.4, not the -0.2 that halving would give.
        EXPECT_EQ(Import(), c.message);
        // The first sample's row is valid in each of these cases, but nothing of it arrives. An
        // import takes all its rows or none.
        ASSERT_EQ(table.Records().size(), 1u);
        EXPECT_EQ(table.Records()[0].Sample_No, "OLD");
    }
}

SampleRecord Measured(double r64, double r74, double r84) {
    SampleRecord r;
    // Samples not marked as shown are left out of the isochron points, so without this the fits
    // would have no input.
    r.Show = "Y";
    r.Pb206Pb204 = r64;
    r.Pb207Pb204 = r74;
    r.Pb208Pb204 = r84;
    return r;
}

TEST(SampleErrors, FitsAndEllipsesUseEachSamplesOwnErrorsFieldByField) {
    // The order is the errors of the 206, 207 and 208 ratios in per cent, then the 7/6 and 8/6
    // correlations. A sample's own errors are absolute instead, so the two must not be mixed
    // without converting.
    const RatioErrors page{0.1, 0.2, 0.3, 0.9, 0.8};
    std::vector<SampleRecord> rows = {Measured(18.0, 15.6, 38.0), Measured(19.0, 15.7, 39.0)};
    // Set so that each chart has to combine both sources: this sample lacks its own 207 error and
    // its own 8/6 correlation.
    rows[1].Pb206Pb204_1s = 0.05;
    rows[1].Rho_7_6 = 0.3;
    rows[1].Pb208Pb204_1s = 0.07;
    const auto u = UranogenicIsochronPoints(rows, page);
    ASSERT_EQ(u.size(), 2u);
    // The first sample: the page's per cent and correlation.
    EXPECT_DOUBLE_EQ(u[0].sigmaX, 0.018);
    EXPECT_DOUBLE_EQ(u[0].sigmaY, 0.0312);
    EXPECT_EQ(u[0].correlation, 0.9);
    // The second: its own where given, the page's for the 207 error it lacks.
    EXPECT_EQ(u[1].sigmaX, 0.05);
    EXPECT_DOUBLE_EQ(u[1].sigmaY, 15.7 * 0.2 / 100);
    EXPECT_EQ(u[1].correlation, 0.3);
    const auto t = ThorogenicIsochronPoints(rows, page);
    ASSERT_EQ(t.size(), 2u);
    // The own absolute error again, where the page's 0.3 per cent of 39.0 would give 0.117. The
    // correlation checked next is the page's, since the sample has none for 8/6.
    EXPECT_EQ(t[1].sigmaY, 0.07);
    EXPECT_EQ(t[1].correlation, 0.8);
    // The ellipses are those of the same errors.
    const auto ownEllipse = UranogenicEllipse(rows[1], page);
    // ErrorEllipse takes absolute errors, so the 207 error that comes from the page is converted
    // from per cent first.
    const auto expected = ErrorEllipse(19.0, 15.7, 0.05, 15.7 * 0.2 / 100, 0.3);
    ASSERT_EQ(ownEllipse.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_DOUBLE_EQ(ownEllipse[i].x, expected[i].x);
        EXPECT_DOUBLE_EQ(ownEllipse[i].y, expected[i].y);
    }
    const auto pageEllipse = ThorogenicEllipse(rows[0], page);
    const auto pageExpected = ErrorEllipse(18.0, 38.0, 0.018, 38.0 * 0.003, 0.8);
    ASSERT_EQ(pageEllipse.size(), pageExpected.size());
    // One point of the outline stands for the rest here. Index 7 needs an ellipse of at least
    // eight points, since the check above only compares the two sizes.
    EXPECT_DOUBLE_EQ(pageEllipse[7].x, pageExpected[7].x);
    EXPECT_DOUBLE_EQ(pageEllipse[7].y, pageExpected[7].y);
}

}  // namespace
}  // namespace vandrel::test
