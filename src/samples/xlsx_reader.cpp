/*
 * Turns the bytes of an XLSX package into a WorkbookContent. The reader finds the workbook part,
 * loads the shared texts and the styles, and then walks the sheets in the order the workbook lists
 * them, handing rows and cells to a SheetBuilder. The texts and styles must be loaded first,
 * because cells refer to them by position. Parts are inflated one at a time under size caps, and a
 * structure that cannot be followed ends the whole reading with a WorkbookError.
 */
#include "samples/xlsx_reader.h"

#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "samples/number_format.h"
#include "samples/workbook_error.h"
#include "samples/workbook_text.h"

// An XLSX workbook is a zip archive of XML parts tied together by relationship parts: the
// package's relationships name the workbook part, whose own relationships name the sheets, the
// shared strings and the styles. Writers differ in part names and namespace prefixes, so parts
// are found through the relationships and elements by their local names.
namespace vandrel {

namespace {

// 2^20 rows and 2^14 columns, the last column being XFD. References and row numbers beyond them
// are refused, while column spans are clipped to them.
constexpr int kLastRow = 1048576;
constexpr int kLastColumn = 16384;
// No honest sheet of samples comes near these; a zip bomb is stopped at them.
constexpr std::size_t kMaxPartSize = 48u * 1024u * 1024u;
// Counts the bytes of all parts read from one archive together, so many parts below the single cap
// cannot add up without end.
constexpr std::size_t kMaxInflatedTotal = 192u * 1024u * 1024u;

// Being noreturn, it can stand at the end of a check without a return after it.
[[noreturn]] void Damaged(const std::string& what) {
    throw WorkbookError("The workbook is damaged: " + what);
}

// Owns the libzip handle, hence no copies. The archive is read straight from the caller's bytes,
// which must outlive this object.
class ZipArchive {
  public:
    ZipArchive(const unsigned char* data, std::size_t size) {
        zip_error_t error;
        zip_error_init(&error);
        // The 0 tells libzip not to free the bytes; it does not copy them either.
        zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
        if (source != nullptr) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (m_zip == nullptr) {
                // An archive that opened owns the source and frees it on closing; after a failed
                // open it is still ours to free.
                zip_source_free(source);
            }
        }
        zip_error_fini(&error);
        if (m_zip == nullptr) {
            Damaged("the zip archive cannot be read.");
        }
        // Part names are matched without regard to case, as the package rules say. One index
        // built here answers each lookup at once; libzip's own search without case walks every
        // entry each time, which an archive of many entries turns into minutes.
        const zip_int64_t entries = zip_get_num_entries(m_zip, 0);
        for (zip_int64_t i = 0; i < entries; ++i) {
            const char* name = zip_get_name(m_zip, static_cast<zip_uint64_t>(i), 0);
            if (name != nullptr) {
                m_index.emplace(Folded(name), static_cast<zip_uint64_t>(i));
            }
        }
    }
    // The archive was only read, so it is closed without writing anything back.
    ~ZipArchive() { zip_discard(m_zip); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& name) const { return m_index.count(Folded(name)) != 0; }

    // The inflated part; reading stops at the size cap whatever the archive claims.
    std::string Read(const std::string& name) {
        const auto found = m_index.find(Folded(name));
        zip_file_t* file =
            found == m_index.end() ? nullptr : zip_fopen_index(m_zip, found->second, 0);
        if (file == nullptr) {
            Damaged("the part \"" + name + "\" is missing.");
        }
        std::string bytes;
        char chunk[65536];
        while (true) {
            const zip_int64_t got = zip_fread(file, chunk, sizeof chunk);
            if (got < 0) {
                // The part has no guard object, so each way out of the loop has to close it by
                // hand, before the throw.
                zip_fclose(file);
                Damaged("the part \"" + name + "\" cannot be unpacked.");
            }
            if (got == 0) {
                break;
            }
            bytes.append(chunk, static_cast<std::size_t>(got));
            // Counted as it is inflated and checked after each chunk, so a part passes a cap by at
            // most one chunk of 64 KB before it is refused.
            m_total += static_cast<std::size_t>(got);
            if (bytes.size() > kMaxPartSize || m_total > kMaxInflatedTotal) {
                zip_fclose(file);
                throw WorkbookError("The workbook unpacks to more data than can be read.");
            }
        }
        zip_fclose(file);
        return bytes;
    }

  private:
    // Folds only the letters A to Z; other bytes, such as those of UTF-8 names, must match
    // exactly.
    static std::string Folded(std::string_view name) {
        std::string folded(name);
        for (char& c : folded) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        return folded;
    }

    zip_t* m_zip = nullptr;
    std::size_t m_total = 0;
    std::unordered_map<std::string, zip_uint64_t> m_index;  // folded name to the first entry
};

// "x:row" and "row" both give "row". The view points into the given name, so it lives no longer
// than that.
std::string_view LocalName(const char* name) {
    std::string_view full(name);
    const std::size_t colon = full.find(':');
    return colon == std::string_view::npos ? full : full.substr(colon + 1);
}

// The first child element of that local name, or a null node. In pugixml a null node has no
// children and empty attributes, so calls can be nested without a check at each level.
pugi::xml_node Child(pugi::xml_node node, std::string_view local) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_element && LocalName(child.name()) == local) {
            return child;
        }
    }
    return {};
}

// The relationship id attribute: "r:id" with whatever prefix the writer bound.
const char* RelationshipId(pugi::xml_node node) {
    for (pugi::xml_attribute attribute : node.attributes()) {
        std::string_view name(attribute.name());
        // The size test asks for a prefix: "r:id" passes, a plain "id" or ":id" does not.
        if (name.size() > 3 && name.substr(name.size() - 3) == ":id") {
            return attribute.value();
        }
    }
    return "";
}

// Parses in place: the document's names and values point into buffer. The caller owns the buffer
// and must declare it before the document, and leave it unchanged as long as any node is in use.
pugi::xml_document ParsePart(ZipArchive& zip, const std::string& name, std::string& buffer) {
    buffer = zip.Read(name);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(buffer.data(), buffer.size(), pugi::parse_default);
    if (!parsed) {
        Damaged("the part \"" + name + "\" is not well-formed XML.");
    }
    return document;
}

// Joins a relationship target to the folder of the part that names it.
std::string ResolveTarget(const std::string& sourcePart, std::string_view target) {
    // From "xl/workbook.xml", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml".
    // A target with a leading slash, such as "/xl/styles.xml", counts from the root of the package
    // instead.
    std::string path;
    if (!target.empty() && target.front() == '/') {
        path = std::string(target.substr(1));
    } else {
        const std::size_t slash = sourcePart.rfind('/');
        path = (slash == std::string::npos ? std::string() : sourcePart.substr(0, slash + 1)) +
               std::string(target);
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos) {
            end = path.size();
        }
        const std::string segment = path.substr(start, end - start);
        // Each ".." takes back one folder: "xl/../docs/a.xml" becomes "docs/a.xml". At the root
        // there is nothing to take back and it is ignored. The result has no leading slash, as the
        // entries of the archive are named.
        if (segment == "..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
        } else if (!segment.empty() && segment != ".") {
            parts.push_back(segment);
        }
        start = end + 1;
    }
    std::string joined;
    for (const std::string& segment : parts) {
        joined += joined.empty() ? segment : "/" + segment;
    }
    return joined;
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; the empty name, standing for the package
// itself, gives "_rels/.rels".
std::string RelationshipsPartOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : part.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? part : part.substr(slash + 1);
    return folder + "_rels/" + file + ".rels";
}

struct Relationship {
    std::string type;
    std::string target;  // resolved part name
};

// The relationships of a part by their id. A part without a relationships part simply has none, so
// the map comes back empty; whether that matters is for the caller to decide.
std::map<std::string, Relationship> ReadRelationships(ZipArchive& zip, const std::string& part) {
    std::map<std::string, Relationship> relationships;
    const std::string relsName = RelationshipsPartOf(part);
    if (!zip.Has(relsName)) {
        return relationships;
    }
    std::string buffer;
    const pugi::xml_document rels = ParsePart(zip, relsName, buffer);
    for (pugi::xml_node node : Child(rels, "Relationships").children()) {
        // An external target lies outside the archive, so it must not be resolved to a part name.
        if (LocalName(node.name()) != "Relationship" ||
            std::string_view(node.attribute("TargetMode").value()) == "External") {
            continue;
        }
        relationships[node.attribute("Id").value()] = Relationship{
            node.attribute("Type").value(), ResolveTarget(part, node.attribute("Target").value())};
    }
    return relationships;
}

// Used on relationship types, which are long URIs: only their last segment is compared, so
// differing beginnings do not matter.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// XML cannot carry every character, so the format spells some as "_xHHHH_". The result is
// always UTF-8, whatever bytes the part held.
std::string DecodeEscapes(std::string_view text) {
    if (text.find("_x") == std::string_view::npos) {
        return ValidUtf8(text);
    }
    std::string out;
    std::string units;
    // The decoder writes to its own string, not to out, so that a surrogate pair spelled as two
    // escapes is joined: "_xD83D__xDE00_" gives the one character U+1F600.
    Utf16Decoder decoder(units);
    auto flushUnits = [&] {
        decoder.Flush();
        out += units;
        units.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        unsigned value = 0;
        // All four digits must be hexadecimal, otherwise the underscore is plain text. An escaped
        // underscore protects what follows it: "_x005F_x0041_" gives "_x0041_", because reading
        // goes on after the seven characters of the escape.
        if (i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && text[i + 6] == '_' &&
            std::from_chars(text.data() + i + 2, text.data() + i + 6, value, 16).ptr ==
                text.data() + i + 6) {
            decoder.Add(static_cast<std::uint16_t>(value));
            i += 7;
        } else {
            // The units gathered so far belong before this character, and a surrogate still
            // waiting can no longer find its partner.
            flushUnits();
            out.push_back(text[i]);
            ++i;
        }
    }
    flushUnits();
    return ValidUtf8(out);
}

// The text of a shared or inline string: plain, or the runs of rich text, without the
// phonetic guides that Japanese workbooks add.
std::string StringItemText(pugi::xml_node item) {
    std::string text;
    for (pugi::xml_node child : item.children()) {
        const std::string_view name = LocalName(child.name());
        if (name == "t") {
            text += child.text().get();
        } else if (name == "r") {
            // A run keeps its text in a "t" of its own beside its formatting. A run without one
            // adds nothing, since a null node has empty text.
            text += Child(child, "t").text().get();
        }
    }
    return DecodeEscapes(text);
}

// The whole text must be a number that fits: "", "12a" and an overflow all return false. After
// "12a" the value has already been written, so callers must not use it on failure.
bool ParseInt(std::string_view text, long long& value) {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

bool ParseNumber(std::string_view text, double& value) {
    // from_chars takes neither leading blanks nor a plus sign, so they are removed first.
    while (!text.empty() && (text.front() == ' ' || text.front() == '+')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts spellings such as "inf" and "nan"; the last test refuses them.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() &&
           std::isfinite(value);
}

bool IsTrue(std::string_view text) {
    return text == "1" || text == "true";
}

// "B12" to column 2, row 12. Returns false for anything else.
bool ParseReference(std::string_view reference, int& row, int& column) {
    std::size_t i = 0;
    long long c = 0;
    while (i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z') {
        // Letters count in base 26 without a zero: "AB" is 1 x 26 + 2 = 28. Testing the limit
        // after each letter stops a long run of letters before it can overflow.
        c = c * 26 + (reference[i] - 'A' + 1);
        if (c > kLastColumn) {
            return false;
        }
        ++i;
    }
    long long r = 0;
    // At least one letter is required, and the rest must be the row number alone, so "12", "B" and
    // "$B$12" fail. The outputs are set only on success.
    if (i == 0 || !ParseInt(reference.substr(i), r) || r < 1 || r > kLastRow) {
        return false;
    }
    row = static_cast<int>(r);
    column = static_cast<int>(c);
    return true;
}

// A date stored as ISO 8601 text (cell type "d") as the day number the 1900 system gives it.
bool IsoDateToSerial(std::string_view text, double& serial) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    double second = 0;
    // sscanf needs a terminated string, which a view does not promise.
    const std::string copy(text);
    const int fields = std::sscanf(copy.c_str(), "%d-%d-%dT%d:%d:%lf", &year, &month, &day, &hour,
                                   &minute, &second);
    // Year, month and day are enough; parts of the time that are not given stay 0.
    if (fields < 3 || month < 1 || month > 12 || day < 1 || day > 31 || year < 1900 ||
        year > 9999) {
        return false;
    }
    // The time becomes a fraction of a day: 12:30 is 45000 of 86400 seconds, about 0.5208.
    serial = DaySerialFromDate(year, month, day) + (hour * 3600 + minute * 60 + second) / 86400.0;
    return true;
}

// Reads one workbook once: Read moves the content out at its end, so a reader cannot be used
// again. The members carry what the sheets need from the other parts, the shared texts and the
// format of each style.
class XlsxReader {
  public:
    XlsxReader(const unsigned char* data, std::size_t size, const WorkbookCaps& caps)
        : m_zip(data, size), m_caps(caps) {
        m_content.limits = WorkbookLimits{kLastRow, kLastColumn};
    }

    WorkbookContent Read() {
        // The usual name, kept when the package's relationships name no workbook part.
        std::string workbookPart = "xl/workbook.xml";
        for (const auto& [id, relationship] : ReadRelationships(m_zip, "")) {
            if (EndsWith(relationship.type, "/officeDocument")) {
                workbookPart = relationship.target;
            }
        }
        // Without a workbook part the file is no workbook to us; the entry of an encrypted package
        // only selects the message that helps the user more.
        if (!m_zip.Has(workbookPart)) {
            if (m_zip.Has("EncryptedPackage")) {
                throw WorkbookError("The workbook is protected by a password and cannot be read.");
            }
            throw WorkbookError("The file is not an Excel workbook (XLS or XLSX).");
        }
        const auto relationships = ReadRelationships(m_zip, workbookPart);
        // This pass must finish before any sheet is read. A workbook may lack either part: then
        // every style falls back to format 0, and only a cell that refers to a shared text fails.
        for (const auto& [id, relationship] : relationships) {
            if (EndsWith(relationship.type, "/sharedStrings")) {
                ReadSharedStrings(relationship.target);
            } else if (EndsWith(relationship.type, "/styles")) {
                ReadStyles(relationship.target);
            }
        }

        std::string buffer;
        const pugi::xml_document document = ParsePart(m_zip, workbookPart, buffer);
        const pugi::xml_node workbook = Child(document, "workbook");
        if (!workbook) {
            Damaged("the workbook part has no workbook.");
        }
        // A missing workbookPr reads as an empty attribute and so as false, the 1900 date system.
        m_content.date1904 = IsTrue(Child(workbook, "workbookPr").attribute("date1904").value());
        const pugi::xml_node view = Child(Child(workbook, "bookViews"), "workbookView");
        m_content.activeSheet = view.attribute("activeTab").as_int(0);

        // Made once, outside the loop: the builder of each sheet gets this same budget, not a
        // fresh one.
        CellBudget budget{m_caps.cells, m_caps.textBytes, m_caps.columnSpans};
        for (pugi::xml_node node : Child(workbook, "sheets").children()) {
            if (LocalName(node.name()) != "sheet") {
                continue;
            }
            // The count is given as it would be after the addition, so the check comes before the
            // entry is made.
            CheckCount(m_content.sheets.size() + 1, m_caps.sheets, "sheets");
            SheetContent& sheet = m_content.sheets.emplace_back();
            sheet.name = ValidUtf8(node.attribute("name").value());
            SheetBuilder builder(sheet, budget, m_content.limits);
            auto found = relationships.find(RelationshipId(node));
            if (found == relationships.end() || !m_zip.Has(found->second.target)) {
                Damaged("the sheet \"" + sheet.name + "\" is missing.");
            }
            // Another kind of sheet, such as a chart sheet, keeps its name and place in the list
            // but gets no cells. Leaving it out would shift the sheets after it against the active
            // tab's number.
            if (EndsWith(found->second.type, "/worksheet")) {
                ReadSheet(found->second.target, sheet, builder);
            }
            // Must follow the last cell: it puts rows and cells in order and settles repeated
            // ones.
            builder.Finish();
        }
        return std::move(m_content);
    }

  private:
    void ReadSharedStrings(const std::string& part) {
        std::string buffer;
        const pugi::xml_document document = ParsePart(m_zip, part, buffer);
        // Each "si" adds one entry even when its text is empty, because cells refer to the texts
        // by position.
        for (pugi::xml_node item : Child(document, "sst").children()) {
            if (LocalName(item.name()) == "si") {
                CheckCount(m_strings.size() + 1, m_caps.sharedStrings, "shared texts");
                m_strings.push_back(StringItemText(item));
            }
        }
    }

    // A cell names a style by its position in cellXfs, and the style names a number format by id.
    // This resolves both steps beforehand, so that m_xfFormat leads from the style directly to an
    // index in the content's formats.
    void ReadStyles(const std::string& part) {
        std::string buffer;
        const pugi::xml_document document = ParsePart(m_zip, part, buffer);
        const pugi::xml_node styles = Child(document, "styleSheet");
        std::map<int, std::string> codes;
        for (pugi::xml_node format : Child(styles, "numFmts").children()) {
            codes[format.attribute("numFmtId").as_int(-1)] =
                ValidUtf8(format.attribute("formatCode").value());
        }
        // Many styles share a format id; remembering its index stores each code once per id.
        std::map<int, int> indexOfId;
        for (pugi::xml_node xf : Child(styles, "cellXfs").children()) {
            const int id = xf.attribute("numFmtId").as_int(0);
            auto known = indexOfId.find(id);
            if (known == indexOfId.end()) {
                auto own = codes.find(id);
                // A code that the workbook defines itself goes before the built-in one of the same
                // id.
                std::string code = own != codes.end() ? own->second : BuiltInFormatCode(id);
                int index = 0;
                // An empty code and "General" share index 0, which is also what a cell without a
                // usable style gets.
                if (!code.empty() && code != "General") {
                    index = static_cast<int>(m_content.formats.size());
                    m_content.formats.push_back(std::move(code));
                }
                known = indexOfId.emplace(id, index).first;
            }
            // One entry per style, also for a repeated id, or the positions that cells refer to
            // would shift.
            m_xfFormat.push_back(known->second);
        }
    }

    // A missing style attribute reads as style 0; a number outside the list gives format 0 instead
    // of an error.
    int FormatOfStyle(pugi::xml_node cell) const {
        const int style = cell.attribute("s").as_int(0);
        return style >= 0 && style < static_cast<int>(m_xfFormat.size())
                   ? m_xfFormat[static_cast<std::size_t>(style)]
                   : 0;
    }

    // Reads sizes first, then column spans, then rows. The order matters for the spans, since one
    // without a width of its own takes the sheet's default.
    void ReadSheet(const std::string& part, SheetContent& sheet, SheetBuilder& builder) {
        std::string buffer;
        const pugi::xml_document document = ParsePart(m_zip, part, buffer);
        const pugi::xml_node worksheet = Child(document, "worksheet");

        const pugi::xml_node format = Child(worksheet, "sheetFormatPr");
        double size = 0;
        if (ParseNumber(format.attribute("defaultRowHeight").value(), size) && size >= 0) {
            sheet.defaultRowHeight = size;
        }
        if (ParseNumber(format.attribute("defaultColWidth").value(), size) && size >= 0) {
            // Used only when no explicit default width is given. The bound of 256 keeps the
            // conversion to whole pixels small.
            sheet.defaultColumnWidth = size;
        } else if (ParseNumber(format.attribute("baseColWidth").value(), size) && size >= 0 &&
                   size < 256) {
            // Characters without margins: add 5 pixels of margins and grid line, and round up
            // to a multiple of 8 pixels.
            const int pixels = (static_cast<int>(size) * 7 + 5 + 7) / 8 * 8;
            sheet.defaultColumnWidth = pixels / 7.0;
        }
        for (pugi::xml_node col : Child(worksheet, "cols").children()) {
            ColumnSpan span;
            // The span is clipped to the sheet. A missing "max" reads as 0, which leaves the span
            // empty, and the test below drops it.
            span.first = std::max(1, col.attribute("min").as_int(0));
            span.last = std::min(kLastColumn, col.attribute("max").as_int(0));
            if (!ParseNumber(col.attribute("width").value(), span.width) || span.width < 0) {
                span.width = sheet.defaultColumnWidth;
            }
            span.hidden = IsTrue(col.attribute("hidden").value());
            if (span.first <= span.last) {
                builder.AddColumnSpan(span);
            }
        }

        // Carried from row to row: a row without a readable number of its own follows the one
        // before it, and the first such row is row 1.
        int rowNumber = 0;
        for (pugi::xml_node rowNode : Child(worksheet, "sheetData").children()) {
            if (LocalName(rowNode.name()) != "row") {
                continue;
            }
            long long given = 0;
            // A huge number is cut to one past the last row before it is narrowed to int:
            // 5000000000 becomes 1048577 and is refused below, instead of wrapping round to some
            // valid row.
            rowNumber = ParseInt(rowNode.attribute("r").value(), given)
                            ? static_cast<int>(std::min<long long>(given, kLastRow + 1LL))
                            : rowNumber + 1;
            if (rowNumber < 1 || rowNumber > kLastRow) {
                Damaged("a row number is out of range.");
            }
            double height = 0;
            const bool hasHeight =
                ParseNumber(rowNode.attribute("ht").value(), height) && height >= 0;
            const bool hidden = IsTrue(rowNode.attribute("hidden").value());
            // A row with neither height nor hidden mark is not created here; its first cell does
            // that. A row without any of these therefore costs nothing of the budget.
            if (hasHeight || hidden) {
                SheetRow& row = builder.Row(rowNumber);
                if (hasHeight) {
                    row.height = height;
                }
                row.hidden = hidden;
            }
            // Carried from cell to cell: after C5, a cell without a reference goes to column 4.
            int column = 0;
            for (pugi::xml_node cell : rowNode.children()) {
                if (LocalName(cell.name()) != "c") {
                    continue;
                }
                const pugi::xml_attribute reference = cell.attribute("r");
                int cellRow = rowNumber;
                if (reference) {
                    // A reference has to agree with the row element around it; "B7" inside row 6
                    // is refused.
                    if (!ParseReference(reference.value(), cellRow, column) ||
                        cellRow != rowNumber) {
                        Damaged("a cell reference is not valid.");
                    }
                } else {
                    ++column;
                }
                CellValue value;
                // A cell with only a format is skipped, yet the column has already moved on, so
                // the cells after it keep their places.
                if (ReadCell(cell, value)) {
                    builder.AddCell(rowNumber, column, FormatOfStyle(cell), std::move(value));
                }
            }
        }
    }

    // The value of a cell element; false for a cell that only carries a format.
    bool ReadCell(pugi::xml_node cell, CellValue& value) const {
        const std::string_view type = cell.attribute("t").value();
        // Some writers leave an empty <v/> for a formula they did not calculate. Of a formula
        // whose result is text ("str"), though, an empty <v/> is the empty text that it
        // calculated: Calc writes ="" so.
        pugi::xml_node v = Child(cell, "v");
        // Dropping the node makes an empty value count as no value, so it is not parsed as a
        // number and refused.
        if (v && *v.text().get() == '\0' && type != "str") {
            v = pugi::xml_node();
        }
        const bool formula = static_cast<bool>(Child(cell, "f"));
        CellValue result;
        if (type == "inlineStr") {
            const pugi::xml_node is = Child(cell, "is");
            if (is) {
                result = CellValue::Text(StringItemText(is));
            } else if (v) {
                // Some text may stand in "v" although the type promises an "is" element; it is
                // taken as a fallback.
                result = CellValue::Text(DecodeEscapes(v.text().get()));
            }
        } else if (v) {
            const std::string_view text = v.text().get();
            if (type == "s") {
                long long index = -1;
                // The index counts from 0 and must lie within the shared texts read before; a
                // workbook without any refuses each such cell.
                if (!ParseInt(text, index) || index < 0 ||
                    index >= static_cast<long long>(m_strings.size())) {
                    Damaged("a cell refers to a shared text that does not exist.");
                }
                result = CellValue::Text(m_strings[static_cast<std::size_t>(index)]);
            } else if (type == "str") {
                result = CellValue::Text(DecodeEscapes(text));
            } else if (type == "b") {
                result = CellValue::Boolean(IsTrue(text));
            } else if (type == "e") {
                result = CellValue::Error(ValidUtf8(text));
            } else if (type == "d") {
                double serial = 0;
                // A date that cannot be read is kept as the text it was, so the user still sees
                // it.
                result = IsoDateToSerial(text, serial) ? CellValue::Number(serial)
                                                       : CellValue::Text(ValidUtf8(text));
            } else {
                // Reached by cells without a type, by type "n" and by any type not named above.
                double number = 0;
                if (!ParseNumber(text, number)) {
                    Damaged("a cell holds a number that is not valid.");
                }
                result = CellValue::Number(number);
            }
        }
        // A formula is kept even without a result: its kind is then Formula and its result kind
        // stays that of an empty value.
        if (formula) {
            value = CellValue::Formula(std::move(result));
            return true;
        }
        value = std::move(result);
        return value.kind != CellKind::Empty;
    }

    ZipArchive m_zip;
    WorkbookCaps m_caps;
    WorkbookContent m_content;
    // The shared texts, by the index that cells of type "s" hold.
    std::vector<std::string> m_strings;
    // For each style in cellXfs, the index of its number format in m_content.formats.
    std::vector<int> m_xfFormat;
};

}  // namespace

// The reader lives only for this one expression, so the bytes need to stay in place no longer than
// the call.
WorkbookContent ReadXlsx(const unsigned char* data, std::size_t size, const WorkbookCaps& caps) {
    return XlsxReader(data, size, caps).Read();
}

}  // namespace vandrel
