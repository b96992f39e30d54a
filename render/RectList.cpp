/*
 * Stores rectangles in a fixed array, packed from index 0, and can merge overlapping ones as they
 * are added.
 */
#include "render/RectList.h"

RectList::RectList(int capacity)
    : m_items(std::make_unique<Rect[]>(size_t(capacity))), m_capacity(int16_t(capacity)) {}

int RectList::append(const Rect& r) {
    assert(m_count < m_capacity && "appending to a full list");
    if (m_count >= m_capacity) return -1;
    m_items[size_t(m_count)] = r;
    return m_count++;
}

void RectList::removeAt(int index) {
    assert(index >= 0 && index < m_count && "index outside the list");
    m_items[size_t(index)] = m_items[size_t(m_count - 1)];
    --m_count;
}

int RectList::addMerged(const Rect& r) {
    Rect acc = r;
    bool merged = true;
    while (merged) {
        merged = false;
        int i = 0;
        while (i < m_count) {
            // A grown acc may now reach entries already passed, hence another full pass after a
            // merge. i stays put because removeAt has moved the last entry into it.
            if (Rect::overlaps(m_items[size_t(i)], acc)) {
                acc.unite(m_items[size_t(i)]);
                removeAt(i);
                merged = true;
            } else {
                ++i;
            }
        }
    }
    return append(acc);
}
