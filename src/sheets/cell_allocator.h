// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <memory>
#include <memory_resource>
#include <type_traits>

namespace vandrel {

// The allocator of a sheet row's cells: from the heap, or from an arena that a reader shares
// among all the rows it makes. A delimited text of 100,000 lines would otherwise cost 100,000
// allocations and the page faults of their scattered memory, more than reading the text. Each
// allocator holds its arena, so that the arena lives as long as any row that uses it, however the
// rows are moved or copied.
template <class T>
class CellAllocator {
  public:
    using value_type = T;
    // Moved containers take their memory's arena with them.
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    CellAllocator() = default;
    explicit CellAllocator(std::shared_ptr<std::pmr::memory_resource> arena)
        : m_arena(std::move(arena)) {}
    template <class U>
    CellAllocator(const CellAllocator<U>& other) : m_arena(other.Arena()) {}  // NOLINT

    T* allocate(std::size_t count) {
        if (!m_arena) {
            return std::allocator<T>{}.allocate(count);
        }
        return static_cast<T*>(m_arena->allocate(count * sizeof(T), alignof(T)));
    }
    void deallocate(T* items, std::size_t count) {
        if (!m_arena) {
            std::allocator<T>{}.deallocate(items, count);
            return;
        }
        m_arena->deallocate(items, count * sizeof(T), alignof(T));
    }

    const std::shared_ptr<std::pmr::memory_resource>& Arena() const { return m_arena; }

    template <class U>
    bool operator==(const CellAllocator<U>& other) const {
        return m_arena == other.Arena();
    }

  private:
    std::shared_ptr<std::pmr::memory_resource> m_arena;
};

}  // namespace vandrel
