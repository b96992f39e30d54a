/*
 * Collects pictures by number under a mutex, so drawing threads can put in any order, then hands
 * them over as one gapless list.
 */
#include "SpriteSet.h"

void SpriteSet::put(int number, Picture picture) {
    std::lock_guard lock(m_lock);
    // A number outside the bank is dropped silently; a repeated one replaces the earlier picture.
    if (number >= 0 && size_t(number) < m_pictures.size()) m_pictures[size_t(number)] = std::move(picture);
}

std::vector<int> SpriteSet::missing() const {
    std::lock_guard lock(m_lock);
    std::vector<int> out;
    for (size_t i = 0; i < m_pictures.size(); ++i)
        if (!m_pictures[i]) out.push_back(int(i));
    return out;
}

std::vector<Picture> SpriteSet::finish() {
    std::lock_guard lock(m_lock);
    std::vector<Picture> out;
    out.reserve(m_pictures.size());
    // Moves the pictures out but leaves their slots engaged, so call this once, after the last
    // put.
    for (auto& p : m_pictures) out.push_back(p ? std::move(*p) : Picture::filled(1, 1, 0, 0xFFFFFF));
    return out;
}
