#pragma once

#include "common/Picture.h"

#include <mutex>
#include <optional>
#include <vector>

// The bank under construction, by sprite number. Drawing groups run on several threads and each
// puts its own numbers.
class SpriteSet {
public:
    explicit SpriteSet(int count) : m_pictures(size_t(count)) {}

    void put(int number, Picture picture);
    [[nodiscard]] int count() const { return int(m_pictures.size()); }
    // Every picture in number order; numbers nothing drew get a 1x1 white picture, which a glyph
    // draw leaves invisible, so the numbering still lines up.
    [[nodiscard]] std::vector<Picture> finish();
    [[nodiscard]] std::vector<int> missing() const;

private:
    mutable std::mutex m_lock;
    std::vector<std::optional<Picture>> m_pictures;
};
