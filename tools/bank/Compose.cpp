/*
 * Draws clipped rectangles, pictures and bank text into one row-major array of 0xRRGGBB pixels and
 * hands the result out as opaque RGBA. Pictures and glyphs pass pixel by pixel through blend,
 * where a transparency of 0 is opaque and 255 leaves the canvas alone. Drawing and measuring text
 * share advance, so a measured width is the width drawn.
 */
#include "Compose.h"

#include <algorithm>

Composition::Composition(int width, int height, uint32_t colour)
    : m_width(width), m_height(height), m_pixels(size_t(width) * size_t(height), colour) {}

void Composition::fill(int x, int y, int w, int h, uint32_t colour) {
    for (int j = std::max(0, y); j < std::min(m_height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(m_width, x + w); ++i)
            m_pixels[size_t(j) * size_t(m_width) + size_t(i)] = colour;
}

// The 8-pixel squares count from (x, y), not from the canvas corner, so each cell starts with the
// same square.
void Composition::checkerboard(int x, int y, int w, int h) {
    for (int j = std::max(0, y); j < std::min(m_height, y + h); ++j)
        for (int i = std::max(0, x); i < std::min(m_width, x + w); ++i)
            m_pixels[size_t(j) * size_t(m_width) + size_t(i)] =
                (((i - x) / 8 + (j - y) / 8) % 2) ? 0x9A9AA8 : 0xC8C8D4;
}

uint32_t Composition::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    return m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
}

void Composition::blend(int x, int y, uint32_t s, int a, int opacity) {
    // Full transparency must leave here: the 8-bit shift below would turn a canvas value of 200
    // under source 0 into 199.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || a == 255) return;
    uint32_t& d = m_pixels[size_t(y) * size_t(m_width) + size_t(x)];
    uint32_t out = 0;
    for (int sh = 0; sh <= 16; sh += 8) {
        const int dc = int(d >> sh & 255), sc = int(s >> sh & 255);
        int v;
        if (opacity < 255) {
            // The 16-bit shift takes out both 255 scales: source 255 over 0 with a = 0 and opacity
            // 128 gives 127.
            v = dc + ((sc - dc) * (255 - a) * opacity >> 16);
        } else {
            v = a == 0 ? sc : sc + ((dc - sc) * a >> 8);
        }
        out |= uint32_t(std::clamp(v, 0, 255)) << sh;
    }
    d = out;
}

void Composition::draw(const Picture& p, int x, int y, int opacity) {
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i)
            blend(x + i, y + j, p.colourAt(i, j), p.transparencyAt(i, j), opacity);
}

// Takes the top-left pixel of each step x step block, rounding the count up: 130 pixels at step 2
// give 65. A step of 0 would never end.
void Composition::drawReduced(const Picture& p, int x, int y, int step) {
    for (int j = 0; j * step < p.height; ++j)
        for (int i = 0; i * step < p.width; ++i)
            blend(x + i, y + j, p.colourAt(i * step, j * step), p.transparencyAt(i * step, j * step), 255);
}

void Composition::glyph(const Picture& p, int x, int y, uint32_t colour) {
    for (int j = 0; j < p.height; ++j)
        for (int i = 0; i < p.width; ++i)
            if (p.colourAt(i, j) == 0) blend(x + i, y + j, colour, 0, 255);
}

namespace {
int advance(const bankfile::Bank& bank, char ch, int firstGlyph, Picture& glyph) {
    std::string error;
    if (ch == ' ') {
        if (!bank.picture(firstGlyph, glyph, error)) return 6;
        return firstGlyph == sprite::InterfaceFont ? 3 * glyph.width : 5 + 2;
    }
    // '!' is glyph 0 and 'A' glyph 32; codes below 33 wrap, so a tab asks for glyph 232.
    const int n = firstGlyph + ((static_cast<unsigned char>(ch) - 33) & 255);
    if (!bank.picture(n, glyph, error)) return 0;
    return glyph.width + (firstGlyph == sprite::InterfaceFont ? 1 : 2);
}
} // namespace

int drawBankText(Composition& c, const bankfile::Bank& bank, std::string_view text, int x, int y,
                 uint32_t colour, int firstGlyph) {
    const int start = x;
    for (char ch : text) {
        Picture g;
        const int step = advance(bank, ch, firstGlyph, g);
        // For a space, advance has loaded '!' to measure it, so it must not be painted; step 0
        // means no glyph was loaded.
        if (ch != ' ' && step) c.glyph(g, x, y, colour);
        x += step;
    }
    return x - start;
}

int measureBankText(const bankfile::Bank& bank, std::string_view text, int firstGlyph) {
    int w = 0;
    for (char ch : text) {
        Picture g;
        w += advance(bank, ch, firstGlyph, g);
    }
    return w;
}

RgbaImage Composition::image() const {
    RgbaImage out;
    out.width = m_width;
    out.height = m_height;
    out.rgba.resize(m_pixels.size() * 4);
    for (size_t i = 0; i < m_pixels.size(); ++i) {
        out.rgba[i * 4] = uint8_t(m_pixels[i] >> 16);
        out.rgba[i * 4 + 1] = uint8_t(m_pixels[i] >> 8);
        out.rgba[i * 4 + 2] = uint8_t(m_pixels[i]);
        out.rgba[i * 4 + 3] = 255;
    }
    return out;
}
