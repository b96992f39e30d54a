#pragma once

#include <cairo.h>
#include <cstdint>

// Antialiased display lettering for notices, labels, menus and the title.
struct Lettering {
    cairo_font_face_t* face;
    double size;
    uint32_t fill;
    uint32_t fillLow; // bottom of the fill's vertical gradient
    uint32_t outline;
    double outlineWidth; // 0 for none
    uint32_t glow;
    double glowRadius; // 0 for none
};

// Draws text with its ink box centred on (cx, cy); align -1 puts the ink's left edge on cx
// instead, +1 its right edge. onCaps centres the capital height instead of the ink, so words with
// and without descenders sit on one baseline. Returns the ink width.
double drawLettering(cairo_t* cr, const Lettering& style, const char* text, double cx, double cy,
                     int align = 0, bool onCaps = false);
