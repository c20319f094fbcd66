// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/xlsx_reader.h"

#include <zip.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheets/number_format.h"
#include "sheets/workbook_error.h"
#include "sheets/workbook_text.h"
#include "sheets/xlsx_sheet_stream.h"
#include "sheets/xlsx_values.h"

// An XLSX workbook is a zip archive of XML parts tied together by relationship parts: the
// package's relationships name the workbook part, whose own relationships name the sheets, the
// shared strings and the styles. Writers differ in part names and namespace prefixes, so parts
// are found through the relationships and elements by their local names.
namespace vandrel {

namespace {

using xlsx::IsTrue;
using xlsx::kLastColumn;
using xlsx::kLastRow;
using xlsx::LocalName;
// No honest sheet of samples comes near these; a zip bomb is stopped at them.
constexpr std::size_t kMaxPartSize = 48u * 1024u * 1024u;
constexpr std::size_t kMaxInflatedTotal = 192u * 1024u * 1024u;

[[noreturn]] void Damaged(const std::string& what) {
    throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook is damaged: %1"),
                        {what});
}

class ZipArchive {
  public:
    ZipArchive(const unsigned char* data, std::size_t size) {
        zip_error_t error;
        zip_error_init(&error);
        zip_source_t* source = zip_source_buffer_create(data, size, 0, &error);
        if (source != nullptr) {
            m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            if (m_zip == nullptr) {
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
    ~ZipArchive() { zip_discard(m_zip); }
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    bool Has(const std::string& name) const { return m_index.count(Folded(name)) != 0; }

    // The inflated part; reading stops at the size cap whatever the archive claims. The
    // buffer is sized once from the size the archive states, which the cap bounds.
    std::string Read(const std::string& name) {
        std::string bytes;
        bytes.reserve(std::min<std::size_t>(StatedSize(name), kMaxPartSize + 1));
        ReadInChunks(name, [&](const char* chunk, std::size_t size) { bytes.append(chunk, size); });
        return bytes;
    }

    // The part handed on in chunks as it inflates, each used before the next is read; the
    // same caps hold.
    template <typename Use>
    void ReadInChunks(const std::string& name, Use use) {
        const auto found = m_index.find(Folded(name));
        zip_file_t* file =
            found == m_index.end() ? nullptr : zip_fopen_index(m_zip, found->second, 0);
        if (file == nullptr) {
            Damaged("the part \"" + name + "\" is missing.");
        }
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> closer(file, &zip_fclose);
        std::size_t partSize = 0;
        std::vector<char> chunk(65536);
        while (true) {
            const zip_int64_t got = zip_fread(file, chunk.data(), chunk.size());
            if (got < 0) {
                Damaged("the part \"" + name + "\" cannot be unpacked.");
            }
            if (got == 0) {
                break;
            }
            partSize += static_cast<std::size_t>(got);
            m_total += static_cast<std::size_t>(got);
            if (partSize > kMaxPartSize || m_total > kMaxInflatedTotal) {
                throw WorkbookError(VANDREL_TRANSLATABLE(
                    "vandrel::Messages", "The workbook unpacks to more data than can be read."));
            }
            use(chunk.data(), static_cast<std::size_t>(got));
        }
    }

  private:
    // What the archive's directory says the part inflates to; nothing is trusted beyond the cap.
    std::size_t StatedSize(const std::string& name) {
        const auto found = m_index.find(Folded(name));
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (found == m_index.end() || zip_stat_index(m_zip, found->second, 0, &stat) != 0 ||
            (stat.valid & ZIP_STAT_SIZE) == 0) {
            return 0;
        }
        return static_cast<std::size_t>(
            std::min<zip_uint64_t>(stat.size, static_cast<zip_uint64_t>(kMaxPartSize)));
    }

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
        if (name.size() > 3 && name.substr(name.size() - 3) == ":id") {
            return attribute.value();
        }
    }
    return "";
}

pugi::xml_document ParsePart(ZipArchive& zip, const std::string& name, std::string& buffer) {
    buffer = zip.Read(name);
    pugi::xml_document document;
    const pugi::xml_parse_result parsed =
        document.load_buffer_inplace(buffer.data(), buffer.size(), pugi::parse_default);
    if (parsed.status == pugi::status_out_of_memory) {
        throw std::bad_alloc();  // the part may be sound, only too large for the memory at hand
    }
    if (!parsed) {
        Damaged("the part \"" + name + "\" is not well-formed XML.");
    }
    return document;
}

// Joins a relationship target to the folder of the part that names it.
std::string ResolveTarget(const std::string& sourcePart, std::string_view target) {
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

std::map<std::string, Relationship> ReadRelationships(ZipArchive& zip, const std::string& part) {
    std::map<std::string, Relationship> relationships;
    const std::string relsName = RelationshipsPartOf(part);
    if (!zip.Has(relsName)) {
        return relationships;
    }
    std::string buffer;
    const pugi::xml_document rels = ParsePart(zip, relsName, buffer);
    for (pugi::xml_node node : Child(rels, "Relationships").children()) {
        if (LocalName(node.name()) != "Relationship" ||
            std::string_view(node.attribute("TargetMode").value()) == "External") {
            continue;
        }
        relationships[node.attribute("Id").value()] = Relationship{
            node.attribute("Type").value(), ResolveTarget(part, node.attribute("Target").value())};
    }
    return relationships;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

class XlsxReader {
  public:
    XlsxReader(const unsigned char* data, std::size_t size, const WorkbookCaps& caps)
        : m_zip(data, size), m_caps(caps) {
        m_content.limits = WorkbookLimits{kLastRow, kLastColumn};
    }

    WorkbookContent Read() {
        std::string workbookPart = "xl/workbook.xml";
        for (const auto& [id, relationship] : ReadRelationships(m_zip, "")) {
            if (EndsWith(relationship.type, "/officeDocument")) {
                workbookPart = relationship.target;
            }
        }
        if (!m_zip.Has(workbookPart)) {
            if (m_zip.Has("EncryptedPackage")) {
                throw WorkbookError(VANDREL_TRANSLATABLE(
                    "vandrel::Messages",
                    "The workbook is protected by a password and cannot be read."));
            }
            throw WorkbookError(VANDREL_TRANSLATABLE(
                "vandrel::Messages", "The file is not an Excel workbook (XLS or XLSX)."));
        }
        const auto relationships = ReadRelationships(m_zip, workbookPart);
        for (const auto& [id, relationship] : relationships) {
            if (EndsWith(relationship.type, "/sharedStrings")) {
                ReadSharedStrings(relationship.target);
            } else if (EndsWith(relationship.type, "/styles")) {
                ReadStyles(relationship.target);
            }
        }
        m_sharedStrings = m_content.texts.size();

        std::string buffer;
        const pugi::xml_document document = ParsePart(m_zip, workbookPart, buffer);
        const pugi::xml_node workbook = Child(document, "workbook");
        if (!workbook) {
            Damaged("the workbook part has no workbook.");
        }
        m_content.date1904 = IsTrue(Child(workbook, "workbookPr").attribute("date1904").value());
        const pugi::xml_node view = Child(Child(workbook, "bookViews"), "workbookView");
        m_content.activeSheet = view.attribute("activeTab").as_int(0);

        CellBudget budget{m_caps.cells, m_caps.textBytes, m_caps.columnSpans};
        for (pugi::xml_node node : Child(workbook, "sheets").children()) {
            if (LocalName(node.name()) != "sheet") {
                continue;
            }
            CheckCount(m_content.sheets.size() + 1, m_caps.sheets,
                       VANDREL_TRANSLATABLE("vandrel::Messages", "sheets"));
            SheetContent& sheet = m_content.sheets.emplace_back();
            sheet.name = ValidUtf8(node.attribute("name").value());
            SheetBuilder builder(sheet, m_content.texts, budget, m_content.limits);
            auto found = relationships.find(RelationshipId(node));
            if (found == relationships.end() || !m_zip.Has(found->second.target)) {
                Damaged("the sheet \"" + sheet.name + "\" is missing.");
            }
            if (EndsWith(found->second.type, "/worksheet")) {
                ReadSheet(found->second.target, sheet, builder);
            }
            builder.Finish();
        }
        return std::move(m_content);
    }

  private:
    // As a stream, like the sheets: as a document tree a part of millions of tiny items took
    // hundreds of megabytes before the cap on their count could refuse it.
    void ReadSharedStrings(const std::string& part) {
        XlsxSheetStream stream(m_content.texts, m_caps.sharedStrings, part);
        m_zip.ReadInChunks(part,
                           [&](const char* chunk, std::size_t size) { stream.Feed(chunk, size); });
        stream.Finish();
    }

    void ReadStyles(const std::string& part) {
        std::string buffer;
        const pugi::xml_document document = ParsePart(m_zip, part, buffer);
        const pugi::xml_node styles = Child(document, "styleSheet");
        std::map<int, std::string> codes;
        for (pugi::xml_node format : Child(styles, "numFmts").children()) {
            codes[format.attribute("numFmtId").as_int(-1)] =
                ValidUtf8(format.attribute("formatCode").value());
        }
        std::map<int, int> indexOfId;
        for (pugi::xml_node xf : Child(styles, "cellXfs").children()) {
            const int id = xf.attribute("numFmtId").as_int(0);
            auto known = indexOfId.find(id);
            if (known == indexOfId.end()) {
                auto own = codes.find(id);
                std::string code = own != codes.end() ? own->second : BuiltInFormatCode(id);
                int index = 0;
                if (!code.empty() && code != "General") {
                    index = static_cast<int>(m_content.formats.size());
                    m_content.formats.push_back(std::move(code));
                }
                known = indexOfId.emplace(id, index).first;
            }
            m_xfFormat.push_back(known->second);
        }
    }

    // The sheet's XML goes through the stream reader as it inflates.
    void ReadSheet(const std::string& part, SheetContent& sheet, SheetBuilder& builder) {
        XlsxSheetStream stream(sheet, builder, XlsxSheetContext{m_sharedStrings, &m_xfFormat},
                               part);
        m_zip.ReadInChunks(part,
                           [&](const char* chunk, std::size_t size) { stream.Feed(chunk, size); });
        stream.Finish();
    }

    ZipArchive m_zip;
    WorkbookCaps m_caps;
    WorkbookContent m_content;
    std::vector<int> m_xfFormat;
    std::size_t m_sharedStrings = 0;  // the first texts of the content
};

}  // namespace

WorkbookContent ReadXlsx(const unsigned char* data, std::size_t size, const WorkbookCaps& caps) {
    return XlsxReader(data, size, caps).Read();
}

}  // namespace vandrel
