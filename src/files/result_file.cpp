// SPDX-License-Identifier: GPL-3.0-or-later
#include "result_file.h"

#include <algorithm>
#include <stdexcept>

#include "ansi_text.h"
#include "atomic_file.h"
#include "model/export_entries.h"
#include "six_byte_real.h"

namespace vandrel {
namespace {

// Lays a run title and an export table out as fixed-size binary records. WriteResultFile fills one
// buffer with the header, appends it to the output, then has FillDataRecord overwrite the same
// buffer for each entry in turn. Bytes that a record does not set therefore carry over from the
// record before, which makes the order of the steps part of the output.
constexpr std::size_t kTitleCapacity = 80;
constexpr std::size_t kNameCapacity = 10;
constexpr int kFallbackHeaderNumber = 60;

// A length-prefixed string; only the length byte and the text's own bytes are touched.
void PutShortString(ResultRecord& record, std::size_t offset, std::string_view utf8,
                    std::size_t capacity) {
    // Converted before it is cut, so the capacity counts Latin-1 bytes and the cut cannot split a
    // UTF-8 sequence.
    std::string text = Utf8ToLatin1(utf8);
    if (text.size() > capacity) {
        text.resize(capacity);
    }
    // Both capacities, 80 and 10, fit the single length byte.
    record[offset] = static_cast<std::uint8_t>(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        record[offset + 1 + i] = static_cast<std::uint8_t>(text[i]);
    }
}

void PutReal(ResultRecord& record, std::size_t offset, double value) {
    const SixByteReal bytes = DoubleToSixByteReal(value);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        record[offset + i] = bytes[i];
    }
}

// Changes only ASCII a to z, whatever the locale; other bytes pass through.
std::uint8_t UpperCaseByte(char c) {
    return static_cast<std::uint8_t>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
}

}  // namespace

// The name takes bytes 0 to 10 with its length, nine reals fill 11 to 64, four single bytes 65 to
// 68, and three reals 69 to 86. Bytes 87 to 127 are not touched here, nor by the header, so they
// stay zero in a file from WriteResultFile.
void FillDataRecord(ResultRecord& record, const ResultExportTable& table, int k) {
    // Checked before k - 1 is used as an index; a table whose count exceeds its entries throws
    // here instead of reading past the end.
    if (k < 1 || k > ResultExportTable::kCapacity ||
        static_cast<std::size_t>(k) > table.entries.size()) {
        throw std::out_of_range("export entry " + std::to_string(k) + " does not exist");
    }
    const ResultExportEntry& e = table.entries[static_cast<std::size_t>(k - 1)];
    PutShortString(record, 0, EntryName(e), kNameCapacity);
    PutReal(record, 11, e.mu1);
    PutReal(record, 17, e.mu2);
    PutReal(record, 23, e.x);
    PutReal(record, 29, e.xAux);
    PutReal(record, 35, e.xWeightPct);
    PutReal(record, 41, e.y);
    PutReal(record, 47, e.yAux);
    PutReal(record, 53, e.yWeightPct);
    PutReal(record, 59, e.errorCorrelation);
    record[65] = static_cast<std::uint8_t>(e.dataType);
    record[66] = static_cast<std::uint8_t>(e.errorType);
    record[67] = UpperCaseByte(e.flag1);
    record[68] = UpperCaseByte(e.flag2);
    PutReal(record, 69, e.z);
    PutReal(record, 75, e.zAux);
    PutReal(record, 81, e.zWeightPct);
}

std::string WriteResultFile(std::string_view runTitle, int headerNumber,
                            const ResultExportTable& table) {
    ResultRecord record{};
    std::string file;
    // A negative count is raised to 0 before the cast, which would otherwise ask for a huge
    // reserve. The added 1 is the header record.
    file.reserve(kResultRecordSize * (static_cast<std::size_t>(std::max(table.count, 0)) + 1));
    auto append = [&] { file.append(reinterpret_cast<const char*>(record.data()), record.size()); };

    PutShortString(record, 0, runTitle, kTitleCapacity);
    const int number =
        headerNumber < 1 || headerNumber > 999 ? kFallbackHeaderNumber : headerNumber;
    // Low byte first: 300 is stored as 44 and then 1, since 1 * 256 + 44 = 300.
    record[81] = static_cast<std::uint8_t>(number & 0xFF);
    record[82] = static_cast<std::uint8_t>((number >> 8) & 0xFF);
    append();
    for (int k = 1; k <= table.count; ++k) {
        FillDataRecord(record, table, k);
        append();
    }
    return file;
}

void ExportResultFile(const std::filesystem::path& path, std::string_view runTitle,
                      int headerNumber, const ResultExportTable& table) {
    WriteFileAtomically(path, WriteResultFile(runTitle, headerNumber, table));
}

}  // namespace vandrel
