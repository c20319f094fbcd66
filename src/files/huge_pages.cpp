// SPDX-License-Identifier: GPL-3.0-or-later
#include "huge_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace vandrel {
namespace {

constexpr std::uintptr_t kHugePageBytes = std::uintptr_t{2} << 20;

}  // namespace

void AdviseHugePages(const void* data, std::size_t bytes) {
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePageBytes - 1);
    if (data != nullptr && last > first) {
        // A refusal (an old kernel, huge pages switched off) leaves the block as it was.
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}

void PrefaultForWriting(const void* data, std::size_t bytes) {
    constexpr std::uintptr_t kPageBytes = 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(data) & ~(kPageBytes - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(data) + bytes;
    if (data != nullptr && bytes > 0) {
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
    }
}

namespace {

// A block of a huge page or more starts on a huge page's boundary, so that all of it can be one.
std::align_val_t AlignmentFor(std::size_t bytes, std::size_t alignment) {
    return std::align_val_t{
        bytes >= kHugePageBytes ? std::max<std::size_t>(alignment, kHugePageBytes) : alignment};
}

class HugePageResource final : public std::pmr::memory_resource {
  private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override {
        void* block = ::operator new(bytes, AlignmentFor(bytes, alignment));
        AdviseHugePages(block, bytes);
        return block;
    }
    void do_deallocate(void* block, std::size_t bytes, std::size_t alignment) override {
        ::operator delete(block, AlignmentFor(bytes, alignment));
    }
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override {
        return this == &other;
    }
};

}  // namespace

std::pmr::memory_resource& HugePageMemory() {
    // Without state of its own: one for the whole program, never destroyed.
    static HugePageResource resource;
    return resource;
}

}  // namespace vandrel
