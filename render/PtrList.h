#pragma once

#include <cstdint>
#include <memory>

// A list of object pointers with a capacity fixed at creation. It does not own the objects.
template <typename T> class PtrList {
public:
    explicit PtrList(int capacity)
        : m_items(std::make_unique<T*[]>(size_t(capacity))), m_capacity(int16_t(capacity)) {}

    // Index of the new item, or -1 when the list is full (the item is then not stored).
    int add(T* item) {
        if (m_count >= m_capacity) return -1;
        m_items[size_t(m_count)] = item;
        return m_count++;
    }
    // Callers keep 0 <= index < count().
    [[nodiscard]] T* get(int index) const { return m_items[size_t(index)]; }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int capacity() const { return m_capacity; }
    void removeLast() { --m_count; }
    void clear() { m_count = 0; }

private:
    std::unique_ptr<T*[]> m_items;
    int16_t m_count = 0;
    int16_t m_capacity = 0;
};
