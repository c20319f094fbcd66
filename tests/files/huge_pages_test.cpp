// SPDX-License-Identifier: GPL-3.0-or-later
#include "files/huge_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace vandrel::test {
namespace {

// Blocks of a huge page or more start on its boundary, or the first and last megabytes of each
// would stay in small pages; smaller blocks keep the alignment asked for. Every block is whole
// memory that can be written and given back (the sanitizers watch the sizes and alignments).
TEST(HugePageMemory, LargeBlocksStartOnAHugePageAndEveryBlockIsWhole) {
    constexpr std::size_t kHugePage = std::size_t{2} << 20;
    const struct {
        std::size_t bytes;
        std::size_t alignment;
    } cases[] = {{kHugePage, 8}, {3 * kHugePage + 17, 16}, {24, 8}, {4096, 64}, {kHugePage - 1, 8}};
    std::pmr::memory_resource& memory = HugePageMemory();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        void* block = memory.allocate(c.bytes, c.alignment);
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        EXPECT_EQ(address % (c.bytes >= kHugePage ? kHugePage : c.alignment), 0u);
        std::memset(block, 0x5A, c.bytes);
        EXPECT_EQ(static_cast<unsigned char*>(block)[c.bytes - 1], 0x5A);
        memory.deallocate(block, c.bytes, c.alignment);
    }
}

// The advice changes no content: a vector reserved this way holds what is written into it, and
// one too small for a huge page, or empty, is left alone.
TEST(HugePageMemory, ReservedVectorsHoldWhatIsWritten) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{10}, std::size_t{3'000'000}}) {
        std::vector<std::uint64_t> items;
        ReserveInHugePages(items, count);
        EXPECT_GE(items.capacity(), count);
        for (std::size_t i = 0; i < count; ++i) {
            items.push_back(i * 7);
        }
        EXPECT_EQ(items.size(), count);
        if (count > 0) {
            EXPECT_EQ(items.back(), (count - 1) * 7);
        }
    }
    AdviseHugePages(nullptr, 1 << 30);  // nothing to advise: no fault
}

}  // namespace
}  // namespace vandrel::test
