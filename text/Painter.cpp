/*
 * Turns text, lines, boxes and sprite pictures, placed relative to the painter's origin, into
 * clipped drawing on the surface. Clips arrive in the same relative coordinates and are shifted by
 * the origin together with what they limit. Lines and boxes all end in one routine that also cuts
 * them to the painter's area. Without a surface nothing is drawn, while picture sizes stay
 * available because they need only the bank.
 */
#include "text/Painter.h"

#include "files/SpriteBank.h"
#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"

#include <algorithm>

void Painter::fill(uint32_t colour) {
    if (m_surface && m_width > 0 && m_height > 0) fillRect(*m_surface, colour, area());
}

// Only clip limits the text here; the painter's own area is not applied, so the caller has to pass
// a clip that fits.
void Painter::drawText(std::string_view text, int x, int y, const Rect& clip) {
    if (!m_surface) return;
    const Rect screenClip = clip.translated(m_x, m_y);
    int penX = m_x + x;
    const int penY = m_y + y;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            penX += m_font.spaceWidth();
        } else if (const Sprite* g = m_font.glyph(c)) {
            Rect visible;
            if (g->width() > 0 && g->height() > 0 &&
                visible.intersect(Rect::fromSize(penX, penY, g->width(), g->height()), screenClip))
                recolourBlack(*m_surface, g, penX, penY, m_font.colour(), visible);
            penX += g->width();
        }
        // The gap follows spaces and characters without a glyph too. With a gap of 1 and a space
        // of 4 pixels, a space moves the pen by 5 and a missing glyph by 1, so code that measures
        // text has to add up the same way.
        penX += m_font.letterGap();
    }
}

// Uses the surface unchecked, so callers test it first. Right and bottom edges count as inside,
// which is why a line one pixel thick is a Rect whose opposite edges are equal.
void Painter::areaLine(int x1, int y1, int x2, int y2, uint32_t colour) {
    const Rect a = area();
    if (y1 == y2) {
        if (y1 < a.top || y1 > a.bottom) return;
        const int from = std::max<int>(std::min(x1, x2), a.left),
                  to = std::min<int>(std::max(x1, x2), a.right);
        if (from <= to) fillRect(*m_surface, colour, Rect(from, y1, to, y1));
    } else if (x1 == x2) {
        if (x1 < a.left || x1 > a.right) return;
        const int from = std::max<int>(std::min(y1, y2), a.top),
                  to = std::min<int>(std::max(y1, y2), a.bottom);
        if (from <= to) fillRect(*m_surface, colour, Rect(x1, from, x1, to));
    }
}

void Painter::drawLine(int x1, int y1, int x2, int y2, const Rect& clip, uint32_t colour) {
    if (!m_surface) return;
    // A line that misses the clip along its own length draws nothing: cutting its ends to the
    // clip would otherwise leave a dot on the clip's edge.
    if (x1 == x2) {
        if (x1 < clip.left || x1 > clip.right || std::max(y1, y2) < clip.top ||
            std::min(y1, y2) > clip.bottom)
            return;
        // At least part of the line is inside by now: with a clip of 0 to 100, y from 90 to 150
        // becomes 90 to 100.
        y1 = std::clamp<int>(y1, clip.top, clip.bottom);
        y2 = std::clamp<int>(y2, clip.top, clip.bottom);
    } else if (y1 == y2) {
        if (y1 < clip.top || y1 > clip.bottom || std::max(x1, x2) < clip.left ||
            std::min(x1, x2) > clip.right)
            return;
        x1 = std::clamp<int>(x1, clip.left, clip.right);
        x2 = std::clamp<int>(x2, clip.left, clip.right);
    } else {
        return;
    }
    areaLine(x1 + m_x, y1 + m_y, x2 + m_x, y2 + m_y, colour);
}

void Painter::drawBox(int x1, int y1, int x2, int y2, uint32_t colour) {
    if (!m_surface) return;
    areaLine(x1 + m_x, y1 + m_y, x2 + m_x, y1 + m_y, colour);
    areaLine(x1 + m_x, y2 + m_y, x2 + m_x, y2 + m_y, colour);
    areaLine(x1 + m_x, y1 + m_y, x1 + m_x, y2 + m_y, colour);
    areaLine(x2 + m_x, y1 + m_y, x2 + m_x, y2 + m_y, colour);
}

void Painter::drawBoxClipped(int x1, int y1, int x2, int y2, const Rect& clip, uint32_t colour) {
    drawLine(x1, y1, x2, y1, clip, colour);
    drawLine(x1, y2, x2, y2, clip, colour);
    drawLine(x1, y1, x1, y2, clip, colour);
    drawLine(x2, y1, x2, y2, clip, colour);
}

void Painter::drawPicture(int spriteIndex, int x, int y, const Rect* clip) {
    const Sprite* s = m_bank ? m_bank->get(spriteIndex) : nullptr;
    if (!m_surface || !s || s->width() <= 0 || s->height() <= 0) return;
    // A given clip replaces the painter's area instead of narrowing it.
    const Rect limit = clip ? *clip : Rect::fromSize(0, 0, m_width, m_height);
    Rect visible;
    if (!visible.intersect(Rect::fromSize(x, y, s->width(), s->height()), limit)) return;
    // The overlap was found in painter coordinates, so it moves by the same origin as the sprite's
    // position below.
    visible.translate(m_x, m_y);
    const int sx = x + m_x, sy = y + m_y;
    switch (s->type()) {
    case SpriteOpaque: draw0(*m_surface, s, sx, sy, visible); break;
    case SpriteColourKey: draw1(*m_surface, s, sx, sy, visible); break;
    case SpriteAlpha: draw2(*m_surface, s, sx, sy, visible); break;
    case SpriteShadow: draw14(*m_surface, s, sx, sy, visible); break;
    default: break;
    }
}

// A missing bank or sprite measures 0, so callers can ask without checking first.
int Painter::pictureWidth(int spriteIndex) const {
    const Sprite* s = m_bank ? m_bank->get(spriteIndex) : nullptr;
    return s ? s->width() : 0;
}

int Painter::pictureHeight(int spriteIndex) const {
    const Sprite* s = m_bank ? m_bank->get(spriteIndex) : nullptr;
    return s ? s->height() : 0;
}
