// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "sheets/workbook.h"
#include "support/zip_builder.h"

// The worksheet XML is read as a stream while the zip inflates it. These are the places where a
// stream reader goes wrong and a reader of the whole document does not: text and elements cut
// across the inflated chunks, an element's text split by markup, parts in an unusual order, and
// indices that only the shared strings may answer.
namespace vandrel::test {
namespace {

Bytes XlsxOfSheets(const std::vector<std::string>& sheets, const std::string& strings = "") {
    std::string workbook = "<workbook xmlns:r=\"r\"><sheets>";
    std::string rels = "<Relationships>";
    std::vector<std::pair<std::string, std::string>> parts;
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        workbook += "<sheet name=\"S" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"x/worksheet\" Target=\"sheet" + n +
                ".xml\"/>";
        parts.emplace_back("xl/sheet" + n + ".xml", sheets[i]);
    }
    if (!strings.empty()) {
        rels += "<Relationship Id=\"rS\" Type=\"x/sharedStrings\" Target=\"strings.xml\"/>";
        parts.emplace_back("xl/strings.xml", strings);
    }
    parts.emplace_back("xl/workbook.xml", workbook + "</sheets></workbook>");
    parts.emplace_back("xl/_rels/workbook.xml.rels", rels + "</Relationships>");
    return ZipOf(parts);
}

Workbook Open(const std::string& sheet, const std::string& strings = "") {
    const Bytes bytes = XlsxOfSheets({sheet}, strings);
    return Workbook::FromBytes(bytes.data(), bytes.size());
}

std::string OpenError(const std::vector<std::string>& sheets, const std::string& strings = "") {
    const Bytes bytes = XlsxOfSheets(sheets, strings);
    try {
        Workbook::FromBytes(bytes.data(), bytes.size());
    } catch (const WorkbookError& error) {
        return error.what();
    }
    return "(opened)";
}

std::string Sheet(const std::string& rows, const std::string& before = "") {
    return "<worksheet>" + before + "<sheetData>" + rows + "</sheetData></worksheet>";
}

// Several hundred kilobytes of XML inflate in many chunks, so cells, attribute values and long
// texts cross chunk boundaries at every possible offset.
TEST(XlsxSheetStream, CellsCutAcrossInflatedChunksReadWhole) {
    constexpr int kRows = 6000;
    std::string rows;
    for (int r = 1; r <= kRows; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>sample " + n +
                std::string(static_cast<std::size_t>(r % 97), 'x') + "</t></is></c><c r=\"B" + n +
                "\"><v>" + n + ".25</v></c><c r=\"C" + n + "\" t=\"s\"><v>" +
                std::to_string(r % 2) + "</v></c></row>";
    }
    const Workbook book = Open(
        Sheet(rows), "<sst><si><t>even</t></si><si><r><t>o</t></r><r><t>dd</t></r></si></sst>");
    ASSERT_EQ(book.RowCount(), kRows);
    ASSERT_EQ(book.ColumnCount(), 3);
    for (int r = 1; r <= kRows; ++r) {
        ASSERT_EQ(book.Value(r, 1).text, "sample " + std::to_string(r) +
                                             std::string(static_cast<std::size_t>(r % 97), 'x'))
            << r;
        ASSERT_EQ(book.Value(r, 2).number, r + 0.25) << r;
        ASSERT_EQ(book.Value(r, 3).text, r % 2 == 0 ? "even" : "odd") << r;
    }
}

// A start tag longer than many chunks is held back until it is whole; what follows it reads on.
TEST(XlsxSheetStream, AStartTagLongerThanManyChunksReadsWhole) {
    std::string rows;
    for (int r = 1; r <= 300; ++r) {
        const std::string n = std::to_string(r);
        const std::string note =
            r % 100 == 50 ? " note=\"" + std::string(700000, static_cast<char>('a' + r % 26)) + "\""
                          : "";
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"" + note + "><v>" + n + "</v></c></row>";
    }
    const Workbook book = Open(Sheet(rows));
    ASSERT_EQ(book.RowCount(), 300);
    for (int r = 1; r <= 300; ++r) {
        ASSERT_EQ(book.Value(r, 1).number, r) << r;
    }
}

// Each open element costs the parser memory: nesting far beyond any sheet's is refused.
TEST(XlsxSheetStream, NestingBeyondAnySheetsIsRefused) {
    const auto deep = [](int depth) {
        std::string open;
        std::string close;
        for (int i = 0; i < depth; ++i) {
            open += "<e>";
            close += "</e>";
        }
        return Sheet("<row r=\"1\"><c><v>1</v></c></row>" + open + close);
    };
    EXPECT_EQ(Open(deep(900)).Value(1, 1).number, 1);
    EXPECT_EQ(OpenError({deep(200000)}),
              "The workbook is damaged: the part \"xl/sheet1.xml\" nests its elements too deeply.");
}

// An element's text is its first run of text or CDATA section; blanks alone are no text.
TEST(XlsxSheetStream, AnElementsTextIsItsFirstRunOfText) {
    struct Case {
        const char* cell;
        CellKind kind;
        const char* text;
        double number;
    };
    const std::vector<Case> cases{
        {"<c><v>12<!-- note -->34</v></c>", CellKind::Number, "", 12},
        {"<c><v>  <x>7</x>56</v></c>", CellKind::Number, "", 56},
        {"<c><v><![CDATA[8.5]]>9</v></c>", CellKind::Number, "", 8.5},
        {"<c><v>1&#46;5</v></c>", CellKind::Number, "", 1.5},
        {"<c t=\"str\"><v>a<?pi x?>b</v></c>", CellKind::Text, "a", 0},
        {"<c t=\"inlineStr\"><is><t>Pb</t><x><t>no</t></x><r><t>20</t><t>no</t></r>"
         "<rPh><t>no</t></rPh><t>6</t></is></c>",
         CellKind::Text, "Pb206", 0},
        {"<c><v>3</v><v>4</v></c>", CellKind::Number, "", 3},
        {"<c t=\"inlineStr\"><is><t>first</t></is><is><t>second</t></is></c>", CellKind::Text,
         "first", 0},
    };
    for (const Case& c : cases) {
        const Workbook book = Open(Sheet(std::string("<row r=\"1\">") + c.cell + "</row>"));
        const CellValue value = book.Value(1, 1);
        EXPECT_EQ(value.kind, c.kind) << c.cell;
        EXPECT_EQ(value.text, c.text) << c.cell;
        EXPECT_EQ(value.number, c.number) << c.cell;
    }
    // Blanks alone leave the value empty: the cell only carries a format.
    EXPECT_EQ(Open(Sheet("<row r=\"1\"><c><v>   </v></c></row>")).RowCount(), 0);
}

// The parts of a worksheet may come in any order; each keeps its meaning, and only the first
// of each kind counts.
TEST(XlsxSheetStream, SheetFormatAfterTheColumnsStillGivesTheirDefaultWidth) {
    const Workbook book = Open(
        "<worksheet><cols><col min=\"1\" max=\"2\"/><col min=\"3\" max=\"3\" width=\"4\"/></cols>"
        "<sheetData><row r=\"1\"><c><v>1</v></c></row></sheetData>"
        "<sheetFormatPr defaultColWidth=\"20\" defaultRowHeight=\"30\"/>"
        "<sheetFormatPr defaultColWidth=\"99\"/><cols><col min=\"1\" max=\"3\" "
        "width=\"50\"/></cols>"
        "<sheetData><row r=\"5\"><c><v>5</v></c></row></sheetData></worksheet>");
    EXPECT_EQ(book.ColumnWidth(1), 20);
    EXPECT_EQ(book.ColumnWidth(2), 20);
    EXPECT_EQ(book.ColumnWidth(3), 4);
    EXPECT_EQ(book.ColumnWidth(4), 20);
    EXPECT_EQ(book.RowHeight(1), 30);
    EXPECT_EQ(book.RowCount(), 1);
}

// A shared string index is answered by the shared strings alone, never by texts that earlier
// sheets added.
TEST(XlsxSheetStream, SharedStringIndicesStopAtTheSharedStrings) {
    const std::string inlineText = Sheet(
        "<row r=\"1\"><c t=\"inlineStr\"><is><t>a</t></is></c>"
        "<c t=\"inlineStr\"><is><t>b</t></is></c></row>");
    const std::string strings = "<sst><si><t>s0</t></si></sst>";
    EXPECT_EQ(OpenError({inlineText, Sheet("<row r=\"1\"><c t=\"s\"><v>1</v></c></row>")}, strings),
              "The workbook is damaged: a cell refers to a shared text that does not exist.");
    const Bytes good =
        XlsxOfSheets({inlineText, Sheet("<row r=\"1\"><c t=\"s\"><v>0</v></c></row>")}, strings);
    Workbook book = Workbook::FromBytes(good.data(), good.size());
    book.SetActiveSheet(2);
    EXPECT_EQ(book.Value(1, 1).text, "s0");
    book.SetActiveSheet(1);
    EXPECT_EQ(book.Value(1, 2).text, "b");
}

// Faults are named as a reader of the whole part names them: XML that is not well-formed
// first, whatever content fault comes before it in the part.
TEST(XlsxSheetStream, NotWellFormedIsNamedBeforeAnEarlierContentFault) {
    const std::string notWellFormed =
        "The workbook is damaged: the part \"xl/sheet1.xml\" is not well-formed XML.";
    struct Case {
        std::string sheet;
        std::string message;
    };
    const std::vector<Case> cases{
        {"<worksheet><sheetData><row r=\"1\"><c r=\"B2\"><v>1</v></c></row></sheetData>"
         "</wrong>",
         notWellFormed},
        {Sheet("<row r=\"1\"><c r=\"B2\"><v>1</v></c></row>"),
         "The workbook is damaged: a cell reference is not valid."},
        {Sheet("<row r=\"1\"><c><v>x</v></c></row><row><c"), notWellFormed},
        {"<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e \"1\">]>" +
             Sheet("<row r=\"1\"><c><v>&e;</v></c></row>"),
         notWellFormed},
        {"", notWellFormed},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OpenError({c.sheet}), c.message) << c.sheet;
    }
}

// A byte order mark, a Latin-1 declaration and UTF-16 are read as the XML rules say.
TEST(XlsxSheetStream, EncodingsOfThePart) {
    const std::string rows = "<row r=\"1\"><c t=\"inlineStr\"><is><t>\xB5g</t></is></c></row>";
    EXPECT_EQ(
        Open("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + Sheet(rows)).Value(1, 1).text,
        "\xC2\xB5g");
    EXPECT_EQ(Open("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>" +
                   Sheet("<row r=\"1\"><c t=\"inlineStr\"><is><t>\xC2\xB5g</t></is></c></row>"))
                  .Value(1, 1)
                  .text,
              "\xC2\xB5g");
    // UTF-16 little-endian with its mark: every character followed by a zero byte.
    const std::string ascii = Sheet("<row r=\"1\"><c><v>2.5</v></c></row>");
    std::string utf16 = "\xFF\xFE";
    for (const char c : ascii) {
        utf16 += c;
        utf16 += '\0';
    }
    EXPECT_EQ(Open(utf16).Value(1, 1).number, 2.5);
}

}  // namespace
}  // namespace vandrel::test
