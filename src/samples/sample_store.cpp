#include "sample_store.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <new>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_set>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/private_folder.h"
#include "files/read_file.h"

namespace vandrel {
namespace {

// Row states of the data-packet edit history (bit flags).
constexpr unsigned kRowOriginal = 0x01;  // the version before a change; a later row replaces it
constexpr unsigned kRowDeleted = 0x02;
constexpr unsigned kRowUnused = 0x20;
constexpr unsigned kRowGone = kRowOriginal | kRowDeleted | kRowUnused;

// An attribute with the standard escapes; tab and line breaks go as character references,
// since a parser would turn them into blanks in an attribute. Other control characters have
// no place in XML 1.0 at all and are left out.
void AppendAttribute(std::string& out, const char* name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    for (const char c : value) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\0':
                break;  // XML has no way to carry it
            default:
                if (c == '\t' || c == '\n' || c == '\r') {
                    out += "&#" + std::to_string(static_cast<int>(c)) + ";";
                } else if (static_cast<unsigned char>(c) < 32) {
                    // no place in XML 1.0
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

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

const SampleFieldDefinition* FieldNamed(std::string_view name) {
    for (const SampleFieldDefinition& d : SampleFields()) {
        if (name == d.name) {
            return &d;
        }
    }
    return nullptr;
}

SampleRecord ReadRow(const pugi::xml_node& row, std::size_t number) {
    SampleRecord record;
    unsigned seen = 0;  // a repeated attribute counts once, the first time
    for (const pugi::xml_attribute attribute : row.attributes()) {
        const SampleFieldDefinition* d = FieldNamed(attribute.name());
        if (d == nullptr) {
            continue;  // RowState and anything else that is not a field
        }
        const unsigned bit = 1u << static_cast<unsigned>(d->field);
        if ((seen & bit) != 0) {
            continue;
        }
        seen |= bit;
        const std::string_view text = attribute.value();
        if (d->isText) {
            TextOf(record, d->field) = CutToCharacters(text, d->width);
            continue;
        }
        const std::string_view numberText = Trimmed(text);
        if (numberText.empty()) {
            continue;
        }
        const auto value = ParseRatioText(numberText, '.');
        if (!value) {
            throw SampleStoreError("Row " + std::to_string(number) + " holds \"" +
                                   std::string(text.substr(0, 40)) + "\" in the field " + d->name +
                                   ", which is not a number.");
        }
        RatioOf(record, d->field) = value;
    }
    return record;
}

}  // namespace

std::string SampleStoreXml(const std::vector<SampleRecord>& rows) {
    // Written directly rather than through a document tree: a store of 100,000 rows is saved
    // while the main window closes, and the tree would double the time.
    std::string out;
    out.reserve(1024 + rows.size() * 200);
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    for (const SampleFieldDefinition& d : SampleFields()) {
        out += "<FIELD attrname=\"";
        out += d.name;
        out += d.isText ? "\" fieldtype=\"string\" WIDTH=\"" + std::to_string(d.width) + "\"/>"
                        : std::string("\" fieldtype=\"r8\"/>");
    }
    out += "</FIELDS><PARAMS/></METADATA>";
    if (rows.empty()) {
        out += "<ROWDATA/>";
    } else {
        out += "<ROWDATA>";
        for (const SampleRecord& record : rows) {
            out += "<ROW";
            for (const SampleFieldDefinition& d : SampleFields()) {
                if (d.isText) {
                    const std::string& text = TextOf(record, d.field);
                    if (!text.empty()) {
                        // Cleaned once more (without a cut): a record made in code may hold
                        // what XML cannot.
                        AppendAttribute(out, d.name, CutToCharacters(text, text.size()));
                    }
                } else if (const auto& value = RatioOf(record, d.field)) {
                    AppendAttribute(out, d.name, ExactNumberText(*value));
                }
            }
            out += "/>";
        }
        out += "</ROWDATA>";
    }
    out += "</DATAPACKET>";
    return out;
}

namespace {

// Parses in the caller's buffer, which pugixml then uses for its strings: a large store is
// not copied once more.
std::vector<SampleRecord> ParseStoreInPlace(std::string& xml) {
    pugi::xml_document doc;
    // Document type declarations are kept as nodes so that they can be refused; pugixml never
    // expands entities other than the five predefined ones and character references.
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_auto);
    if (parsed.status == pugi::status_out_of_memory) {
        // Not damage: the file may be fine and only too large for the memory at hand.
        throw std::bad_alloc();
    }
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

    std::vector<SampleRecord> rows;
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

}  // namespace

std::vector<SampleRecord> ParseSampleStore(std::string_view xml) {
    std::string copy(xml);
    return ParseStoreInPlace(copy);
}

std::vector<SampleRecord> LoadSampleStore(const std::filesystem::path& path) {
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const FileError& e) {
        throw SampleStoreError(e.what());
    }
    return ParseStoreInPlace(bytes);
}

void SaveSampleStore(const std::filesystem::path& path, const std::vector<SampleRecord>& rows) {
    try {
        WriteFileAtomically(path, SampleStoreXml(rows), kPrivateFileMode);
    } catch (const FileError& e) {
        throw SampleStoreError(e.what());
    }
}

}  // namespace vandrel
