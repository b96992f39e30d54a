#pragma once

#include <cassert>
#include <cstdint>
#include <memory>

// A list of object pointers with a capacity fixed at creation. It does not own the objects.
//
// A full list and an index outside it are the caller's faults: a debug build stops at them. A
// release build keeps going: add to a full list stores nothing and returns -1.
template <typename T> class PtrList {
public:
    explicit PtrList(int capacity)
        : m_items(std::make_unique<T*[]>(size_t(capacity))), m_capacity(int16_t(capacity)) {}

    // Index of the new item, or -1 when the list is full (the item is then not stored).
    int add(T* item) {
        assert(m_count < m_capacity && "adding to a full list");
        if (m_count >= m_capacity) return -1;
        m_items[size_t(m_count)] = item;
        return m_count++;
    }
    [[nodiscard]] T* get(int index) const {
        assert(index >= 0 && index < m_count && "index outside the list");
        return m_items[size_t(index)];
    }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int capacity() const { return m_capacity; }
    void removeLast() {
        assert(m_count > 0 && "removing from an empty list");
        --m_count;
    }
    void clear() { m_count = 0; }

private:
    std::unique_ptr<T*[]> m_items;
    int16_t m_count = 0;
    int16_t m_capacity = 0;
};
