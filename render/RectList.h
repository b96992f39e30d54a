#pragma once

#include "render/Rect.h"

#include <cassert>
#include <cstdint>
#include <memory>
#include <span>

// A list of rectangles with a capacity fixed at creation; addMerged keeps it free of overlaps.
//
// A full list and an index outside it are the caller's faults (a rectangle lost from a list of
// changed areas leaves a stale picture): a debug build stops at them. A release build keeps going:
// append to a full list stores nothing and returns -1.
class RectList {
public:
    explicit RectList(int capacity);

    // Index of the new entry, or -1 when the list is full.
    int append(const Rect& r);
    [[nodiscard]] const Rect& get(int index) const {
        assert(index >= 0 && index < m_count && "index outside the list");
        return m_items[size_t(index)];
    }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] std::span<const Rect> items() const { return {m_items.get(), size_t(m_count)}; }
    // Moves the last entry into index, so order is not kept.
    void removeAt(int index);
    void clear() { m_count = 0; }

    // Unites r with every entry it overlaps, repeatedly, and appends the result. The list then
    // never holds two overlapping rectangles; adjacent ones stay separate.
    int addMerged(const Rect& r);

private:
    std::unique_ptr<Rect[]> m_items;
    int16_t m_count = 0;
    int16_t m_capacity = 0;
};
