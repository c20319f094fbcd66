// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

// Builds small XLS files byte by byte, so that tests can break them in exactly one place.
namespace vandrel::test {

using Bytes = std::vector<unsigned char>;

inline void Put16(Bytes& b, unsigned v) {
    b.push_back(static_cast<unsigned char>(v & 0xFF));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xFF));
}

inline void Put32(Bytes& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

inline void Set32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
    }
}

inline void PutDouble(Bytes& b, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    Put32(b, static_cast<std::uint32_t>(bits));
    Put32(b, static_cast<std::uint32_t>(bits >> 32));
}

inline Bytes Record(unsigned type, const Bytes& data) {
    Bytes r;
    Put16(r, type);
    Put16(r, static_cast<unsigned>(data.size()));
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

inline Bytes NumberCell(unsigned row, unsigned column, double value, unsigned xf = 0) {
    Bytes d;
    Put16(d, row);
    Put16(d, column);
    Put16(d, xf);
    PutDouble(d, value);
    return Record(0x0203, d);
}

// A BIFF8 workbook stream with one sheet per entry of sheetBodies (the records between the
// sheet's BOF and EOF) and extra records in the globals (SST, WINDOW1, XF, ...).
Bytes BiffStream(const std::vector<Bytes>& sheetBodies, const Bytes& globalsExtra = {});

// A compound document (version 3, 512-byte sectors) holding one stream named "Workbook".
// Sector 0 is the allocation table, sector 1 the directory, the stream follows. The stream is
// padded to 4096 bytes so that it lives in regular sectors. fatOffset is where the allocation
// table starts in the returned bytes, for tests that break a chain.
struct CompoundImage {
    Bytes bytes;
    std::size_t fatOffset = 512;
    std::uint32_t streamStart = 2;
};
CompoundImage CompoundWithWorkbook(Bytes stream);

// The same with a stream under 4096 bytes, kept in the mini stream: sector 0 is the allocation
// table, 1 the directory, 2 the mini allocation table, 3 and on the mini stream. miniFatOffset
// is where the mini allocation table starts in the returned bytes.
struct MiniCompoundImage {
    Bytes bytes;
    std::size_t miniFatOffset = 3 * 512;
    std::size_t miniSectors = 0;
};
MiniCompoundImage CompoundWithSmallWorkbook(Bytes stream);

// A version 4 compound document (4096-byte sectors) around one "Workbook" stream of any size
// up to about 400 MB, as spreadsheet programs write large workbooks.
Bytes LargeCompoundWithWorkbook(Bytes stream);

// Writes bytes to a file, whole.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace vandrel::test
