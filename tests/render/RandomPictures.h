#pragma once

// Random surfaces and sprites for the comparisons against the reference renderer. The seed is
// printed by every test that uses one; MARSHFIRE_TEST_SEED replays a run.

#include "render/Sprite.h"
#include "render/Surface.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>

inline uint32_t testSeed(uint32_t fallback) {
    if (const char* s = std::getenv("MARSHFIRE_TEST_SEED")) return uint32_t(std::strtoul(s, nullptr, 10));
    return fallback;
}

class RandomPictures {
public:
    explicit RandomPictures(uint32_t seed) : m_rng(seed) {}

    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(m_rng); }
    bool chance(int percent) { return between(0, 99) < percent; }
    template <typename T, size_t N> T pick(const T (&values)[N]) {
        return values[size_t(between(0, int(N) - 1))];
    }

    // Every byte of the block random, padding and spare row included.
    void scribble(Surface& s) {
        uint8_t* p = s.bits();
        for (size_t i = 0; i < s.byteCount(); ++i) p[i] = uint8_t(between(0, 255));
    }

    // Transparencies in runs of fully opaque, fully transparent and partly transparent pixels,
    // sometimes plain noise.
    void alphaRuns(uint8_t* a, size_t n) {
        const bool noise = chance(15);
        for (size_t i = 0; i < n;) {
            const size_t run = noise ? 1 : size_t(between(1, 12));
            const int what = between(0, 99);
            for (size_t k = 0; k < run && i < n; ++k, ++i) {
                if (what < 40)
                    a[i] = 0;
                else if (what < 65)
                    a[i] = 255;
                else if (what < 72)
                    a[i] = uint8_t(pick({1, 128, 254}));
                else
                    a[i] = uint8_t(between(0, 255));
            }
        }
    }

    // A sprite of the type with random planes, spare room included. Type 1 sprites get runs of
    // their key colour; type 12 indices cover the whole table.
    std::unique_ptr<Sprite> sprite(int w, int h, int type) {
        const uint32_t key = type == SpriteColourKey ? uint32_t(between(0, 0xFFFFFF)) : 0;
        // The bank gives palette pictures their alpha plane; nothing else makes one for them.
        PixelBuffer* alpha = nullptr;
        if (type == SpritePalette) alpha = PixelBuffer::create(size_t(w) * size_t(h + 1) + 1).release();
        auto sp = Sprite::create(w, h, key, type, nullptr, alpha);
        if (PixelBuffer* px = sp->pixelBuffer()) {
            uint8_t* p = px->data();
            for (size_t i = 0; i < px->size(); ++i) p[i] = uint8_t(between(0, 255));
            if (type == SpriteColourKey) {
                for (size_t i = 0; i + 3 <= px->size(); i += 3)
                    if (chance(40)) {
                        p[i] = uint8_t(key);
                        p[i + 1] = uint8_t(key >> 8);
                        p[i + 2] = uint8_t(key >> 16);
                    }
            }
            if (type == SpriteOpaque) { // black pixels for recolourBlack
                for (size_t i = 0; i + 3 <= px->size(); i += 3)
                    if (chance(30)) p[i] = p[i + 1] = p[i + 2] = 0;
            }
        }
        if (PixelBuffer* al = sp->alphaBuffer()) alphaRuns(al->data(), al->size());
        return sp;
    }

private:
    std::mt19937 m_rng;
};
