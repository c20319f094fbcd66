// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/compound_file_builder.h"

#include <fstream>
#include <stdexcept>

namespace vandrel::test {

// Builds XLS workbooks in memory, byte by byte. BiffStream joins workbook globals and sheet bodies
// into one record stream, and a packing function then wraps such a stream in a compound file: with
// 512-byte sectors, with the stream in the mini stream, or with 4096-byte sectors. The small
// variant starts from the regular image and rewrites its tables. In each layout the sector numbers
// in header, allocation table and directory must match the order in which the sectors are
// appended. WriteBytes puts a finished image on disk.
Bytes BiffStream(const std::vector<Bytes>& sheetBodies, const Bytes& globalsExtra) {
    Bytes bof;
    Put16(bof, 0x0600);
    Put16(bof, 0x0005);
    Put32(bof, 0);
    Put32(bof, 0);
    Bytes globals = Record(0x0809, bof);
    globals.insert(globals.end(), globalsExtra.begin(), globalsExtra.end());
    std::vector<std::size_t> offsetPlaces;
    for (std::size_t i = 0; i < sheetBodies.size(); ++i) {
        Bytes sheet;
        // Placeholder for the sheet's position in the stream, which is not known until all the
        // globals are written.
        Put32(sheet, 0);
        sheet.push_back(0);
        sheet.push_back(0);
        const std::string name = "Sheet" + std::to_string(i + 1);
        sheet.push_back(static_cast<unsigned char>(name.size()));
        sheet.push_back(0);
        sheet.insert(sheet.end(), name.begin(), name.end());
        // Taken before the record is appended: the position field comes right after the 4-byte
        // record header. With no extra globals the opening record takes 16 bytes, so the first
        // place is 20.
        offsetPlaces.push_back(globals.size() + 4);
        const Bytes record = Record(0x0085, sheet);
        globals.insert(globals.end(), record.begin(), record.end());
    }
    const Bytes eof = Record(0x000A, {});
    globals.insert(globals.end(), eof.begin(), eof.end());
    Bytes stream = globals;
    for (std::size_t i = 0; i < sheetBodies.size(); ++i) {
        // The stream starts with a copy of the globals, so the noted places still hold, and its
        // current size is where this sheet is about to begin. With one sheet and no extras that is
        // 16 + 18 + 4 = 38.
        Set32(stream, offsetPlaces[i], static_cast<std::uint32_t>(stream.size()));
        Bytes sheetBof;
        Put16(sheetBof, 0x0600);
        Put16(sheetBof, 0x0010);
        Put32(sheetBof, 0);
        Put32(sheetBof, 0);
        const Bytes head = Record(0x0809, sheetBof);
        stream.insert(stream.end(), head.begin(), head.end());
        stream.insert(stream.end(), sheetBodies[i].begin(), sheetBodies[i].end());
        stream.insert(stream.end(), eof.begin(), eof.end());
    }
    return stream;
}

// Lays out the header, the FAT in sector 0, the directory in sector 1 and the stream from sector 2
// on. Sector n starts at byte 512 * (n + 1), as the header comes first. The one FAT sector has 128
// entries and two are taken, so the stream may fill at most 126 sectors, or 64512 bytes.
CompoundImage CompoundWithWorkbook(Bytes stream) {
    // A stream below the cutoff of 4096 bytes would be looked for in the mini stream, which this
    // layout does not have, so a short one is padded with zeros.
    if (stream.size() < 4096) {
        stream.resize(4096, 0);
    }
    const std::size_t streamSectors = (stream.size() + 511) / 512;
    CompoundImage image;
    Bytes& b = image.bytes;
    b.assign(512, 0);
    const unsigned char magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(b.data(), magic, sizeof magic);
    b[24] = 0x3E;
    b[26] = 3;
    b[28] = 0xFE;
    b[29] = 0xFF;
    // Sizes are stored as powers of two: 2^9 = 512 for a sector, and 2^6 = 64 below for a mini
    // sector.
    b[30] = 9;
    b[32] = 6;
    Set32(b, 44, 1);           // one FAT sector
    Set32(b, 48, 1);           // directory at sector 1
    Set32(b, 56, 4096);        // mini stream cutoff
    Set32(b, 60, 0xFFFFFFFE);  // no mini FAT
    Set32(b, 68, 0xFFFFFFFE);  // no DIFAT sectors
    Set32(b, 76, 0);           // FAT in sector 0
    // The other 108 FAT slots are marked unused; the last ends at byte 512 and so fills the header
    // exactly.
    for (std::size_t i = 1; i < 109; ++i) {
        Set32(b, 76 + 4 * i, 0xFFFFFFFF);
    }
    // Allocation table.
    Bytes fat(512, 0xFF);
    Set32(fat, 0, 0xFFFFFFFD);
    Set32(fat, 4, 0xFFFFFFFE);
    // Each entry names the next sector of the chain and the last one ends it. For 4096 bytes,
    // entries 2 to 8 point to 3 to 9, and entry 9 is the end mark.
    for (std::size_t i = 0; i < streamSectors; ++i) {
        Set32(fat, 4 * (2 + i),
              i + 1 == streamSectors ? 0xFFFFFFFE : static_cast<std::uint32_t>(3 + i));
    }
    b.insert(b.end(), fat.begin(), fat.end());
    // Directory: root entry and the stream.
    Bytes dir(512, 0);
    auto entry = [&dir](std::size_t index, const std::string& name, unsigned char type,
                        std::uint32_t start, std::uint32_t size) {
        const std::size_t at = index * 128;
        for (std::size_t i = 0; i < name.size(); ++i) {
            // Names are UTF-16: the high byte stays zero, which is right for the ASCII names used
            // here.
            dir[at + 2 * i] = static_cast<unsigned char>(name[i]);
        }
        // Length in bytes with the terminating zero character: 18 for Workbook.
        dir[at + 64] = static_cast<unsigned char>(2 * (name.size() + 1));
        dir[at + 66] = type;
        Set32(dir, at + 68, 0xFFFFFFFF);
        Set32(dir, at + 72, 0xFFFFFFFF);
        Set32(dir, at + 76, 0xFFFFFFFF);
        Set32(dir, at + 116, start);
        Set32(dir, at + 120, size);
    };
    entry(0, "Root Entry", 5, 0xFFFFFFFE, 0);
    // Makes entry 1 the root's child. It has to follow the call above, which sets this link to
    // none.
    Set32(dir, 76, 1);
    // Records the size before the stream is filled up to whole sectors below.
    entry(1, "Workbook", 2, 2, static_cast<std::uint32_t>(stream.size()));
    b.insert(b.end(), dir.begin(), dir.end());
    stream.resize(streamSectors * 512, 0);
    b.insert(b.end(), stream.begin(), stream.end());
    return image;
}

// Keeps the workbook in 64-byte mini sectors inside a container stream that the root entry owns.
// Sector 0 is the FAT, 1 the directory, 2 the mini FAT, and the container starts at 3. The stream
// must be shorter than the 4096-byte cutoff, or a reader would follow the regular chain instead.
MiniCompoundImage CompoundWithSmallWorkbook(Bytes stream) {
    // The true length, saved before padding, for the workbook's directory entry.
    const std::uint32_t size = static_cast<std::uint32_t>(stream.size());
    MiniCompoundImage image;
    // 100 bytes need two mini sectors, so the stream grows to 128 bytes and the container takes
    // one regular sector.
    image.miniSectors = (stream.size() + 63) / 64;
    stream.resize(image.miniSectors * 64, 0);
    const std::size_t containerSectors = (stream.size() + 511) / 512;
    // Start from the regular layout and rebuild its tables.
    CompoundImage base = CompoundWithWorkbook(Bytes(4096, 0));
    Bytes& b = base.bytes;
    // Drops the placeholder stream, so that the mini FAT appended later lands in sector 2.
    b.resize(512 * 3);  // header, FAT, directory
    Set32(b, 60, 2);    // mini FAT at sector 2
    Set32(b, 64, 1);
    Bytes fat(512, 0xFF);
    Set32(fat, 0, 0xFFFFFFFD);
    Set32(fat, 4, 0xFFFFFFFE);
    Set32(fat, 8, 0xFFFFFFFE);
    for (std::size_t i = 0; i < containerSectors; ++i) {
        Set32(fat, 4 * (3 + i),
              i + 1 == containerSectors ? 0xFFFFFFFE : static_cast<std::uint32_t>(4 + i));
    }
    std::copy(fat.begin(), fat.end(), b.begin() + 512);
    const std::size_t dir = 1024;
    Set32(b, dir + 116, 3);  // root entry: the mini stream starts at sector 3
    // The root's size covers whole mini sectors, while the workbook entry below keeps the unpadded
    // length.
    Set32(b, dir + 120, static_cast<std::uint32_t>(stream.size()));
    Set32(b, dir + 128 + 116, 0);  // the workbook: mini sector 0
    Set32(b, dir + 128 + 120, size);
    Bytes miniFat(512, 0xFF);
    for (std::size_t i = 0; i < image.miniSectors; ++i) {
        Set32(miniFat, 4 * i,
              i + 1 == image.miniSectors ? 0xFFFFFFFE : static_cast<std::uint32_t>(i + 1));
    }
    b.insert(b.end(), miniFat.begin(), miniFat.end());
    stream.resize(containerSectors * 512, 0);
    b.insert(b.end(), stream.begin(), stream.end());
    image.bytes = b;
    return image;
}

Bytes LargeCompoundWithWorkbook(Bytes stream) {
    constexpr std::size_t kSector = 4096;
    const std::size_t streamSectors = (stream.size() + kSector - 1) / kSector;
    std::size_t fatSectors = 1;
    // The FAT has to cover its own sectors, the directory sector and the stream, at 1024 entries a
    // sector. A stream of 1023 sectors needs 1025 entries with one FAT sector, so a second is
    // added.
    while (fatSectors * 1024 < fatSectors + 1 + streamSectors) {
        ++fatSectors;
    }
    // The header has room for 109 FAT sector numbers, and no further list is written.
    if (fatSectors > 109) {
        throw std::runtime_error("stream too large for this simple writer");
    }
    // The header fills a whole 4096-byte sector, so sector n starts at byte 4096 * (n + 1).
    Bytes file(kSector, 0);
    const unsigned char magic[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(file.data(), magic, sizeof magic);
    file[24] = 0x3E;
    file[26] = 4;
    file[28] = 0xFE;
    file[29] = 0xFF;
    file[30] = 12;
    file[32] = 6;
    Set32(file, 40, 1);
    Set32(file, 44, static_cast<std::uint32_t>(fatSectors));
    // The FAT takes sectors 0 to fatSectors - 1, so its count is also the number of the directory
    // sector, and the stream starts one later.
    Set32(file, 48, static_cast<std::uint32_t>(fatSectors));
    Set32(file, 56, 4096);
    Set32(file, 60, 0xFFFFFFFE);
    Set32(file, 68, 0xFFFFFFFE);
    for (std::size_t i = 0; i < 109; ++i) {
        Set32(file, 76 + 4 * i, i < fatSectors ? static_cast<std::uint32_t>(i) : 0xFFFFFFFF);
    }
    Bytes fat(fatSectors * kSector, 0xFF);
    for (std::size_t i = 0; i < fatSectors; ++i) {
        Set32(fat, 4 * i, 0xFFFFFFFD);
    }
    Set32(fat, 4 * fatSectors, 0xFFFFFFFE);
    const std::size_t first = fatSectors + 1;
    for (std::size_t i = 0; i < streamSectors; ++i) {
        Set32(fat, 4 * (first + i),
              i + 1 == streamSectors ? 0xFFFFFFFE : static_cast<std::uint32_t>(first + i + 1));
    }
    file.insert(file.end(), fat.begin(), fat.end());
    Bytes dir(kSector, 0);
    auto entry = [&dir](std::size_t index, const std::string& name, unsigned char type,
                        std::uint32_t start, std::uint32_t size) {
        const std::size_t at = index * 128;
        for (std::size_t i = 0; i < name.size(); ++i) {
            dir[at + 2 * i] = static_cast<unsigned char>(name[i]);
        }
        dir[at + 64] = static_cast<unsigned char>(2 * (name.size() + 1));
        dir[at + 66] = type;
        Set32(dir, at + 68, 0xFFFFFFFF);
        Set32(dir, at + 72, 0xFFFFFFFF);
        // The root gets entry 1 as its child here, with no later patch as in CompoundWithWorkbook.
        Set32(dir, at + 76, index == 0 ? 1 : 0xFFFFFFFF);
        Set32(dir, at + 116, start);
        Set32(dir, at + 120, size);
    };
    entry(0, "Root Entry", 5, 0xFFFFFFFE, 0);
    entry(1, "Workbook", 2, static_cast<std::uint32_t>(first),
          static_cast<std::uint32_t>(stream.size()));
    file.insert(file.end(), dir.begin(), dir.end());
    stream.resize(streamSectors * kSector, 0);
    file.insert(file.end(), stream.begin(), stream.end());
    return file;
}

// Replaces an existing file. Binary mode keeps line-end bytes from being translated, and a path
// that cannot be opened ends in the same exception as a failed write.
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}
}  // namespace vandrel::test
