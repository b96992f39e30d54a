#include "Canvas.h"
#include "Groups.h"
#include "Noise.h"
#include "Palette.h"

#include <cmath>

namespace {

void glowDot(cairo_t* cr, double x, double y, double r, uint32_t core, uint32_t edge, double alpha) {
    cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, r);
    addStop(g, 0, core, alpha);
    addStop(g, 0.35, mix(core, edge, 0.4), alpha * 0.8);
    addStop(g, 1, edge, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void star(cairo_t* cr, double x, double y, double r, double inner, int points, double turn) {
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn + i * M_PI / points;
        const double rr = i % 2 ? inner : r;
        if (i == 0)
            cairo_move_to(cr, x + rr * std::sin(a), y - rr * std::cos(a));
        else
            cairo_line_to(cr, x + rr * std::sin(a), y - rr * std::cos(a));
    }
    cairo_close_path(cr);
}

// The gun: a stubby two-barrelled lantern gun seen from behind, its muzzle on the aim point.
constexpr int kGunW = 150, kGunH = 170;
constexpr double kMuzzleX = 329 - (640 - kGunW) / 2; // the shot lands 9 pixels right of centre

Picture gun(double drop, double open, bool smoke) {
    Canvas c(kGunW, kGunH);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 0, drop);
    // Barrels, hinged near the stock; breaking open tips them down and aside.
    cairo_save(cr);
    cairo_translate(cr, kMuzzleX - 6, 118);
    cairo_rotate(cr, -open * 0.5);
    cairo_translate(cr, -(kMuzzleX - 6), -118 - open * 10);
    for (int b = 0; b < 2; ++b) {
        const double side = b ? 1 : -1;
        const double topX = kMuzzleX + side * 5, botX = kMuzzleX - 6 + side * 15;
        cairo_move_to(cr, topX - 4.5, 8);
        cairo_line_to(cr, topX + 4.5, 8);
        cairo_line_to(cr, botX + 11, 125);
        cairo_line_to(cr, botX - 11, 125);
        cairo_close_path(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(botX - 11, 0, botX + 11, 0);
        addStop(g, 0, 0x1C1A26);
        addStop(g, 0.35, 0x6A6A82);
        addStop(g, 0.5, 0xB8B8CC);
        addStop(g, 0.7, 0x4A4A5E);
        addStop(g, 1, 0x16141E);
        cairo_set_source(cr, g);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(g);
        setColour(cr, 0x0C0A12);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, topX, 8);
        cairo_scale(cr, 4.5, 2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, 0x050408);
        cairo_fill(cr);
    }
    // Brass bands.
    for (double y : {40.0, 92.0}) {
        const double half = 10 + (y - 8) / 117 * 18;
        cairo_rectangle(cr, kMuzzleX - 6 - half - 2, y, 2 * half + 4, 5);
        setColour(cr, 0xC9953A);
        cairo_fill(cr);
        cairo_rectangle(cr, kMuzzleX - 6 - half - 2, y, 2 * half + 4, 1.5);
        setColour(cr, 0xFFE2A0);
        cairo_fill(cr);
    }
    if (open > 0.5) {
        // A fresh shell slides in.
        cairo_rectangle(cr, kMuzzleX + 8, 128, 10, 22);
        setColour(cr, 0xC8402A);
        cairo_fill(cr);
        cairo_rectangle(cr, kMuzzleX + 8, 146, 10, 5);
        setColour(cr, 0xD9A640);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    // Stock and grip.
    cairo_move_to(cr, kMuzzleX - 36, 120);
    cairo_curve_to(cr, kMuzzleX - 44, 140, kMuzzleX - 52, 160, kMuzzleX - 56, 172);
    cairo_line_to(cr, kMuzzleX + 48, 172);
    cairo_curve_to(cr, kMuzzleX + 42, 158, kMuzzleX + 34, 140, kMuzzleX + 26, 120);
    cairo_close_path(cr);
    cairo_pattern_t* wood = cairo_pattern_create_linear(kMuzzleX - 56, 0, kMuzzleX + 48, 0);
    addStop(wood, 0, 0x3A1E12);
    addStop(wood, 0.4, 0x8A4A26);
    addStop(wood, 0.55, 0xB0683A);
    addStop(wood, 1, 0x3A1E12);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    setColour(cr, 0x1A0C08);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A small lantern set in the stock glows when the gun is ready.
    glowDot(cr, kMuzzleX - 5, 146, 13, 0xFFF0B0, palette::kEmber, open > 0 ? 0.4 : 0.9);
    cairo_arc(cr, kMuzzleX - 5, 146, 5, 0, 2 * M_PI);
    setColour(cr, open > 0 ? 0xB0702A : 0xFFD070);
    cairo_fill(cr);
    if (smoke) {
        for (int i = 0; i < 4; ++i)
            glowDot(cr, kMuzzleX - 4 + i * 4, 6 - i * 3, 9 + i * 2, 0xD8D0E0, 0x6A6080, 0.35);
    }
    return c.picture(2);
}

Picture muzzleFlash() {
    Canvas c(57, 57);
    cairo_t* cr = c.cr();
    glowDot(cr, 28.5, 28.5, 28, 0xFFFFF0, palette::kEmber, 1);
    star(cr, 28.5, 28.5, 26, 7, 8, 0.2);
    setColour(cr, 0xFFE890, 0.85);
    cairo_fill(cr);
    star(cr, 28.5, 28.5, 15, 5, 6, 0.5);
    setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
    return c.picture(2);
}

// Where a shot missed: a puff of marsh mist with a ring and a spray of sparks that spreads,
// holds for a moment and fades over its 14 frames.
constexpr int kMissSize = 48;
Picture missMark(int frame) {
    Canvas c(kMissSize, kMissSize);
    cairo_t* cr = c.cr();
    const double t = frame / 13.0, m = kMissSize / 2.0;
    const double fade = frame < 6 ? 1.0 : 1.0 - (frame - 6) / 8.0;
    glowDot(cr, m, m, 9 + 12 * t, 0xFFF0D0, 0xB890C8, 0.75 * fade);
    cairo_arc(cr, m, m, 6 + 15 * t, 0, 2 * M_PI);
    setColour(cr, 0xFFF4E0, 0.9 * fade);
    cairo_set_line_width(cr, 2.6 - 1.6 * t);
    cairo_stroke(cr);
    ArtRandom r(512);
    for (int i = 0; i < 10; ++i) {
        const double a = r.range(0, 2 * M_PI), d = r.range(8, 20) * (0.35 + 0.75 * t);
        const double x = m + d * std::cos(a), y = m + d * std::sin(a) + 4 * t * t; // sparks sink a little
        glowDot(cr, x, y, 3.2, 0xFFFFFF, palette::kEmber, fade);
    }
    return c.picture(2);
}

Picture crosshair() {
    Canvas c(31, 31);
    cairo_t* cr = c.cr();
    for (int pass = 0; pass < 2; ++pass) {
        cairo_set_line_width(cr, pass ? 1.5 : 3.5);
        setColour(cr, pass ? 0xFFD27A : 0x2A1430, pass ? 1 : 0.8);
        cairo_arc(cr, 15.5, 15.5, 10, 0, 2 * M_PI);
        cairo_stroke(cr);
        for (int i = 0; i < 4; ++i) {
            const double a = i * M_PI / 2;
            cairo_move_to(cr, 15.5 + 6 * std::cos(a), 15.5 + 6 * std::sin(a));
            cairo_line_to(cr, 15.5 + 14.5 * std::cos(a), 15.5 + 14.5 * std::sin(a));
        }
        cairo_stroke(cr);
    }
    cairo_rectangle(cr, 15, 15, 1, 1);
    setColour(cr, 0xFFFFFF);
    cairo_fill(cr);
    return c.picture(2);
}

Picture smokePuff() {
    Canvas c(22, 22);
    glowDot(c.cr(), 11, 11, 10.5, 0xB8A8C8, 0x4A3A5A, 0.7);
    return c.picture(2);
}

// An ember of a fast flyer's trail: a short bright streak, the same both ways, so the fading
// row of them behind the moth reads as one trail.
Picture ember() {
    Canvas c(30, 12);
    cairo_t* cr = c.cr();
    cairo_save(cr);
    cairo_translate(cr, 15, 6);
    cairo_scale(cr, 14, 5);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    addStop(g, 0, 0xFFF6C8, 1);
    addStop(g, 0.35, 0xFFB040, 0.85);
    addStop(g, 1, 0xFF4A10, 0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    glowDot(cr, 15, 6, 3.5, 0xFFFFFF, 0xFFD070, 1);
    return c.picture(2);
}

// A glowing wing scale, swinging as it drifts down.
Picture scale(int frame) {
    Canvas c(14, 14);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 7, 7);
    cairo_rotate(cr, (frame - 2) * 0.45);
    cairo_scale(cr, 1, 0.55 + 0.1 * std::abs(frame - 2));
    cairo_move_to(cr, 0, -6);
    cairo_curve_to(cr, 4, -3, 4, 3, 0, 6);
    cairo_curve_to(cr, -4, 3, -4, -3, 0, -6);
    cairo_pattern_t* g = cairo_pattern_create_linear(-4, 0, 4, 0);
    addStop(g, 0, 0x5B3FA8);
    addStop(g, 0.5, 0x8FF0E0);
    addStop(g, 1, 0x3FC7C0);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0xFFF6D8, 0.8);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    return c.picture(2);
}

// Sparkles around a carrier: each group a colour, each frame a further stage of the bloom.
Picture sparkle(uint32_t colour, int frame) {
    Canvas c(24, 24);
    cairo_t* cr = c.cr();
    const double s = 0.35 + frame * 0.16;
    glowDot(cr, 12, 12, 11 * s + 2, 0xFFFFFF, colour, 0.8);
    star(cr, 12, 12, 11.5 * s, 2.2 * s, 4, frame * 0.2);
    setColour(cr, mix(colour, 0xFFFFFF, 0.55));
    cairo_fill(cr);
    return c.picture(2);
}

// A spark dripping from a lantern; four frames of flicker (the fifth is never shown).
Picture drop(uint32_t colour, int frame, int dir) {
    Canvas c(12, 16);
    cairo_t* cr = c.cr();
    const double stretch = 1 + 0.15 * (frame % 2), lean = dir * (frame - 1.5) * 0.12;
    cairo_translate(cr, 6, 9);
    cairo_rotate(cr, lean);
    cairo_scale(cr, 1, stretch);
    glowDot(cr, 0, 0, 6, 0xFFFFFF, colour, 0.9);
    cairo_move_to(cr, 0, -7);
    cairo_curve_to(cr, 2.5, -2, 3, 2, 0, 3);
    cairo_curve_to(cr, -3, 2, -2.5, -2, 0, -7);
    setColour(cr, mix(colour, 0xFFFFFF, 0.6));
    cairo_fill(cr);
    return c.picture(2);
}

} // namespace

void drawGunAndMarks(SpriteSet& set) {
    set.put(507, gun(0, 0, false));
    set.put(508, gun(5, 0, true));
    set.put(509, gun(2, 0.5, false));
    set.put(510, gun(3, 1.0, false));
    set.put(511, muzzleFlash());
    for (int f = 0; f < 14; ++f) set.put(512 + f, missMark(f));
    set.put(526, Picture::filled(kMissSize, kMissSize, 2, 0, 255));
    set.put(527, crosshair());
}

void drawParticles(SpriteSet& set) {
    set.put(604, smokePuff());
    set.put(605, ember());
    for (int f = 0; f < 5; ++f) set.put(606 + f, scale(f));
    const uint32_t bloom[4] = {0xFFC040, 0xFF70B0, 0x50E0D0, 0xC0A0FF};
    for (int g = 0; g < 4; ++g)
        for (int f = 0; f < 5; ++f) set.put(611 + 5 * g + f, sparkle(bloom[g], f));
    const uint32_t sparks[4] = {0xFFB040, 0xFF7030, 0xFFE070, 0xFF9060};
    for (int g = 0; g < 4; ++g)
        for (int f = 0; f < 5; ++f) {
            set.put(631 + 5 * g + f, drop(sparks[g], f % 4, 1));
            set.put(651 + 5 * g + f, drop(sparks[g], f % 4, -1));
        }
}
