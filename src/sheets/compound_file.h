// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A compound document (also called OLE2 or CFB): a small file system inside one file, in which
// an XLS workbook keeps its "Workbook" stream. Sectors are chained through allocation tables;
// every chain is walked with a guard against loops and against sectors past the end of the
// file, since a damaged or hostile file can point anywhere.
namespace vandrel {

class CompoundFile {
  public:
    // Reads the header, the allocation tables and the directory; the bytes must outlive the
    // object. A file that is not a sound compound document raises WorkbookError.
    CompoundFile(const unsigned char* data, std::size_t size);

    // Whether a stream of this name exists (names compare without regard to ASCII case).
    bool HasStream(std::string_view name) const;
    // The whole content of the named stream; a missing stream raises WorkbookError.
    std::vector<unsigned char> ReadStream(std::string_view name) const;

  private:
    struct Entry {
        std::string name;  // ASCII folded to upper case; other characters as '?'
        int type = 0;      // 1 storage, 2 stream, 5 root
        std::uint32_t start = 0;
        std::uint64_t size = 0;
    };

    std::size_t SectorCount() const;
    void CopySector(std::uint32_t sector, unsigned char* out) const;
    std::vector<std::uint32_t> Chain(std::uint32_t start, const std::vector<std::uint32_t>& table,
                                     std::size_t tableLimit) const;
    std::vector<unsigned char> ReadChain(std::uint32_t start, std::uint64_t size) const;
    const Entry* Find(std::string_view name) const;

    const unsigned char* m_data;
    std::size_t m_size;
    std::size_t m_sectorSize = 512;
    std::uint32_t m_miniCutoff = 4096;
    std::vector<std::uint32_t> m_fat;
    std::vector<std::uint32_t> m_miniFat;
    std::vector<unsigned char> m_miniStream;
    std::vector<Entry> m_entries;
};

}  // namespace vandrel
