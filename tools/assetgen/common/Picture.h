#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One picture as the sprite bank stores it: a bank type (0 opaque, 1 colour key, 2 with an alpha
// plane), a size, the key colour 0x00RRGGBB for types 0 and 1, a colour plane of blue, green, red
// bytes (width * 3 a row, no padding) and, for type 2, an alpha plane in the game's convention:
// 0 draws the pixel, 255 leaves the destination unchanged.
struct Picture {
    int type = 0;
    int width = 0;
    int height = 0;
    uint32_t key = 0;
    std::vector<uint8_t> bgr;
    std::vector<uint8_t> alpha;

    static Picture filled(int width, int height, int type, uint32_t colour, uint8_t alpha = 0) {
        Picture p;
        p.type = type;
        p.width = width;
        p.height = height;
        p.bgr.resize(size_t(width) * size_t(height) * 3);
        for (size_t i = 0; i < p.bgr.size(); i += 3) {
            p.bgr[i] = uint8_t(colour);
            p.bgr[i + 1] = uint8_t(colour >> 8);
            p.bgr[i + 2] = uint8_t(colour >> 16);
        }
        if (type == 2) p.alpha.assign(size_t(width) * size_t(height), alpha);
        return p;
    }

    [[nodiscard]] uint32_t colourAt(int x, int y) const {
        const uint8_t* p = &bgr[(size_t(y) * size_t(width) + size_t(x)) * 3];
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    }
    // The game's transparency of a pixel: 255 where nothing is drawn, 0 where it is opaque.
    [[nodiscard]] uint8_t transparencyAt(int x, int y) const {
        if (type == 2) return alpha[size_t(y) * size_t(width) + size_t(x)];
        if (type == 1 && colourAt(x, y) == key) return 255;
        return 0;
    }
    void setColour(int x, int y, uint32_t colour) {
        uint8_t* p = &bgr[(size_t(y) * size_t(width) + size_t(x)) * 3];
        p[0] = uint8_t(colour);
        p[1] = uint8_t(colour >> 8);
        p[2] = uint8_t(colour >> 16);
    }
};
