#include "Moth.h"

#include "Canvas.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

const MothLook kFlyerLook{0x3FC7C0, 0x5B3FA8, 0xFFB347, 0xF4E2C0, 0x8A6A58};
const MothLook kCarrierLook{0xFF8FB0, 0xB0307A, 0xFFE070, 0xFFE8D8, 0x9A5A6A};

namespace {

uint32_t faded(uint32_t c, double dim) {
    return mix(c, mix(c, 0x403848, 0.7), dim);
}

// One wing in its own frame: hinge at the origin, reaching up (negative y), swept back to +x.
void wingPath(cairo_t* cr, double len, double width) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -width * 0.35, -len * 0.35, -width * 0.25, -len * 0.95, width * 0.2, -len);
    cairo_curve_to(cr, width * 0.75, -len * 1.02, width * 1.05, -len * 0.6, width * 0.85, -len * 0.3);
    cairo_curve_to(cr, width * 0.75, -len * 0.1, width * 0.35, 0.05 * len, 0, 0);
    cairo_close_path(cr);
}

void drawWing(cairo_t* cr, const MothLook& look, double angle, double len, double width, double shade,
              double dim) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    wingPath(cr, len, width);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, len * 0.1, 0, 0, len * 1.05);
    addStop(g, 0, faded(scaleColour(look.wingInner, shade), dim));
    addStop(g, 0.55, faded(scaleColour(mix(look.wingInner, look.wingOuter, 0.6), shade), dim));
    addStop(g, 1, faded(scaleColour(look.wingOuter, shade), dim));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.6);
    setColour(cr, 0x24163A, 0.9);
    cairo_stroke(cr);
    // Eye spot and a couple of veins.
    cairo_arc(cr, width * 0.42, -len * 0.62, len * 0.13, 0, 2 * M_PI);
    setColour(cr, faded(scaleColour(look.wingSpot, shade), dim));
    cairo_fill_preserve(cr);
    setColour(cr, 0x24163A, 0.7);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_arc(cr, width * 0.42, -len * 0.62, len * 0.05, 0, 2 * M_PI);
    setColour(cr, 0xFFF6D8, 0.9 * (1 - dim));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width * 0.1, -len * 0.4, width * 0.5, -len * 0.6, width * 0.8, -len * 0.35);
    cairo_set_line_width(cr, 0.8);
    setColour(cr, 0xFFFFFF, 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawAntenna(cairo_t* cr, double x, double y, double dx, double dy) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * 0.3, y + dy * 0.6, x + dx * 0.7, y + dy, x + dx, y + dy * 0.9);
    cairo_set_line_width(cr, 1.3);
    setColour(cr, 0x3A2A30);
    cairo_stroke(cr);
    // Feathery tips.
    for (int i = 1; i <= 3; ++i) {
        const double t = 0.55 + i * 0.13;
        const double px = x + dx * t, py = y + dy * (0.6 + 0.3 * t);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + 2.2, py - 2.2);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px - 2.2, py - 1.2);
    }
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

} // namespace

void drawLanternHead(cairo_t* cr, int facing, double glow, double turn) {
    const double r = 9;
    // Halo first, so it glows around the head.
    cairo_pattern_t* halo = cairo_pattern_create_radial(0, 0, r * 0.5, 0, 0, r * (1.3 + 0.25 * glow));
    addStop(halo, 0, palette::kGlow, std::min(1.0, 0.35 + 0.25 * glow));
    addStop(halo, 1, palette::kEmber, 0);
    cairo_set_source(cr, halo);
    cairo_arc(cr, 0, 0, r * (1.3 + 0.25 * glow), 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);
    drawAntenna(cr, -2, -r + 2, facing == 0 ? -8 : facing * 9 - 3, -9);
    drawAntenna(cr, 2, -r + 2, facing == 0 ? 8 : facing * 9 + 3, -10);
    // The lantern: a warm globe banded by two dark ribs.
    cairo_pattern_t* g = cairo_pattern_create_radial(-2, -3, 1, 0, 0, r);
    addStop(g, 0, mix(0xFFF4C8, 0xFFFFFF, glow / 2));
    addStop(g, 0.6, mix(0xFFC24A, 0xFFE08A, glow / 2));
    addStop(g, 1, 0xE0701E);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0x5A2A18);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    for (double b : {-0.45, 0.45}) {
        cairo_save(cr);
        cairo_scale(cr, 0.35 + std::fabs(b), 1);
        cairo_arc(cr, 0, 0, r, -M_PI / 2, M_PI / 2);
        cairo_restore(cr);
        setColour(cr, 0x8A3A18, 0.55);
        cairo_stroke(cr);
    }
    // Eyes: towards the flight direction, turning round to the viewer when warned.
    const double ex = (facing == 0 ? 0 : facing * 4.0 * (1 - turn));
    const double open = 1.6 + 1.0 * turn;
    for (double side : {-1.0, 1.0}) {
        const double x = ex + side * (facing == 0 ? 3.2 : 2.2 + 1.0 * turn);
        cairo_save(cr);
        cairo_translate(cr, x, -0.5);
        cairo_scale(cr, 1, open / 1.6);
        cairo_arc(cr, 0, 0, 1.6, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, 0x2A1410);
        cairo_fill(cr);
        cairo_arc(cr, x - 0.5, -1.1, 0.55, 0, 2 * M_PI);
        setColour(cr, 0xFFFFFF);
        cairo_fill(cr);
    }
    // A small smile.
    cairo_arc(cr, ex, 2.6, 2.2, 0.25 * M_PI, 0.75 * M_PI);
    setColour(cr, 0x6A2A14);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void drawMoth(cairo_t* cr, const MothLook& look, const MothPose& pose) {
    const int f = pose.facing;
    const double len = 44 * std::max(0.35, pose.spread), width = 40 * std::max(0.5, pose.spread);
    if (f == 0) {
        // Front view: a wing to each side, beating symmetrically.
        for (double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, side * 4, -6);
            cairo_scale(cr, side, 1);
            drawWing(cr, look, -M_PI / 2 + 0.9 - pose.beat * 0.6, len * 0.95, width * 0.9, 1.0, pose.dim);
            drawWing(cr, look, -M_PI / 2 + 1.9 - pose.beat * 0.4, len * 0.7, width * 0.7, 0.85, pose.dim);
            cairo_restore(cr);
        }
    } else {
        // Far wing behind the body, a little darker and offset.
        cairo_save(cr);
        cairo_translate(cr, -f * 6, -8);
        cairo_scale(cr, -f, 1);
        drawWing(cr, look, pose.beat + 0.25, len * 0.92, width * 0.9, 0.72, pose.dim);
        cairo_restore(cr);
    }
    // Body: a fuzzy plump abdomen and thorax.
    cairo_save(cr);
    if (f != 0) {
        cairo_translate(cr, f * -6, 6);
        cairo_rotate(cr, f * -0.2);
        cairo_scale(cr, 1.55, 1);
    } else {
        cairo_translate(cr, 0, 6);
        cairo_scale(cr, 1, 1.35);
    }
    cairo_pattern_t* g = cairo_pattern_create_radial(-3, -5, 2, 0, 0, 15);
    addStop(g, 0, faded(0xFFFFFF, pose.dim));
    addStop(g, 0.5, faded(look.body, pose.dim));
    addStop(g, 1, faded(look.bodyDark, pose.dim));
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 14, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    setColour(cr, 0x3A2434, 0.85);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Fur stripes.
    for (int i = -1; i <= 1; ++i) {
        cairo_save(cr);
        if (f != 0) {
            cairo_translate(cr, f * (-10 - i * 8), 7);
            cairo_scale(cr, 0.35, 1);
            cairo_arc(cr, 0, 0, 11 - std::abs(i) * 2, -M_PI / 2, M_PI / 2);
        } else {
            cairo_translate(cr, 0, 10 + i * 6);
            cairo_scale(cr, 1, 0.3);
            cairo_arc(cr, 0, 0, 12 - std::abs(i) * 3, 0, M_PI);
        }
        cairo_restore(cr);
        setColour(cr, faded(look.bodyDark, pose.dim), 0.6);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
    }
    if (f != 0) {
        cairo_save(cr);
        cairo_translate(cr, -f * 2, -8);
        cairo_scale(cr, -f, 1);
        drawWing(cr, look, pose.beat, len, width, 1.0, pose.dim);
        cairo_restore(cr);
    }
    if (pose.head) {
        cairo_save(cr);
        if (f == 0)
            cairo_translate(cr, 0, -8);
        else
            cairo_translate(cr, f * 26, 1);
        drawLanternHead(cr, f, pose.headGlow, f == 0 ? 1 : 0);
        cairo_restore(cr);
    }
}
