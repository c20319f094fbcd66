// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheets/compound_file.h"

#include <algorithm>
#include <cstring>

#include "model/ascii_text.h"
#include "sheets/workbook_error.h"

namespace vandrel {

namespace {

// Turns a compound document held in memory into streams that can be read by name. The constructor
// does all the parsing in a fixed order: the header gives the sector size, the header and DIFAT
// sectors give the allocation table, and that table makes it possible to read the directory and
// then the mini stream. Afterwards the object is only read: ReadStream finds an entry and follows
// its chain through one of the two tables, depending on the stream's size. Whatever does not add
// up ends in Damaged, which throws.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFF;
constexpr std::size_t kHeaderDifatEntries = 109;
constexpr std::size_t kDirectoryEntrySize = 128;

std::uint16_t U16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// Each byte is widened before its shift, so a top byte of 0x80 or more never shifts into the sign
// of an int. Reading by bytes also works at any alignment.
std::uint32_t U32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

[[noreturn]] void Damaged(const std::string& what) {
    throw WorkbookError(VANDREL_TRANSLATABLE("vandrel::Messages", "The workbook is damaged: %1"),
                        {what});
}

}  // namespace

CompoundFile::CompoundFile(const unsigned char* data, std::size_t size)
    : m_data(data), m_size(size) {
    // The fixed header reads below stay within these 512 bytes: the last table entry ends at 76 +
    // 4 * 109 = 512.
    if (size < 512) {
        Damaged("the file is cut short.");
    }
    const unsigned shift = U16(data + 30);
    const unsigned miniShift = U16(data + 32);
    // The shift gives sectors of 512 or 4096 bytes. The mini shift must be 6 because ReadStream
    // works with a fixed 64-byte mini sector.
    if ((shift != 9 && shift != 12) || miniShift != 6 || U16(data + 28) != 0xFFFE) {
        Damaged("the compound document header is not valid.");
    }
    m_sectorSize = std::size_t{1} << shift;
    if (size < m_sectorSize) {
        Damaged("the file is cut short.");
    }
    m_miniCutoff = U32(data + 56);
    const std::size_t sectors = SectorCount();

    // The sectors of the allocation table: 109 listed in the header, the rest in a chain of
    // DIFAT sectors, each ending with the number of the next.
    const std::uint32_t fatSectorCount = U32(data + 44);
    // Bounds the list built below by the real file size, so a false count cannot make it grow
    // without limit.
    if (fatSectorCount > sectors) {
        Damaged("the sector allocation table is larger than the file.");
    }
    std::vector<std::uint32_t> fatSectors;
    for (std::size_t i = 0; i < kHeaderDifatEntries && fatSectors.size() < fatSectorCount; ++i) {
        fatSectors.push_back(U32(data + 76 + 4 * i));
    }
    std::uint32_t difat = U32(data + 68);
    // The last number of a DIFAT sector is the link, so 512 bytes hold 128 - 1 = 127 entries. With
    // 200 table sectors, 109 come from the header and 91 from the first DIFAT sector.
    const std::size_t perDifat = m_sectorSize / 4 - 1;
    std::vector<unsigned char> sector(m_sectorSize);
    std::vector<bool> seen(sectors, false);
    while (fatSectors.size() < fatSectorCount) {
        // An end-of-chain mark is also at least the sector count, so a chain that ends before the
        // promised number of entries is refused here.
        if (difat >= sectors || seen[difat]) {
            Damaged("the chain of allocation table sectors is broken.");
        }
        seen[difat] = true;
        CopySector(difat, sector.data());
        for (std::size_t i = 0; i < perDifat && fatSectors.size() < fatSectorCount; ++i) {
            fatSectors.push_back(U32(sector.data() + 4 * i));
        }
        difat = U32(sector.data() + 4 * perDifat);
    }
    m_fat.reserve(fatSectors.size() * (m_sectorSize / 4));
    for (std::uint32_t s : fatSectors) {
        if (s >= sectors) {
            Damaged("an allocation table sector lies past the end of the file.");
        }
        CopySector(s, sector.data());
        for (std::size_t i = 0; i < m_sectorSize / 4; ++i) {
            m_fat.push_back(U32(sector.data() + 4 * i));
        }
    }

    // The directory: 128-byte entries in a chain of its own.
    const std::vector<unsigned char> directory = ReadChain(U32(data + 48), UINT64_MAX);
    const bool version3 = shift == 9;
    for (std::size_t at = 0; at + kDirectoryEntrySize <= directory.size();
         at += kDirectoryEntrySize) {
        const unsigned char* e = directory.data() + at;
        Entry entry;
        entry.type = e[66];
        // Skipped entries leave no gap, so positions in m_entries are not directory positions. The
        // root must be the first entry kept.
        if (entry.type != 1 && entry.type != 2 && entry.type != 5) {
            continue;
        }
        // The name fills the 64 bytes before its length field, so a larger length is cut to keep
        // the loop inside the name.
        const std::size_t nameBytes = std::min<std::size_t>(U16(e + 64), 64);
        for (std::size_t i = 0; i + 1 < nameBytes; i += 2) {
            const std::uint16_t unit = U16(e + i);
            if (unit == 0) {
                break;
            }
            entry.name.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
        }
        entry.name = AsciiUpperCase(entry.name);
        entry.start = U32(e + 116);
        entry.size = U32(e + 120);
        // With 512-byte sectors the upper half of the size is ignored, and only the lower 32 bits
        // count.
        if (!version3) {
            entry.size |= static_cast<std::uint64_t>(U32(e + 124)) << 32;
        }
        m_entries.push_back(entry);
    }
    if (m_entries.empty() || m_entries.front().type != 5) {
        Damaged("the compound document has no root entry.");
    }

    // Small streams live in the mini stream, which is the root entry's own chain, in 64-byte
    // sectors listed by the mini allocation table.
    const std::uint32_t miniFatStart = U32(data + 60);
    // Without a mini table both mini members stay empty, and a non-empty stream below the cutoff
    // is then refused when it is read.
    if (miniFatStart != kEndOfChain && miniFatStart != kFreeSector) {
        const std::vector<unsigned char> table = ReadChain(miniFatStart, UINT64_MAX);
        m_miniFat.reserve(table.size() / 4);
        for (std::size_t i = 0; i + 4 <= table.size(); i += 4) {
            m_miniFat.push_back(U32(table.data() + i));
        }
        const Entry& root = m_entries.front();
        m_miniStream = ReadChain(root.start, root.size);
    }
}

// With 512-byte sectors, a file of 512 bytes has 0 sectors, one of 513 has 1 and one of 1536 has
// 2.
std::size_t CompoundFile::SectorCount() const {
    // Sector 0 follows the header, which takes one sector's room; a last sector cut short is
    // kept and read as if padded with zeros.
    return (m_size - m_sectorSize + m_sectorSize - 1) / m_sectorSize;
}

// The buffer must hold a full sector, as the part the file lacks is filled with zeros.
void CompoundFile::CopySector(std::uint32_t sector, unsigned char* out) const {
    const std::size_t offset = (static_cast<std::size_t>(sector) + 1) * m_sectorSize;
    const std::size_t available = offset < m_size ? std::min(m_sectorSize, m_size - offset) : 0;
    if (available > 0) {
        std::memcpy(out, m_data + offset, available);
    }
    std::memset(out + available, 0, m_sectorSize - available);
}

std::vector<std::uint32_t> CompoundFile::Chain(std::uint32_t start,
                                               const std::vector<std::uint32_t>& table,
                                               std::size_t tableLimit) const {
    std::vector<std::uint32_t> chain;
    // Table sectors are filled whole, so the table can have more entries than the file has
    // sectors: 128 entries for 10 sectors, say. The smaller number is the limit, which also
    // catches free-sector marks.
    const std::size_t limit = std::min(table.size(), tableLimit);
    std::vector<bool> seen(limit, false);
    for (std::uint32_t s = start; s != kEndOfChain;) {
        if (s >= limit) {
            Damaged("a sector chain points past the end of the file.");
        }
        if (seen[s]) {
            Damaged("a sector chain runs in a loop.");
        }
        seen[s] = true;
        chain.push_back(s);
        s = table[s];
    }
    return chain;
}

// A size of UINT64_MAX asks for the whole chain, for chains whose length is not recorded. Any
// other size cuts the result: 1000 bytes in two 512-byte sectors are read as 1024 and trimmed.
std::vector<unsigned char> CompoundFile::ReadChain(std::uint32_t start, std::uint64_t size) const {
    const std::vector<std::uint32_t> chain = Chain(start, m_fat, SectorCount());
    const std::uint64_t available = static_cast<std::uint64_t>(chain.size()) * m_sectorSize;
    if (size != UINT64_MAX && size > available) {
        Damaged("a stream is longer than its sectors.");
    }
    std::vector<unsigned char> bytes(chain.size() * m_sectorSize);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        CopySector(chain[i], bytes.data() + i * m_sectorSize);
    }
    if (size != UINT64_MAX) {
        bytes.resize(static_cast<std::size_t>(size));
    }
    return bytes;
}

// Storages are not told apart, so the first stream with the name in directory order wins. The
// pointer leads into m_entries.
const CompoundFile::Entry* CompoundFile::Find(std::string_view name) const {
    const std::string wanted = AsciiUpperCase(name);
    for (const Entry& entry : m_entries) {
        if (entry.type == 2 && entry.name == wanted) {
            return &entry;
        }
    }
    return nullptr;
}

bool CompoundFile::HasStream(std::string_view name) const {
    return Find(name) != nullptr;
}

std::vector<unsigned char> CompoundFile::ReadStream(std::string_view name) const {
    const Entry* entry = Find(name);
    if (entry == nullptr) {
        Damaged("the stream \"" + std::string(name) + "\" is missing.");
    }
    // A stream exactly as long as the cutoff already lies in ordinary sectors.
    if (entry->size >= m_miniCutoff) {
        return ReadChain(entry->start, entry->size);
    }
    constexpr std::size_t kMiniSector = 64;
    // Rounded down, so that each number Chain accepts has a full 64 bytes to copy.
    const std::size_t miniSectors = m_miniStream.size() / kMiniSector;
    // The start of an empty stream is not followed, so it may hold any value.
    const std::vector<std::uint32_t> chain = entry->size == 0
                                                 ? std::vector<std::uint32_t>{}
                                                 : Chain(entry->start, m_miniFat, miniSectors);
    if (entry->size > chain.size() * kMiniSector) {
        Damaged("a stream is longer than its sectors.");
    }
    std::vector<unsigned char> bytes(chain.size() * kMiniSector);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        std::memcpy(bytes.data() + i * kMiniSector, m_miniStream.data() + chain[i] * kMiniSector,
                    kMiniSector);
    }
    // A stream of 100 bytes takes two mini sectors, and the last 28 of their 128 bytes are
    // dropped.
    bytes.resize(static_cast<std::size_t>(entry->size));
    return bytes;
}

}  // namespace vandrel
