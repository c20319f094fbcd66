// SPDX-License-Identifier: GPL-3.0-or-later
#include "samples/sample_store.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>

#include "samples/sample_table.h"
#include "support/fixture_folder.h"
#include "support/temp_folder.h"

namespace vandrel::test {
namespace {

// Checks that sample records survive the trip into store XML and back, and that the reader either
// gives the expected rows or refuses with a telling message. SampleStoreXml turns rows into text,
// and ParseSampleStore turns text into rows or throws SampleStoreError. Read wraps the parser so
// that rows and refusal messages compare as one value, StoreWith builds a document in two
// spellings, and StoredRatio joins them for a single number. The last test goes through
// SampleTable and real files instead. kEmptyStore is both the exact text expected for no rows and
// the source of the truncated document.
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

// The whole text is compared, so a change to the order, type or width of a field fails here.
// StoreWith and the edit-history checks further down also cut into this text, at the declaration,
// at `<PARAMS/>` and at `<ROWDATA/>`.
TEST(SampleStore, EmptyTableWritesTheFullFieldList) {
    EXPECT_EQ(SampleStoreXml({}), kEmptyStore);
    EXPECT_TRUE(ParseSampleStore(kEmptyStore).empty());
}

TEST(SampleStore, OneAttributePerFieldThatHoldsAValue) {
    SampleRecord r;
    // Holds the characters that would end or corrupt an attribute value if written raw: ampersand,
    // less-than and double quote.
    r.Sample_No = "A&B <\"1\">";
    r.Show = "y";
    r.Pb206Pb204 = 18.1717;
    r.Pb207Pb206 = -0.0;
    // The second record has nothing set. It must still be written, as a bare ROW, or the number of
    // rows would change on the way back.
    const std::string xml = SampleStoreXml({r, SampleRecord{}});
    // The fragment runs from the opening to the closing ROWDATA tag, so it also proves that unset
    // ratios such as U238Pb204 get no attribute at all.
    EXPECT_NE(xml.find("<ROWDATA><ROW Sample_No=\"A&amp;B &lt;&quot;1&quot;&gt;\" Show=\"y\" "
                       "Pb206Pb204=\"18.1717\" Pb207Pb206=\"-0\"/><ROW/></ROWDATA>"),
              std::string::npos)
        << xml;
    const auto back = ParseSampleStore(xml);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], r);
    // Comparing doubles treats -0.0 and 0.0 as equal, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(*back[0].Pb207Pb206));
    EXPECT_FALSE(back[0].U238Pb204.has_value());  // empty stays empty, not 0
    EXPECT_EQ(back[1], SampleRecord{});
}

TEST(SampleStore, ValuesRoundTripExactly) {
    // The fixed seed gives the same rows on each run, so that a failure can be repeated.
    std::mt19937_64 random(7);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::vector<SampleRecord> rows;
    for (int i = 0; i < 2000; ++i) {
        SampleRecord r;
        // Two names in three carry a tab, a two-byte UTF-8 character and a line feed. An XML
        // reader turns a raw tab or line feed in an attribute into a blank, so they come back only
        // if written as character references. The longest name has 8 characters, well below the
        // width of 15 at which it would be cut.
        r.Sample_No = "S" + std::to_string(i) + (i % 3 ? "\t\xC3\xA9\n" : "");
        r.Show = i % 2 ? "Y" : "";
        for (const SampleFieldDefinition& d : SampleFields()) {
            // Text fields were set above. The sum shifts the gaps from row to row, so that
            // different ratios are left empty: in row 1 the fields numbered 3 and 7, in row 2
            // those numbered 2 and 6.
            if (d.isText || (i + static_cast<int>(d.field)) % 4 == 0) {
                continue;
            }
            double value;
            do {
                // Random bit patterns reach all magnitudes, subnormal numbers included. Infinities
                // and NaNs are drawn again, because the reader refuses them and a NaN would not
                // even equal itself.
                value = std::bit_cast<double>(bits(random));
            } while (!std::isfinite(value));
            RatioOf(r, d.field) = value;
        }
        rows.push_back(r);
    }
    // Fixed values at the edges, which random bits would hardly hit: the smallest subnormal, the
    // largest double, and a sum that takes 17 significant digits to write exactly
    // (0.30000000000000004).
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
    // Comparing the vectors fixes the order as well as the set of names: the changed A-1 and B-2
    // are expected after C-3 and D-4, not sorted back to the front.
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
    // The byte order mark, the line breaks between elements and a METADATA without a field list
    // must not stop the reading.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].Pb206Pb204, 18.5);
    // The attribute holds 17 letters, A to Q. The reader cuts it to the field's 15 characters, so
    // it ends in O.
    EXPECT_EQ(rows[0].Sample_No, "ABCDEFGHIJKLMNO");
    // An attribute that is present but empty means no value, just like a missing one.
    EXPECT_FALSE(rows[0].U238Pb204.has_value());
}

TEST(SampleStore, RefusesDamagedOrHostileDocuments) {
    // Each document must be refused for its own reason, not merely refused. The truncated one is
    // cut after 200 bytes, inside the field list, so its elements stay open. Rows are counted from
    // 1 in messages: the bare ROW is row 1, so "4,1" is reported for row 2. Both entity cases
    // expect the complaint about the document type itself, whatever the entities hold.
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
            // Must throw. An exception of another type is not caught below and fails the test as
            // well.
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

// A store holding the given rows: as the program writes it, or (same bytes but for the quotes
// of the XML declaration, so that every offset stays) in a form written elsewhere.
std::string StoreWith(const std::string& rows, bool writtenHere) {
    std::string xml = SampleStoreXml({});
    // 10 is the length of `<ROWDATA/>`. The rows go in as they are, without escaping, so that
    // callers can pass damaged markup. If the writer stopped producing this element, find would
    // give npos and replace would throw.
    xml.replace(xml.find("<ROWDATA/>"), 10, "<ROWDATA>" + rows + "</ROWDATA>");
    if (!writtenHere) {
        const std::string declaration = "version=\"1.0\" standalone=\"yes\"";
        xml.replace(xml.find(declaration), declaration.size(), "version='1.0' standalone='yes'");
    }
    return xml;
}

// What reading a store gives: its rows, or the message it is refused with.
struct Outcome {
    std::vector<SampleRecord> rows;
    // Empty when the rows were read. After a refusal it holds the message and the rows are empty.
    std::string error;
    // Compares rows and message together, so two readings agree only if both give the same rows or
    // both fail with the same words.
    bool operator==(const Outcome&) const = default;
};

// Only SampleStoreError counts as a refusal. Another exception passes through and fails the test
// that called.
Outcome Read(const std::string& xml) {
    try {
        return {ParseSampleStore(xml), {}};
    } catch (const SampleStoreError& e) {
        return {{}, e.what()};
    }
}

// The value a store's ratio text reads as, or none when the store is refused for it; the
// store's own form and a form written elsewhere must agree.
std::optional<double> StoredRatio(const std::string& text) {
    // The text is not escaped, so a caller must not pass a quote, an ampersand or a less-than
    // sign.
    const std::string row = "<ROW Pb206Pb204=\"" + text + "\"/>";
    const Outcome here = Read(StoreWith(row, true));
    const Outcome elsewhere = Read(StoreWith(row, false));
    EXPECT_EQ(here, elsewhere) << text;
    // A refusal becomes "none". The message is not lost to the test, since the two forms were
    // compared with it above.
    if (!here.error.empty()) {
        return std::nullopt;
    }
    return here.rows.at(0).Pb206Pb204;
}

TEST(SampleStore, ReadsEveryRatioTextAsTheGeneralRuleReadsIt) {
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    // On the halfway cases: 9007199254740993 lies midway between the doubles ending in 992 and 994
    // and goes to 992, whose significand is even; the one ending in 995 lies between 994 and 996
    // and goes to 996. The long 1.000...125 is midway between 1 and the next double and falls to
    // 1, while raising its last digit to 6 tips it upward. 1e309 exceeds the largest double and is
    // refused rather than read as infinity.
    const struct {
        const char* text;
        std::optional<double> value;  // none: the store is refused
    } cases[] = {
        // What the store's writer produces: shortest exact forms.
        {"18.1717", 18.1717},
        {"0.30000000000000004", 0.1 + 0.2},
        {"1.7976931348623157e+308", kMax},
        {"5e-324", kTiny},
        {"-0", -0.0},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        // Halfway between two doubles: to the even one.
        {"9007199254740993", 9007199254740992.0},
        {"9007199254740995", 9007199254740996.0},
        {"1.00000000000000011102230246251565404236316680908203125", 1.0},
        {"1.00000000000000011102230246251565404236316680908203126", 1.0000000000000002},
        // Many digits, other exponent forms, blanks, a plus sign.
        {"3.14159265358979323846264338327950288419716939937510582097494459", 3.141592653589793},
        {"4.9406564584124654e-324", kTiny},
        {"1E5", 1e5},
        {"1e+05", 1e5},
        {"-2.5E-3", -2.5e-3},
        {"1.e2", 100.0},
        {".5", 0.5},
        {"-.5", -0.5},
        {" \t7.25 ", 7.25},
        {"+1.5", 1.5},
        {"0e0", 0.0},
        // Not a ratio.
        {"inf", std::nullopt},
        {"-infinity", std::nullopt},
        {"nan", std::nullopt},
        {"1e309", std::nullopt},
        {"1e", std::nullopt},
        {"1e+", std::nullopt},
        {"0x1p3", std::nullopt},
        {"1,5", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"1 2", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<double> read = StoredRatio(c.text);
        EXPECT_EQ(read.has_value(), c.value.has_value()) << c.text;
        if (read && c.value) {
            // Compares bits, not values, so that -0 read as 0 fails.
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*c.value))
                << c.text;
        }
        // The store and a typed ratio agree on every text.
        const std::optional<double> typed = ParseRatioText(c.text, '.');
        EXPECT_EQ(read.has_value(), typed.has_value()) << c.text;
        if (read && typed) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*typed))
                << c.text;
        }
    }
    // Below the smallest double: whatever the general rule makes of it, the store makes too.
    for (const char* text : {"1e-400", "-1e-400", "2e-324", "3e-324"}) {
        // No expected value is written down here, only agreement. Half the smallest double is
        // about 2.47e-324, so 2e-324 and 3e-324 lie on either side of the point where rounding
        // turns from zero to that double.
        const std::optional<double> read = StoredRatio(text);
        const std::optional<double> typed = ParseRatioText(text, '.');
        ASSERT_EQ(read.has_value(), typed.has_value()) << text;
        if (read) {
            EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(*typed))
                << text;
        }
    }
}

TEST(SampleStore, RowsInTheProgramsOwnFormReadAsInAnyOtherForm) {
    // The store's own form is read by a quicker way; each of these must come out of it exactly
    // as out of the general reader: the same rows, or the same message.
    const struct {
        const char* what;
        std::string rows;
    } cases[] = {
        {"plain", "<ROW Sample_No=\"A-1\" Show=\"Y\" U238Pb204=\"9.5\"/><ROW/>"},
        {"references",
         "<ROW Sample_No=\"a&amp;b&lt;&gt;&quot;&apos;&#9;&#10;&#13;\" Pb207Pb206=\"-0\"/>"},
        {"single quotes and blanks",
         "\n <ROW\tSample_No = 'it\"s'\r\n Show='y' />\n<ROW Sample_No=\"x'y\"/>\n"},
        {"not UTF-8", "<ROW Sample_No=\"\xFF\xFE\xC3\"/>"},
        {"row states",
         "<ROW Sample_No=\"A\" RowState=\"4\"/><ROW Sample_No=\"B\" RowState=\" 1 \"/>"
         "<ROW RowState=\"2\" Pb206Pb204=\"x\"/><ROW RowState=\"8\" RowState=\"2\" Show=\"Y\"/>"},
        {"damaged row state", "<ROW/><ROW RowState=\"x\" U238Pb204=\"y\"/>"},
        {"repeated and unknown fields",
         "<ROW Show=\"N\" Show=\"Y\" Sample=\"Z\" Pb208Pb2060=\"1\" Pb208Pb206=\"2\"/>"},
        {"not a number", "<ROW/><ROW Th232U238=\"4,1\"/><ROW/>"},
        {"not a number, then a fault", "<ROW/><ROW Th232U238=\"4,1\"/><ROW U238Pb204=\"1\">"},
        {"not a number, then a comment", "<ROW Th232U238=\"4,1\"/><!-- x --><ROW/>"},
        {"raw tab and line break", "<ROW Sample_No=\"a\tb\nc\r\nd\"/>"},
        {"other references", "<ROW Sample_No=\"&#65;&#x42;&x;\" U238Pb204=\"&#49;\"/>"},
        {"no blank between attributes", "<ROW Show=\"Y\"Sample_No=\"A\"/>"},
        {"open and close tags", "<ROW Sample_No=\"A\"></ROW><ROW Sample_No=\"B\"> </ROW>"},
        {"another element", "<ROW/><ROWS/><X Sample_No=\"A\"/><ROW Sample_No=\"B\"/>"},
        {"text between rows", "<ROW/>text<ROW/>"},
        {"unclosed", "<ROW Sample_No=\"A"},
        {"name with a colon", "<ROW x:Show=\"Y\" Sample_No=\"A\"/>"},
        {"control character", "<ROW Sample_No=\"a\x01b\"/>"},
        {"a lone less-than", "<ROW Sample_No=\"a<b\"/>"},
        // Names next to the one a row in table order holds next.
        {"the expected name spaced or longer",
         "<ROW Sample_No='A' Show= \"Y\" U238Pb204 =\"1\" Th232U2380=\"5\" Th232U238=\"2\"/>"
         "<ROW Sample_No=\"B\" Pb208Pb206=\"3\" Sample_No=\"C\" Show=\"N\"/>"},
    };
    // Only agreement between the two forms is asked for, so damaged rows can be listed without
    // stating their message.
    for (const auto& c : cases) {
        EXPECT_EQ(Read(StoreWith(c.rows, true)), Read(StoreWith(c.rows, false))) << c.what;
    }
    // A few of them spelled out.
    const Outcome plain = Read(StoreWith(cases[0].rows, true));
    // The checks from here on pick cases by position (0, 1, 4, 7 and 8). A new case must go behind
    // those, or the indexes must move with it.
    ASSERT_EQ(plain.rows.size(), 2u);
    EXPECT_EQ(plain.rows[0].U238Pb204, 9.5);
    EXPECT_EQ(Read(StoreWith(cases[1].rows, true)).rows.at(0).Sample_No, "a&b<>\"'\t\n\r");
    // States 4 and 8 keep their rows; 1 and 2 leave theirs out, and the first RowState counts.
    const Outcome states = Read(StoreWith(cases[4].rows, true));
    // Of four rows, B (state 1, with blanks around it) and the third (state 2) are left out. The
    // third holds "x" as a ratio, yet this is no error, because the row does not count. The fourth
    // has state 8 before state 2 and stays.
    ASSERT_EQ(states.rows.size(), 2u);
    EXPECT_EQ(states.rows[0].Sample_No, "A");
    EXPECT_EQ(states.rows[1].Show, "Y");
    EXPECT_NE(Read(StoreWith(cases[7].rows, true)).error.find("Row 2 holds \"4,1\""),
              std::string::npos);
    // Row 2 holds a bad number and row 3 is never closed. The fault in the markup wins although it
    // comes later, so a quick reader must not report the number before it knows that the rest is
    // well-formed.
    EXPECT_NE(Read(StoreWith(cases[8].rows, true)).error.find("not well-formed"),
              std::string::npos);

    // Text that only looks like the rows' element, and an edit history naming rows.
    std::string decoy = StoreWith("<ROW Sample_No=\"A\"/><ROW Sample_No=\"B\"/>", true);
    // Puts the text of a ROWDATA element with one row into an attribute ahead of the real one. A
    // plain search for the tag would stop there and find one row instead of two. 9 is the length
    // of `<PARAMS/>`.
    decoy.replace(decoy.find("<PARAMS/>"), 9, "<PARAMS X=\"<ROWDATA><ROW/></ROWDATA>\"/>");
    std::string logged = StoreWith("<ROW Sample_No=\"A\"/><ROW Sample_No=\"B\"/><ROW/>", true);
    logged.replace(logged.find("<PARAMS/>"), 9, "<PARAMS CHANGE_LOG=\"3 1 8 9 0 4\"/>");
    std::string badLog = StoreWith("<ROW Sample_No=\"A\"/><ROW Sample_No=\"B\">", true);
    // Two faults at once: a log of two numbers, and a second ROW that is never closed. The message
    // about the markup is the one expected.
    badLog.replace(badLog.find("<PARAMS/>"), 9, "<PARAMS CHANGE_LOG=\"3 1\"/>");
    for (const std::string& xml : {decoy, logged, badLog}) {
        std::string elsewhere = xml;
        // Changes only the quotes around the first "1.0", which is in the declaration. The length
        // stays 5, so all later offsets are the same in both forms.
        elsewhere.replace(elsewhere.find("\"1.0\""), 5, "'1.0'");
        EXPECT_EQ(Read(xml), Read(elsewhere)) << xml;
    }
    EXPECT_EQ(Read(decoy).rows.size(), 2u);
    // Of the three rows the log leaves out the first, A. B moves to the front and the empty third
    // row stays.
    ASSERT_EQ(Read(logged).rows.size(), 2u);
    EXPECT_EQ(Read(logged).rows[0].Sample_No, "B");
    EXPECT_NE(Read(badLog).error.find("not well-formed"), std::string::npos);
}

TEST(SampleStore, FieldsInAnyOrderAndRepeatedOnesAreReadAsBefore) {
    // Rows that change the order of their fields from one to the next, repeat a field (the
    // first counts) and carry names that only start like a field's.
    const auto rows = ParseSampleStore(
        "<DATAPACKET><ROWDATA>"
        "<ROW Sample_No=\"A\" Show=\"Y\" U238Pb204=\"1\" Th232U238=\"2\"/>"
        "<ROW Th232U238=\"3\" Sample_No=\"B\" Sample_No=\"C\" U238Pb204=\"4\"/>"
        "<ROW Show_=\"N\" Sample=\"D\" Pb208Pb2060=\"5\" Pb208Pb206=\"6\" Pb208Pb206=\"7\"/>"
        "<ROW Pb207Pb206=\"8\" Pb207Pb204=\"9\" Pb206Pb204=\"10\" Pb208Pb204=\"11\"/>"
        "</ROWDATA></DATAPACKET>");
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Sample_No, "A");
    EXPECT_EQ(rows[0].Show, "Y");
    EXPECT_EQ(rows[0].Th232U238, 2.0);
    EXPECT_EQ(rows[1].Sample_No, "B");
    EXPECT_EQ(rows[1].Th232U238, 3.0);
    EXPECT_EQ(rows[1].U238Pb204, 4.0);
    // Sample and Show_ resemble field names without matching them in full, so both text fields of
    // this row stay empty.
    EXPECT_EQ(rows[2].Sample_No, "");
    EXPECT_EQ(rows[2].Show, "");
    // Pb208Pb2060 must not be taken for this field, and of the two real ones the first, 6, counts.
    EXPECT_EQ(rows[2].Pb208Pb206, 6.0);
    EXPECT_EQ(rows[3].Pb207Pb206, 8.0);
    EXPECT_EQ(rows[3].Pb207Pb204, 9.0);
    EXPECT_EQ(rows[3].Pb206Pb204, 10.0);
    EXPECT_EQ(rows[3].Pb208Pb204, 11.0);
}

TEST(SampleStore, TableSavesAndLoadsFiles) {
    TempFolder folder;
    SampleTable t;
    t.AppendRow();
    t.SetFieldText(SampleField::Sample_No, "open edit");  // committed by the save
    t.SaveToFile(folder / "QUORVEL.XML");
    // A fresh table, so that what it holds can only have come from the file.
    SampleTable back;
    back.LoadFromFile(folder / "QUORVEL.XML");
    ASSERT_EQ(back.RowCount(), 1u);
    EXPECT_EQ(back.Records()[0].Sample_No, "open edit");

    // A failed load leaves the table as it was.
    EXPECT_THROW(back.LoadFromFile(folder / "missing.XML"), SampleStoreError);
    EXPECT_EQ(back.RowCount(), 1u);
    // Saving does not create missing folders: it throws instead.
    EXPECT_THROW(back.SaveToFile(folder / "no folder" / "QUORVEL.XML"), SampleStoreError);
}

}  // namespace
}  // namespace vandrel::test
