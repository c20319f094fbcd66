#include "samples/sample_store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "samples/sample_table.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

const char kEmptyStore[] =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"Sample_No\" fieldtype=\"string\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"Show\" fieldtype=\"string\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"U238Pb204\" fieldtype=\"r8\"/><FIELD attrname=\"Th232U238\" "
    "fieldtype=\"r8\"/>"
    "<FIELD attrname=\"Pb206Pb204\" fieldtype=\"r8\"/><FIELD attrname=\"Pb207Pb204\" "
    "fieldtype=\"r8\"/>"
    "<FIELD attrname=\"Pb208Pb204\" fieldtype=\"r8\"/><FIELD attrname=\"Pb207Pb206\" "
    "fieldtype=\"r8\"/>"
    "<FIELD attrname=\"Pb208Pb206\" fieldtype=\"r8\"/></FIELDS><PARAMS/></METADATA><ROWDATA/>"
    "</DATAPACKET>";

TEST(SampleStore, EmptyTableWritesTheFullFieldList) {
    EXPECT_EQ(SampleStoreXml({}), kEmptyStore);
    EXPECT_TRUE(ParseSampleStore(kEmptyStore).empty());
}

TEST(SampleStore, OneAttributePerFieldThatHoldsAValue) {
    SampleRecord r;
    r.Sample_No = "A&B <\"1\">";
    r.Show = "y";
    r.Pb206Pb204 = 18.1717;
    r.Pb207Pb206 = -0.0;
    const std::string xml = SampleStoreXml({r, SampleRecord{}});
    EXPECT_NE(xml.find("<ROWDATA><ROW Sample_No=\"A&amp;B &lt;&quot;1&quot;&gt;\" Show=\"y\" "
                       "Pb206Pb204=\"18.1717\" Pb207Pb206=\"-0\"/><ROW/></ROWDATA>"),
              std::string::npos)
        << xml;
    const auto back = ParseSampleStore(xml);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], r);
    EXPECT_TRUE(std::signbit(*back[0].Pb207Pb206));
    EXPECT_FALSE(back[0].U238Pb204.has_value());  // empty stays empty, not 0
    EXPECT_EQ(back[1], SampleRecord{});
}

TEST(SampleStore, ValuesRoundTripExactly) {
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::vector<SampleRecord> rows;
    for (int i = 0; i < 2000; ++i) {
        SampleRecord r;
        r.Sample_No = "S" + std::to_string(i) + (i % 3 ? "\t\xC3\xA9\n" : "");
        r.Show = i % 2 ? "Y" : "";
        for (const SampleFieldDefinition& d : SampleFields()) {
            if (d.isText || (i + static_cast<int>(d.field)) % 4 == 0) {
                continue;
            }
            double value;
            do {
                value = std::bit_cast<double>(bits(random));
            } while (!std::isfinite(value));
            RatioOf(r, d.field) = value;
        }
        rows.push_back(r);
    }
    rows[5].Pb206Pb204 = std::numeric_limits<double>::denorm_min();
    rows[6].Pb206Pb204 = std::numeric_limits<double>::max();
    rows[7].Pb206Pb204 = 0.1 + 0.2;
    EXPECT_EQ(ParseSampleStore(SampleStoreXml(rows)), rows);
}

TEST(SampleStore, EditHistoryLeavesOutSupersededAndDeletedRows) {
    SampleTable t;
    t.LoadFromFile(kFixtureFolder / "history_store.xml");
    std::vector<std::string> names;
    for (const SampleRecord& r : t.Records()) {
        names.push_back(r.Sample_No);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C-3", "D-4 new", "A-1 changed", "B-2 changed"}));
}

TEST(SampleStore, ReadsFormsWrittenElsewhere) {
    // Another order of attributes, blanks around numbers, exponent forms, unknown attributes.
    const auto rows = ParseSampleStore(
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<DATAPACKET "
        "Version=\"2.0\">\n<METADATA/>\n<ROWDATA>\n"
        "  <ROW Pb206Pb204=\" 1.85E+1 \" Extra=\"x\" Sample_No=\"ABCDEFGHIJKLMNOPQ\" "
        "U238Pb204=\"\"/>\n"
        "</ROWDATA></DATAPACKET>");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Pb206Pb204, 18.5);
    EXPECT_EQ(rows[0].Sample_No, "ABCDEFGHIJKLMNO");
    EXPECT_FALSE(rows[0].U238Pb204.has_value());
}

TEST(SampleStore, RefusesDamagedOrHostileDocuments) {
    const struct {
        const char* what;
        std::string xml;
        const char* reason;  // part of the message
    } cases[] = {
        {"empty", "", "not well-formed"},
        {"truncated", std::string(kEmptyStore).substr(0, 200), "not well-formed"},
        {"other root", "<DATA><ROWDATA/></DATA>", "not a sample store"},
        {"no rows element", "<DATAPACKET Version=\"2.0\"><METADATA/></DATAPACKET>", "ROWDATA"},
        {"not a number",
         "<DATAPACKET><ROWDATA><ROW/><ROW Th232U238=\"4,1\"/></ROWDATA></DATAPACKET>",
         "Row 2 holds \"4,1\" in the field Th232U238"},
        {"infinity", "<DATAPACKET><ROWDATA><ROW U238Pb204=\"inf\"/></ROWDATA></DATAPACKET>",
         "not a number"},
        {"row state", "<DATAPACKET><ROWDATA><ROW RowState=\"x\"/></ROWDATA></DATAPACKET>",
         "RowState"},
        {"change log",
         "<DATAPACKET><METADATA><PARAMS CHANGE_LOG=\"1 2\"/></METADATA><ROWDATA/></DATAPACKET>",
         "CHANGE_LOG"},
        {"external entity",
         "<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
         "<DATAPACKET><ROWDATA><ROW Sample_No=\"&x;\"/></ROWDATA></DATAPACKET>",
         "document type"},
        {"entity expansion",
         "<!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
         "<DATAPACKET><ROWDATA><ROW Sample_No=\"&b;\"/></ROWDATA></DATAPACKET>",
         "document type"},
    };
    for (const auto& c : cases) {
        try {
            ParseSampleStore(c.xml);
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const SampleStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // Without a DOCTYPE an undeclared entity is not expanded: it stays as it was written.
    const auto rows =
        ParseSampleStore("<DATAPACKET><ROWDATA><ROW Sample_No=\"&x;\"/></ROWDATA></DATAPACKET>");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Sample_No, "&x;");
}

TEST(SampleStore, TableSavesAndLoadsFiles) {
    TempFolder folder;
    SampleTable t;
    t.AppendRow();
    t.SetFieldText(SampleField::Sample_No, "open edit");  // committed by the save
    t.SaveToFile(folder / "QUORVEL.XML");
    SampleTable back;
    back.LoadFromFile(folder / "QUORVEL.XML");
    ASSERT_EQ(back.RowCount(), 1u);
    EXPECT_EQ(back.Records()[0].Sample_No, "open edit");

    // A failed load leaves the table as it was.
    EXPECT_THROW(back.LoadFromFile(folder / "missing.XML"), SampleStoreError);
    EXPECT_EQ(back.RowCount(), 1u);
    EXPECT_THROW(back.SaveToFile(folder / "no folder" / "QUORVEL.XML"), SampleStoreError);
}

}  // namespace
}  // namespace vandrel::test
