#include "sample_store.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_set>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/read_file.h"

namespace vandrel {
namespace {

// Row states of the data-packet edit history (bit flags).
constexpr unsigned kRowOriginal = 0x01;  // the version before a change; a later row replaces it
constexpr unsigned kRowDeleted = 0x02;
constexpr unsigned kRowUnused = 0x20;
constexpr unsigned kRowGone = kRowOriginal | kRowDeleted | kRowUnused;

class StringWriter : public pugi::xml_writer {
  public:
    explicit StringWriter(std::string& out) : m_out(out) {}
    void write(const void* data, size_t size) override {
        m_out.append(static_cast<const char*>(data), size);
    }

  private:
    std::string& m_out;
};

std::optional<unsigned long> ParseCount(std::string_view text) {
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string_view Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Rows that the history's change log names as replaced (the original of a change) or deleted.
// Entries are triples: row number, number of the row it replaces (0 for none), row state.
std::unordered_set<std::size_t> RowsGoneByChangeLog(std::string_view log, std::size_t rowCount) {
    std::unordered_set<std::size_t> gone;
    std::vector<unsigned long> numbers;
    std::istringstream in{std::string(log)};
    std::string token;
    while (in >> token) {
        const auto number = ParseCount(token);
        if (!number) {
            throw SampleStoreError("The edit history of the store is damaged (CHANGE_LOG).");
        }
        numbers.push_back(*number);
    }
    if (numbers.size() % 3 != 0) {
        throw SampleStoreError("The edit history of the store is damaged (CHANGE_LOG).");
    }
    for (std::size_t i = 0; i < numbers.size(); i += 3) {
        const unsigned long row = numbers[i];
        const unsigned long replaced = numbers[i + 1];
        const unsigned long state = numbers[i + 2];
        if (replaced >= 1 && replaced <= rowCount) {
            gone.insert(replaced - 1);
        }
        if ((state & (kRowDeleted | kRowUnused)) != 0 && row >= 1 && row <= rowCount) {
            gone.insert(row - 1);
        }
    }
    return gone;
}

TSampleRecord ReadRow(const pugi::xml_node& row, std::size_t number) {
    TSampleRecord record;
    for (const SampleFieldDefinition& d : SampleFields()) {
        const pugi::xml_attribute attribute = row.attribute(d.name);
        if (!attribute) {
            continue;
        }
        const std::string_view text = attribute.value();
        if (d.isText) {
            TextOf(record, d.field) = CutToCharacters(text, d.width);
            continue;
        }
        const std::string_view number_text = Trimmed(text);
        if (number_text.empty()) {
            continue;
        }
        const auto value = ParseRatioText(number_text, '.');
        if (!value) {
            throw SampleStoreError("Row " + std::to_string(number) + " holds \"" +
                                   std::string(text.substr(0, 40)) + "\" in the field " + d.name +
                                   ", which is not a number.");
        }
        RatioOf(record, d.field) = value;
    }
    return record;
}

}  // namespace

std::string SampleStoreXml(const std::vector<TSampleRecord>& rows) {
    pugi::xml_document doc;
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("standalone") = "yes";
    pugi::xml_node packet = doc.append_child("DATAPACKET");
    packet.append_attribute("Version") = "2.0";
    pugi::xml_node metadata = packet.append_child("METADATA");
    pugi::xml_node fields = metadata.append_child("FIELDS");
    for (const SampleFieldDefinition& d : SampleFields()) {
        pugi::xml_node field = fields.append_child("FIELD");
        field.append_attribute("attrname") = d.name;
        field.append_attribute("fieldtype") = d.isText ? "string" : "r8";
        if (d.isText) {
            field.append_attribute("WIDTH") = static_cast<unsigned>(d.width);
        }
    }
    metadata.append_child("PARAMS");
    pugi::xml_node rowData = packet.append_child("ROWDATA");
    for (const TSampleRecord& record : rows) {
        pugi::xml_node row = rowData.append_child("ROW");
        for (const SampleFieldDefinition& d : SampleFields()) {
            if (d.isText) {
                const std::string& text = TextOf(record, d.field);
                if (!text.empty()) {
                    row.append_attribute(d.name) = text.c_str();
                }
            } else if (const auto& value = RatioOf(record, d.field)) {
                row.append_attribute(d.name) = ExactNumberText(*value).c_str();
            }
        }
    }
    std::string out;
    StringWriter writer(out);
    doc.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return out;
}

std::vector<TSampleRecord> ParseSampleStore(std::string_view xml) {
    pugi::xml_document doc;
    // Document type declarations are kept as nodes so that they can be refused; pugixml never
    // expands entities other than the five predefined ones and character references.
    const pugi::xml_parse_result parsed = doc.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_auto);
    if (!parsed) {
        throw SampleStoreError("The file is not well-formed XML (" +
                               std::string(parsed.description()) + " at byte " +
                               std::to_string(parsed.offset) + ").");
    }
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            throw SampleStoreError(
                "The file declares a document type, which a sample store never has.");
        }
    }
    const pugi::xml_node packet = doc.document_element();
    if (std::string_view(packet.name()) != "DATAPACKET") {
        throw SampleStoreError("The file is not a sample store (no DATAPACKET element).");
    }
    const pugi::xml_node rowData = packet.child("ROWDATA");
    if (!rowData) {
        throw SampleStoreError("The file is not a sample store (no ROWDATA element).");
    }

    std::vector<pugi::xml_node> rowNodes;
    for (pugi::xml_node row = rowData.child("ROW"); row; row = row.next_sibling("ROW")) {
        rowNodes.push_back(row);
    }
    const pugi::xml_attribute changeLog =
        packet.child("METADATA").child("PARAMS").attribute("CHANGE_LOG");
    const std::unordered_set<std::size_t> goneByLog =
        changeLog ? RowsGoneByChangeLog(changeLog.value(), rowNodes.size())
                  : std::unordered_set<std::size_t>{};

    std::vector<TSampleRecord> rows;
    rows.reserve(rowNodes.size());
    for (std::size_t i = 0; i < rowNodes.size(); ++i) {
        if (const pugi::xml_attribute state = rowNodes[i].attribute("RowState")) {
            const auto flags = ParseCount(Trimmed(state.value()));
            if (!flags) {
                throw SampleStoreError("Row " + std::to_string(i + 1) +
                                       " has a damaged edit history (RowState).");
            }
            if ((*flags & kRowGone) != 0) {
                continue;
            }
        }
        if (goneByLog.count(i) != 0) {
            continue;
        }
        rows.push_back(ReadRow(rowNodes[i], i + 1));
    }
    return rows;
}

std::vector<TSampleRecord> LoadSampleStore(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const FileError& e) {
        throw SampleStoreError(e.what());
    }
    return ParseSampleStore(bytes);
}

void SaveSampleStore(const std::filesystem::path& path, const std::vector<TSampleRecord>& rows) {
    try {
        WriteFileAtomically(path, SampleStoreXml(rows));
    } catch (const FileError& e) {
        throw SampleStoreError(e.what());
    }
}

}  // namespace vandrel
