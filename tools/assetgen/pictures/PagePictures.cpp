/*
 * Paints a list bullet and five small scenes for the guide and stores them under consecutive
 * sprite numbers. Each block in drawPagePictures owns its canvas, and the scenes share two
 * helpers, one posing a moth and one painting a soft round light. Within a scene the order of
 * calls is the stacking order, so whatever should lie behind is drawn first.
 */
#include "Canvas.h"
#include "Groups.h"
#include "Moth.h"
#include "Palette.h"

#include <cmath>

namespace {

constexpr int kPageW = 110, kPageH = 96; // the guide's pictures, floating beside their text

// A dazed moth is also dimmed to 0.35, so the one flag gives the whole look of a shot moth.
void moth(cairo_t* cr, const MothLook& look, int facing, double x, double y, double scale, double beat,
          double turn = 0, bool dazed = false) {
    MothPose pose;
    pose.facing = facing;
    pose.beat = beat;
    pose.headGlow = 1.2;
    pose.dazed = dazed;
    pose.dim = dazed ? 0.35 : 0;
    drawMothAt(cr, look, pose, x, y, scale, turn);
}

// The gradient reaches zero alpha exactly at the arc's radius, which leaves no visible rim. Call
// it with no path pending, because cairo_arc would join its circle to the current point.
void glow(cairo_t* cr, double x, double y, double r, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    addStop(g, 0, 0xFFF2B0, alpha);
    addStop(g, 1, palette::kEmber, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

} // namespace

// Pictures the pages use: 771 the list bullet, then the guide's illustrations (771 + n for the
// page's IMG N=n): the lantern moth, the lamplighter, the bobber, the ember dart, a falling moth.
void drawPagePictures(SpriteSet& set) {
    {
        Canvas c(9, 9);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 4.5, 4.5, 3.6, 0, 2 * M_PI);
        // The fill keeps the path so that the outline below can stroke the same circle.
        setColour(cr, 0xF0902A);
        cairo_fill_preserve(cr);
        setColour(cr, 0x3A2245);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        cairo_arc(cr, 3.8, 3.8, 1.1, 0, 2 * M_PI);
        setColour(cr, 0xFFF2C0);
        cairo_fill(cr);
        set.put(sprite::PagePictures, c.picture(2));
    }
    {
        Canvas c(kPageW, kPageH);
        moth(c.cr(), kFlyerLook, -1, 62, 52, 0.8, 0.4);
        set.put(sprite::PagePictures + 1, c.picture(2));
    }
    {
        Canvas c(kPageW, kPageH);
        cairo_t* cr = c.cr();
        moth(cr, kCarrierLook, 0, 55, 40, 0.7, 1.0);
        cairo_move_to(cr, 52, 52);
        cairo_line_to(cr, 55, 62);
        cairo_line_to(cr, 58, 52);
        setColour(cr, 0x3A2A30);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        glow(cr, 55, 72, 12, 0.9);
        cairo_rectangle(cr, 51, 64, 8, 12);
        setColour(cr, 0xFFE6A0);
        cairo_fill(cr);
        // Sparks fall away to the lower right, at (50, 82), (56, 86) and (62, 90).
        for (int i = 0; i < 3; ++i) glow(cr, 50 + i * 6, 82 + i * 4, 2.5, 1);
        set.put(sprite::PagePictures + 2, c.picture(2));
    }
    {
        // The bobber: its wavy path drawn behind it.
        Canvas c(kPageW, kPageH);
        cairo_t* cr = c.cr();
        cairo_move_to(cr, 104, 48);
        // The wave crosses its middle row 48 at x = 60 and swings 22 either way, so it stays
        // between rows 26 and 70.
        for (int x = 104; x >= 4; x -= 2) cairo_line_to(cr, x, 48 + 22 * std::sin((x - 60) / 16.0));
        const double dash[] = {3, 3};
        cairo_set_dash(cr, dash, 2, 0);
        setColour(cr, 0xB08A3C, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        // Dashing is context state, so it is switched off before the moth is drawn or its strokes
        // would be dashed too.
        cairo_set_dash(cr, nullptr, 0, 0);
        moth(cr, kFlyerLook, -1, 52, 44, 0.62, 1.6);
        set.put(sprite::PagePictures + 3, c.picture(2));
    }
    {
        // The ember dart: a streak of embers behind a moth in full flight.
        Canvas c(kPageW, kPageH);
        cairo_t* cr = c.cr();
        // The embers grow and brighten towards the moth: radius 5 and alpha 0.25 at x = 10, radius
        // 8 and alpha 0.75 at x = 50.
        for (int i = 0; i < 6; ++i) glow(cr, 10 + i * 8, 52 + (i % 2), 5 + i * 0.6, 0.25 + i * 0.1);
        moth(cr, kFlyerLook, 1, 66, 48, 0.6, 0.9);
        set.put(sprite::PagePictures + 4, c.picture(2));
    }
    {
        // A shot moth tumbling down, shedding glowing scales.
        Canvas c(kPageW, kPageH);
        cairo_t* cr = c.cr();
        moth(cr, kFlyerLook, -1, 58, 46, 0.62, 1.4, -1.3, true);
        for (int i = 0; i < 7; ++i) {
            // The remainder scatters the rows without a random generator: i = 0, 1, 2, 3 gives y =
            // 16, 45, 74, 39.
            const double x = 18 + i * 13, y = 16 + (i * 29) % 64;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, i * 0.7);
            cairo_scale(cr, 2.2, 4);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // Cairo transforms points as they join the path, so the tilted ellipse survives the
            // restore and can be filled afterwards.
            cairo_restore(cr);
            setColour(cr, i % 2 ? 0x8FF0E0 : 0x9A7AE0, 0.9);
            cairo_fill(cr);
        }
        set.put(sprite::PagePictures + 5, c.picture(2));
    }
}
