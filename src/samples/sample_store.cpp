// SPDX-License-Identifier: GPL-3.0-or-later
#include "sample_store.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <new>
#include <optional>
#include <pugixml.hpp>
#include <sstream>
#include <unordered_set>

#include "files/atomic_file.h"
#include "files/file_error.h"
#include "files/private_folder.h"
#include "files/read_file.h"
#include "model/decimal_rounding.h"
#include "sample_store_rows.h"

namespace vandrel {
namespace {

// The escape of a character in an attribute value, or nothing for one written as it is. Tab
// and line breaks go as character references, since a parser would turn them into blanks in an
// attribute.
constexpr std::string_view EscapeOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\t':
            return "&#9;";
        case '\n':
            return "&#10;";
        case '\r':
            return "&#13;";
        default:
            return {};
    }
}

// Whether a text goes into an attribute as it is: printable ASCII without the characters that
// need an escape. Nearly every sample number and show flag is; those skip the walk below.
bool IsPlainAttributeText(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0x20 && byte < 0x80 && c != '&' && c != '<' && c != '>' && c != '"';
    });
}

void AppendEscaped(std::string& out, std::string_view value) {
    for (const char c : value) {
        if (const std::string_view escape = EscapeOf(c); !escape.empty()) {
            out += escape;
        } else if (static_cast<unsigned char>(c) >= 32) {
            out += c;
        }
        // Other control characters (and NUL) have no place in XML 1.0.
    }
}

// The start of each field's attribute, ` name="`, made once rather than per row.
std::array<std::string, kStoreFieldCount> AttributeOpenings() {
    std::array<std::string, kStoreFieldCount> openings;
    for (std::size_t i = 0; i < kStoreFieldCount; ++i) {
        openings[i] = std::string(" ") + StoreField(i).name + "=\"";
    }
    return openings;
}

// A row without errors of its own writes the nine fields only, as stores always had them.
void AppendRow(std::string& out, const SampleRecord& record,
               const std::array<std::string, kStoreFieldCount>& openings) {
    out += "<ROW";
    const std::size_t fields = HasOwnErrors(record) ? kStoreFieldCount : kSampleFieldCount;
    for (std::size_t i = 0; i < fields; ++i) {
        const SampleFieldDefinition& d = StoreField(i);
        if (d.isText) {
            const std::string& text = TextOf(record, d.field);
            if (text.empty()) {
                continue;
            }
            out += openings[i];
            if (IsPlainAttributeText(text)) {
                out += text;
            } else {
                // Cleaned once more (without a cut): a record made in code may hold what XML
                // cannot.
                AppendEscaped(out, CutToCharacters(text, text.size()));
            }
            out += '"';
        } else if (const std::optional<double>& value = RatioOf(record, d.field)) {
            // A number needs no escapes: its shortest exact text goes straight in.
            out += openings[i];
            char text[32];
            const auto [end, ec] = ShortestChars(text, text + sizeof text, *value);
            if (ec == std::errc()) {
                out.append(text, end);
            }
            out += '"';
        }
    }
    out += "/>";
}

// The document in pieces of about this size: a store of 100,000 rows (23 MB) is written while
// the main window closes, and is never held whole in memory on its way to the disk. Pieces of a
// megabyte cost fewer writes than smaller ones, and the file reads back faster from the cache.
constexpr std::size_t kPieceSize = 1024 * 1024;

// Written directly rather than through a document tree, which would double the time.
void WriteStoreXml(const std::vector<SampleRecord>& rows,
                   const std::function<void(std::string_view)>& write) {
    std::string out;
    // A row of the usual nine fields takes about 230 bytes; a piece ends after the row that
    // takes it past its size.
    out.reserve(kPieceSize + 1024);
    out += "<?xml version=\"1.0\" standalone=\"yes\"?>";
    out += "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>";
    // The five error fields are declared only when a row holds one of them: a table without
    // them is written byte for byte as before they existed.
    const bool withErrors = std::any_of(rows.begin(), rows.end(), HasOwnErrors);
    for (std::size_t i = 0; i < (withErrors ? kStoreFieldCount : kSampleFieldCount); ++i) {
        const SampleFieldDefinition& d = StoreField(i);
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
        const auto openings = AttributeOpenings();
        for (const SampleRecord& record : rows) {
            AppendRow(out, record, openings);
            if (out.size() >= kPieceSize) {
                write(out);
                out.clear();
            }
        }
        out += "</ROWDATA>";
    }
    out += "</DATAPACKET>";
    write(out);
}

std::optional<unsigned long> ParseCount(std::string_view text) {
    unsigned long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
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
            throw SampleStoreError(VANDREL_TRANSLATABLE(
                "vandrel::Messages", "The edit history of the store is damaged (CHANGE_LOG)."));
        }
        numbers.push_back(*number);
    }
    if (numbers.size() % 3 != 0) {
        throw SampleStoreError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The edit history of the store is damaged (CHANGE_LOG)."));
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

// The rows of a document read through pugixml's tree.
void ReadRow(const pugi::xml_node& row, std::size_t number, StoreRowReader& reader,
             SampleRecord& record) {
    reader.Start(record, number);
    for (pugi::xml_attribute attribute = row.first_attribute(); attribute;
         attribute = attribute.next_attribute()) {
        reader.Read(attribute.name(), attribute.value());
    }
}

}  // namespace

std::string SampleStoreXml(const std::vector<SampleRecord>& rows) {
    std::string xml;
    WriteStoreXml(rows, [&xml](std::string_view piece) { xml += piece; });
    return xml;
}

namespace {

// Parses in the caller's buffer, which pugixml then uses for its strings: a large store is
// not copied once more. Document type declarations are kept as nodes so that they can be
// refused; pugixml never expands entities other than the five predefined ones and character
// references.
pugi::xml_parse_result LoadInPlace(pugi::xml_document& doc, std::string& xml,
                                   pugi::xml_encoding encoding) {
    const pugi::xml_parse_result parsed = doc.load_buffer_inplace(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, encoding);
    if (parsed.status == pugi::status_out_of_memory) {
        // Not damage: the file may be fine and only too large for the memory at hand.
        throw std::bad_alloc();
    }
    return parsed;
}

bool DeclaresDocumentType(const pugi::xml_document& doc) {
    for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_doctype) {
            return true;
        }
    }
    return false;
}

std::vector<SampleRecord> ParseStoreDocument(std::string& xml) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = LoadInPlace(doc, xml, pugi::encoding_auto);
    if (!parsed) {
        throw SampleStoreError(
            VANDREL_TRANSLATABLE("vandrel::Messages",
                                 "The file is not well-formed XML (%1 at byte %2)."),
            {parsed.description(), std::to_string(parsed.offset)});
    }
    if (DeclaresDocumentType(doc)) {
        throw SampleStoreError(VANDREL_TRANSLATABLE(
            "vandrel::Messages",
            "The file declares a document type, which a sample store never has."));
    }
    const pugi::xml_node packet = doc.document_element();
    if (std::string_view(packet.name()) != "DATAPACKET") {
        throw SampleStoreError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The file is not a sample store (no DATAPACKET element)."));
    }
    const pugi::xml_node rowData = packet.child("ROWDATA");
    if (!rowData) {
        throw SampleStoreError(VANDREL_TRANSLATABLE(
            "vandrel::Messages", "The file is not a sample store (no ROWDATA element)."));
    }

    std::size_t rowCount = 0;
    for (pugi::xml_node row = rowData.child("ROW"); row; row = row.next_sibling("ROW")) {
        ++rowCount;
    }
    const pugi::xml_attribute changeLog =
        packet.child("METADATA").child("PARAMS").attribute("CHANGE_LOG");
    const std::unordered_set<std::size_t> goneByLog =
        changeLog ? RowsGoneByChangeLog(changeLog.value(), rowCount)
                  : std::unordered_set<std::size_t>{};

    std::vector<SampleRecord> rows;
    rows.reserve(rowCount);
    StoreRowReader reader;
    std::size_t i = 0;
    for (pugi::xml_node row = rowData.child("ROW"); row; row = row.next_sibling("ROW"), ++i) {
        if (const pugi::xml_attribute state = row.attribute("RowState")) {
            if (RowStateLeavesOut(state.value(), i + 1)) {
                continue;
            }
        }
        if (!goneByLog.empty() && goneByLog.count(i) != 0) {
            continue;
        }
        ReadRow(row, i + 1, reader, rows.emplace_back());
    }
    return rows;
}

// A store as the program writes it, read without a tree of its rows: the document around the
// rows goes through pugixml as usual, the rows are read straight from the text. The tree took
// four times the file's size in memory and most of the time of a load. Returns nothing for a
// document in any other form (or with any fault), which the general reader then reads, so
// that every document reads as it always did.
std::optional<std::vector<SampleRecord>> ParseStoreQuickly(std::string_view xml) {
    static constexpr std::string_view kStart =
        "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET";
    static constexpr std::string_view kRowsOpen = "<ROWDATA>";
    static constexpr std::string_view kRowsClose = "</ROWDATA>";
    if (!xml.starts_with(kStart)) {
        return std::nullopt;
    }
    const std::size_t open = xml.find(kRowsOpen);
    if (open == std::string_view::npos) {
        return std::nullopt;
    }
    const std::size_t rowsBegin = open + kRowsOpen.size();
    // Plain rows hold no "<" in their values, so the first closing tag ends them.
    const std::size_t rowsEnd = xml.find(kRowsClose, rowsBegin);
    if (rowsEnd == std::string_view::npos) {
        return std::nullopt;
    }
    std::string frame;
    frame.reserve(rowsBegin + (xml.size() - rowsEnd));
    frame.append(xml.substr(0, rowsBegin)).append(xml.substr(rowsEnd));
    pugi::xml_document doc;
    if (!LoadInPlace(doc, frame, pugi::encoding_utf8) || DeclaresDocumentType(doc)) {
        return std::nullopt;
    }
    const pugi::xml_node packet = doc.document_element();
    const pugi::xml_node rowData = packet.child("ROWDATA");
    // The rows cut out must be those of the store's first ROWDATA, not a text that looks like it.
    if (std::string_view(packet.name()) != "DATAPACKET" || !rowData ||
        rowData.offset_debug() != static_cast<std::ptrdiff_t>(open + 1) || rowData.first_child()) {
        return std::nullopt;
    }
    const pugi::xml_attribute changeLog =
        packet.child("METADATA").child("PARAMS").attribute("CHANGE_LOG");
    // The rows are not counted yet: a log entry past the last row names no row in any case.
    std::unordered_set<std::size_t> goneByLog;
    if (changeLog) {
        try {
            goneByLog =
                RowsGoneByChangeLog(changeLog.value(), std::numeric_limits<std::size_t>::max());
        } catch (const SampleStoreError&) {
            return std::nullopt;  // the general reader tells what is wrong first
        }
    }
    return ReadPlainRows(xml.substr(rowsBegin, rowsEnd - rowsBegin), goneByLog);
}

std::vector<SampleRecord> ParseStoreInPlace(std::string& xml) {
    if (std::optional<std::vector<SampleRecord>> rows = ParseStoreQuickly(xml)) {
        return std::move(*rows);
    }
    return ParseStoreDocument(xml);
}

}  // namespace

std::vector<SampleRecord> ParseSampleStore(std::string_view xml) {
    std::string copy(xml);
    return ParseStoreInPlace(copy);
}

std::vector<SampleRecord> LoadSampleStore(const std::filesystem::path& path) {
    FileBytes bytes;
    try {
        bytes = ReadFileBlock(path);
    } catch (const FileError& e) {
        throw SampleStoreError(e.what());
    }
    if (std::optional<std::vector<SampleRecord>> rows = ParseStoreQuickly(bytes.View())) {
        return std::move(*rows);
    }
    // The general reader parses in place, in a copy of its own.
    std::string text(bytes.View());
    bytes = FileBytes();
    return ParseStoreDocument(text);
}

void SaveSampleStore(const std::filesystem::path& path, const std::vector<SampleRecord>& rows) {
    try {
        WriteFileAtomically(
            path, [&rows](const ByteWriter& write) { WriteStoreXml(rows, write); },
            kPrivateFileMode);
    } catch (const FileError& e) {
        throw SampleStoreError(e.what());
    }
}

}  // namespace vandrel
