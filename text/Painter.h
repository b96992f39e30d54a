#pragma once

#include "render/Rect.h"
#include "text/HelpFont.h"

#include <cstdint>
#include <string_view>

class SpriteBank;
class Surface;

// Draws the marked-up pages into a window of the back surface. Every coordinate handed to a painter
// is relative to its origin; lines and boxes stay inside its area.
class Painter {
public:
    Painter(Surface* surface, const SpriteBank* bank) : m_font(bank), m_surface(surface), m_bank(bank) {}

    void setSurface(Surface* surface) { m_surface = surface; }
    void setOrigin(int x, int y) {
        m_x = int16_t(x);
        m_y = int16_t(y);
    }
    void setSize(int w, int h) {
        m_width = int16_t(w);
        m_height = int16_t(h);
    }
    [[nodiscard]] int originX() const { return m_x; }
    [[nodiscard]] int originY() const { return m_y; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] HelpFont& font() { return m_font; }
    [[nodiscard]] const HelpFont& font() const { return m_font; }

    // Fills the painter's whole area.
    void fill(uint32_t colour);
    void drawText(std::string_view text, int x, int y, const Rect& clip);
    // Horizontal or vertical lines only; any other line draws nothing.
    void drawLine(int x1, int y1, int x2, int y2, const Rect& clip, uint32_t colour);
    void drawBox(int x1, int y1, int x2, int y2, uint32_t colour);
    void drawBoxClipped(int x1, int y1, int x2, int y2, const Rect& clip, uint32_t colour);
    // Without a clip the picture is clipped to the painter's area.
    void drawPicture(int spriteIndex, int x, int y, const Rect* clip = nullptr);
    [[nodiscard]] int pictureWidth(int spriteIndex) const;
    [[nodiscard]] int pictureHeight(int spriteIndex) const;

private:
    // The painter's area in surface coordinates.
    [[nodiscard]] Rect area() const { return Rect::fromSize(m_x, m_y, m_width, m_height); }
    // A line in surface coordinates, cut to the painter's area.
    void areaLine(int x1, int y1, int x2, int y2, uint32_t colour);

    int16_t m_x = 0;
    int16_t m_y = 0;
    int16_t m_width = 0;
    int16_t m_height = 0;
    HelpFont m_font;
    Surface* m_surface;
    const SpriteBank* m_bank;
};
