/*
 * Measures a string, turns the wanted anchor into a baseline origin, then paints the text as a
 * path in layers: glow, outline, gradient fill. The context is saved first and restored at the
 * end.
 */
#include "Lettering.h"

#include "Canvas.h"

double drawLettering(cairo_t* cr, const Lettering& s, const char* text, double cx, double cy, int align,
                     bool onCaps) {
    cairo_save(cr);
    cairo_set_font_face(cr, s.face);
    cairo_set_font_size(cr, s.size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text, &e);
    // Bearings lead from the origin to the ink, so they are subtracted: cx 100, width 40, bearing
    // 2 gives x 78 and ink from 80 to 120.
    double x = cx - e.width / 2 - e.x_bearing;
    if (align < 0) x = cx - e.x_bearing;
    if (align > 0) x = cx - e.width - e.x_bearing;
    double y = cy - e.height / 2 - e.y_bearing;
    if (onCaps) {
        cairo_text_extents_t caps;
        cairo_text_extents(cr, "H", &caps);
        y = cy - caps.y_bearing / 2;
    }
    if (s.glowRadius > 0) {
        for (int i = 4; i >= 1; --i) {
            cairo_new_path(cr);
            cairo_move_to(cr, x, y);
            cairo_text_path(cr, text);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            // Widest first, so the strokes build up towards the letters: radius 4 without outline
            // gives widths 8, 6, 4, 2.
            cairo_set_line_width(cr, s.outlineWidth + s.glowRadius * i / 2);
            setColour(cr, s.glow, 0.12);
            cairo_stroke(cr);
        }
    }
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, text);
    if (s.outlineWidth > 0) {
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Doubled because the fill covers the inner half.
        cairo_set_line_width(cr, s.outlineWidth * 2);
        setColour(cr, s.outline);
        cairo_stroke_preserve(cr);
    }
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y + e.y_bearing, 0, y + e.y_bearing + e.height);
    addStop(g, 0, s.fill);
    addStop(g, 1, s.fillLow);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    return e.width;
}
