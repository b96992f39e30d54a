#include "render/Surface.h"

#include "render/ColourRow.h"

Surface::Surface(int width, int height) {
    m_width = int16_t(width);
    m_height = int16_t(height);
    m_type = SpriteOpaque;
    m_pitch = (width * 3 + 3) & ~3;
    // One spare row keeps the reads of the bilinear and colour-key blitters inside the block.
    m_bits.assign(size_t(m_pitch) * size_t(height + 1) + 4, 0);
}

void Surface::fill(uint32_t colour) {
    for (int y = 0; y < m_height; ++y) fillColourRow(row(y), m_width, colour);
}

uint32_t Surface::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint8_t* p = row(y) + size_t(x) * 3;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}
