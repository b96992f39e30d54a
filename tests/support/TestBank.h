#pragma once

// Small in-memory sprite banks and surface helpers shared by the interface tests.

#include "files/SpriteBank.h"
#include "render/Rect.h"
#include "render/Sprite.h"
#include "render/Surface.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace testbank {

// Collects pictures by sprite number, then hands them to a bank (gaps stay empty slots).
class Pictures {
public:
    void set(int number, std::unique_ptr<Sprite> sprite) {
        if (size_t(number) >= m_sprites.size()) m_sprites.resize(size_t(number) + 1);
        m_sprites[size_t(number)] = std::move(sprite);
    }
    [[nodiscard]] std::unique_ptr<SpriteBank> bank() { return SpriteBank::fromSprites(std::move(m_sprites)); }

private:
    std::vector<std::unique_ptr<Sprite>> m_sprites;
};

// A picture of one colour; type 2 gets an opaque alpha plane, type 12 palette index `index`.
inline std::unique_ptr<Sprite> solid(int w, int h, uint32_t colour, int type = SpriteOpaque,
                                     uint8_t index = 0) {
    std::unique_ptr<PixelBuffer> alpha;
    if (type == SpritePalette) alpha = PixelBuffer::create(size_t(w) * size_t(h + 1) + 1); // all opaque
    auto s = Sprite::create(w, h, 0xFF00FF, type, nullptr, alpha.get());
    if (alpha) (void)alpha.release(); // the sprite holds the only reference and deletes the plane
    uint8_t* p = s->pixelData();
    for (int i = 0; i < w * h; ++i) {
        if (type == SpritePalette) {
            p[i] = index;
        } else {
            p[i * 3] = uint8_t(colour);
            p[i * 3 + 1] = uint8_t(colour >> 8);
            p[i * 3 + 2] = uint8_t(colour >> 16);
        }
    }
    return s;
}

// A glyph whose every pixel is ink (black).
inline std::unique_ptr<Sprite> glyph(int w, int h) {
    return solid(w, h, 0x000000);
}

// The surface's pixels inside r that differ from `background`, and those outside r that differ.
struct Coverage {
    int changedInside = 0;
    int unchangedInside = 0;
    int changedOutside = 0;
};
inline Coverage coverage(const Surface& s, const Rect& r, uint32_t background) {
    Coverage c;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            const bool changed = s.getPixel(x, y) != background;
            if (r.contains(x, y))
                (changed ? c.changedInside : c.unchangedInside)++;
            else if (changed)
                c.changedOutside++;
        }
    return c;
}

// The smallest rectangle holding every pixel of colour c, or nullopt-like empty flag.
struct Extent {
    bool found = false;
    Rect rect;
};
inline Extent extentOf(const Surface& s, uint32_t colour) {
    Extent e;
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x)
            if (s.getPixel(x, y) == colour) {
                if (!e.found)
                    e.rect = Rect(x, y, x, y);
                else
                    e.rect.unite(Rect(x, y, x, y));
                e.found = true;
            }
    return e;
}

} // namespace testbank
