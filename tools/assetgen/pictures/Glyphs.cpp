#include "Canvas.h"
#include "Groups.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

std::string utf8(int code) {
    std::string s;
    if (code < 0x80) {
        s += char(code);
    } else {
        s += char(0xC0 | (code >> 6));
        s += char(0x80 | (code & 0x3F));
    }
    return s;
}

// One glyph: black ink on white, the full cell high. With gap >= 0 the cell spans the font's own
// hinted advance less the gap the drawing code adds after every glyph, so text keeps the
// typeface's spacing; with gap < 0 it is cropped to the ink. Ink outside the advance widens it.
// blank columns after the ink (the interface font's only gap is the 1 pixel after each glyph).
Picture glyph(cairo_font_face_t* face, double size, int code, int gap) {
    constexpr int kWork = 48;
    Canvas c(kWork, art::kGlyphCell);
    cairo_t* cr = c.cr();
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_antialias(opts, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_FULL);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_ON);
    cairo_set_font_options(cr, opts);
    cairo_font_options_destroy(opts);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    setColour(cr, 0);
    const bool drawable = (code >= 33 && code <= 126) || code >= 161;
    constexpr int kPen = 8;
    int advance = 0;
    if (drawable) {
        cairo_text_extents_t e;
        cairo_text_extents(cr, utf8(code).c_str(), &e);
        advance = int(std::lround(e.x_advance));
        cairo_move_to(cr, kPen, art::kGlyphBaseline);
        cairo_show_text(cr, utf8(code).c_str());
    }
    int left = kWork, right = -1;
    for (int x = 0; x < kWork; ++x)
        for (int y = 0; y < art::kGlyphCell; ++y)
            if ((c.pixel(x, y) >> 24) >= 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    if (right < 0) {
        // Control codes and blank glyphs: a small hollow box, so stray bytes show as something.
        Picture p = Picture::filled(5, art::kGlyphCell, 0, 0xFFFFFF);
        for (int y = 3; y <= 9; ++y)
            for (int x = 0; x < 5; ++x)
                if (y == 3 || y == 9 || x == 0 || x == 4) p.setColour(x, y, 0);
        return p;
    }
    if (gap >= 0) {
        left = std::min(left, kPen);
        right = std::max(right, kPen + advance - gap - 1);
    }
    const int w = right - left + 1;
    Picture p = Picture::filled(w, art::kGlyphCell, 0, 0xFFFFFF);
    for (int y = 0; y < art::kGlyphCell; ++y)
        for (int x = left; x <= right; ++x)
            if ((c.pixel(x, y) >> 24) >= 128) p.setColour(x - left, y, 0);
    return p;
}

// Scroll-bar arrows: filled triangles, pointing up, down, left or right.
Picture arrow(int dir) {
    const bool vertical = dir < 2;
    const int w = vertical ? 9 : 5, h = vertical ? 5 : 9;
    Picture p = Picture::filled(w, h, 0, 0xFFFFFF);
    for (int i = 0; i < 5; ++i)
        for (int j = -i; j <= i; ++j) {
            const int row = dir == 0 ? i : 4 - i;
            if (vertical)
                p.setColour(4 + j, row, 0);
            else
                p.setColour(row, 4 + j, 0);
        }
    return p;
}

} // namespace

void drawGlyphFonts(SpriteSet& set, const Fonts& fonts) {
    constexpr double kSize = 11.0;
    for (int code = 33; code <= 255; ++code) {
        // Page text adds 2 pixels after each glyph, about the regular face's own side bearings,
        // so its glyphs are cropped to the ink. Interface text adds 1, so its glyphs keep the
        // bold face's hinted advance less that pixel. '!' stays cropped to its ink: three of
        // its widths make the interface font's space.
        set.put(sprite::PageFont + code - 33, glyph(fonts.regular(), kSize, code, -1));
        set.put(sprite::InterfaceFont + code - 33, glyph(fonts.bold(), kSize, code, code == '!' ? -1 : 1));
    }
    set.put(sprite::ScrollUpArrow, arrow(0));    // byte 134: decrease (up)
    set.put(sprite::ScrollDownArrow, arrow(1));  // byte 139: increase (down)
    set.put(sprite::ScrollLeftArrow, arrow(2));  // byte 143: left
    set.put(sprite::ScrollRightArrow, arrow(3)); // byte 146: right
}
