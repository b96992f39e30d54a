#pragma once

#include "render/PixelBuffer.h"

#include <cstdint>

// Sprite types: how a picture's planes are read and drawn.
enum SpriteType : uint8_t {
    SpriteOpaque = 0,    // 24-bit colour, copied
    SpriteColourKey = 1, // 24-bit colour, pixels equal to key are skipped
    SpriteAlpha = 2,     // 24-bit colour with an alpha plane
    SpritePalette = 12,  // 8-bit palette indices with an alpha plane
    SpriteShadow = 14,   // alpha plane only: darkens the destination
};

// One picture: a size, a type and up to two shared planes. Colour planes hold blue, green, red
// per pixel, width * 3 bytes a row, no padding; alpha planes one byte a pixel, where 0 is opaque
// and 255 leaves the destination unchanged. Every plane has spare room beyond its last row so
// that the bilinear and colour-key reads one pixel past stay inside the block.
class Sprite {
public:
    // Takes a reference on each given plane; makes the planes the type needs that are not given.
    static std::unique_ptr<Sprite> create(int width, int height, uint32_t key, int type,
                                          PixelBuffer* pixels = nullptr, PixelBuffer* alpha = nullptr);

    virtual ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] uint32_t key() const { return m_key; }
    [[nodiscard]] int type() const { return m_type; }

    [[nodiscard]] PixelBuffer* pixelBuffer() const { return m_pixels; }
    [[nodiscard]] PixelBuffer* alphaBuffer() const { return m_alpha; }
    [[nodiscard]] const uint8_t* pixelData() const { return m_pixels ? m_pixels->data() : nullptr; }
    [[nodiscard]] uint8_t* pixelData() { return m_pixels ? m_pixels->data() : nullptr; }
    [[nodiscard]] const uint8_t* alphaData() const { return m_alpha ? m_alpha->data() : nullptr; }
    [[nodiscard]] uint8_t* alphaData() { return m_alpha ? m_alpha->data() : nullptr; }
    // Bytes in one row of the colour plane.
    [[nodiscard]] int rowBytes() const { return m_width * 3; }

    // Releases both planes, deleting each one whose last holder this was.
    void destroy();

protected:
    Sprite() = default;

    int16_t m_width = 0;
    int16_t m_height = 0;
    uint32_t m_key = 0;
    uint8_t m_type = 0;
    PixelBuffer* m_pixels = nullptr;
    PixelBuffer* m_alpha = nullptr;
};
