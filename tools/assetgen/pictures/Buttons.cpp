/*
 * Draws the interface buttons into the sprite set, each as a normal and a pressed picture.
 * drawButtons hands a size and a glyph function to putPair, which has badge paint both states. The
 * glyph runs last, on the plate's own context, and inherits its colour, line width, round caps and
 * offset.
 */
#include "Canvas.h"
#include "Groups.h"
#include "Palette.h"

#include <cmath>
#include <functional>

namespace {

using Glyph = std::function<void(cairo_t*, double w, double h)>;

// Cairo joins the four corner arcs with straight edges; the new sub-path keeps a line from being
// drawn in from an earlier point.
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

// A badge of dark plum glass with an amber sign; pressed, it lights up and sinks a pixel.
Picture badge(int w, int h, bool pressed, const Glyph& glyph) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    const double d = pressed ? 1 : 0;
    // Pressing lowers the top edge only: at h = 26 the plate spans 0.75 to 25.25, pressed 1.75 to
    // 25.25. The 0.75 inset is half the outline's width, so the stroke stays inside the picture.
    roundedRect(cr, 0.75, 0.75 + d, w - 1.5, h - 1.5 - d, std::min(w, h) * 0.3);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    addStop(g, 0, pressed ? 0x8A4A9A : 0x5A3470, 0.92);
    addStop(g, 1, pressed ? 0x4A2260 : 0x24123A, 0.92);
    cairo_set_source(cr, g);
    // Keeps the path, which the outline below strokes.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, pressed ? 0xFFE6A0 : 0xE8A050);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Comes after the plate, whose own geometry already includes d.
    cairo_translate(cr, 0, d);
    setColour(cr, pressed ? 0xFFFFFF : 0xFFD27A);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    glyph(cr, w, h);
    return c.picture(2);
}

// Takes two sprite numbers: base for normal, base + 1 for pressed.
void putPair(SpriteSet& set, int base, int w, int h, const Glyph& glyph) {
    set.put(base, badge(w, h, false, glyph));
    set.put(base + 1, badge(w, h, true, glyph));
}

} // namespace

void drawButtons(SpriteSet& set) {
    // Menu: three lines.
    putPair(set, sprite::MenuButton, 34, 26, [](cairo_t* cr, double w, double h) {
        for (int i = -1; i <= 1; ++i) {
            cairo_move_to(cr, w * 0.28, h / 2 + i * 5);
            cairo_line_to(cr, w * 0.72, h / 2 + i * 5);
        }
        cairo_stroke(cr);
    });
    // Greeting card: an envelope.
    putPair(set, sprite::CardButton, 30, 24, [](cairo_t* cr, double w, double h) {
        cairo_rectangle(cr, 7, 7, w - 14, h - 13);
        cairo_move_to(cr, 7, 7);
        cairo_line_to(cr, w / 2, h / 2 + 1);
        cairo_line_to(cr, w - 7, 7);
        // Overrides the width of 2 set by badge.
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    // Help: a question mark.
    putPair(set, sprite::HelpButton, 22, 24, [](cairo_t* cr, double w, double h) {
        // Angles grow clockwise on screen, so the hook runs from the left over the top to the
        // lower right, where the stem joins on.
        cairo_arc(cr, w / 2, h * 0.38, 4, M_PI * 1.05, M_PI * 2.35);
        cairo_line_to(cr, w / 2, h * 0.62);
        cairo_stroke(cr);
        cairo_arc(cr, w / 2, h * 0.8, 1.3, 0, 2 * M_PI);
        cairo_fill(cr);
    });
    // Full screen: four corner marks.
    putPair(set, sprite::FullScreenButton, 26, 26, [](cairo_t* cr, double w, double h) {
        const double a = 7, b = 12;
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) {
                // At 26 by 26 the corners lie at 7 and 19, and each arm reaches 4 pixels inward,
                // for example from 7 to 11.
                const double x = w / 2 + sx * (w / 2 - a), y = h / 2 + sy * (h / 2 - a);
                cairo_move_to(cr, x - sx * (b - a) * 0.8, y);
                cairo_line_to(cr, x, y);
                cairo_line_to(cr, x, y - sy * (b - a) * 0.8);
            }
        cairo_stroke(cr);
    });
    // Minimise: a bar at the bottom.
    putPair(set, sprite::MinimiseButton, 26, 14, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.3, h * 0.62);
        cairo_line_to(cr, w * 0.7, h * 0.62);
        cairo_stroke(cr);
    });
    // Quit: a cross.
    putPair(set, sprite::QuitButton, 28, 26, [](cairo_t* cr, double w, double h) {
        cairo_move_to(cr, w * 0.34, h * 0.32);
        cairo_line_to(cr, w * 0.66, h * 0.68);
        cairo_move_to(cr, w * 0.66, h * 0.32);
        cairo_line_to(cr, w * 0.34, h * 0.68);
        cairo_stroke(cr);
    });
}
