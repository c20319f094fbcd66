// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace vandrel {

// Asks the system to back the 2 MB-aligned stretches of a block not yet touched with huge pages.
// A large store or sheet fills tens of megabytes at once; in 4 KB pages each first touch is a
// fault of its own, and in a virtual machine those faults cost more than the reading itself.
// Only advice: where the system keeps no huge pages, nothing changes.
void AdviseHugePages(const void* data, std::size_t bytes);

// Maps the pages of a block that is about to be written whole in one call, rather than one
// fault at a time as each is first touched (each fault a trap that costs more than the writing
// in a virtual machine). Only for blocks that will be filled: their memory is taken at once.
// Where the system cannot (before Linux 5.14), nothing changes.
void PrefaultForWriting(const void* data, std::size_t bytes);

// Room for `count` elements, advised as above before anything is written into it.
template <class T>
void ReserveInHugePages(std::vector<T>& items, std::size_t count) {
    items.reserve(count);
    AdviseHugePages(items.data(), items.capacity() * sizeof(T));
}

// Memory from the heap, each block advised as above: the upstream of arenas that hand out many
// small pieces of a large whole, such as the cells of a large sheet.
std::pmr::memory_resource& HugePageMemory();

}  // namespace vandrel
