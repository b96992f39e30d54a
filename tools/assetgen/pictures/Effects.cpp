#include "Canvas.h"
#include "Groups.h"
#include "Noise.h"
#include "Palette.h"

#include <algorithm>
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

// A barrel in perspective: from (bx, by) at the breech, w wide, up to the muzzle (tx, ty), tw wide.
void barrel(cairo_t* cr, double bx, double by, double w, double tx, double ty, double tw) {
    cairo_move_to(cr, tx - tw / 2, ty);
    cairo_line_to(cr, tx + tw / 2, ty);
    cairo_line_to(cr, bx + w / 2, by);
    cairo_line_to(cr, bx - w / 2, by);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(bx - w / 2, 0, bx + w / 2, 0);
    addStop(g, 0, 0x15131C);
    addStop(g, 0.3, 0x4E4E66);
    addStop(g, 0.45, 0xC4C6DA);
    addStop(g, 0.6, 0x5A5A72);
    addStop(g, 1, 0x111018);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0x07060C);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// A brass band round both barrels at height y, as wide as they are there.
void band(cairo_t* cr, double cx, double y, double half) {
    cairo_save(cr);
    cairo_translate(cr, cx, y);
    cairo_scale(cr, half, 2.2);
    cairo_arc(cr, 0, 0, 1, 0, M_PI);
    cairo_restore(cr);
    cairo_set_line_width(cr, 3.2);
    setColour(cr, 0x8A5E1E);
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.4);
    setColour(cr, 0xFFDC8A);
    cairo_stroke(cr);
}

// The gun seen from behind: two blued barrels narrowing towards the aim point over a wooden
// fore-end, a brass receiver with a small lantern set in it, and the stock. Breaking it open
// tips the barrels down, so they look shorter and the two chambers show.
Picture gun(double drop, double open, bool smoke) {
    Canvas c(kGunW, kGunH);
    cairo_t* cr = c.cr();
    cairo_translate(cr, 0, drop);
    const double bx = kMuzzleX - 5, by = 118; // breech centre
    const double topY = 8 + open * 52, spread = 5 + open * 3;
    const double tx = kMuzzleX + open * 4;
    // Fore-end under the barrels.
    cairo_move_to(cr, bx - 20, by);
    cairo_curve_to(cr, bx - 18, by - 30, tx - 10, topY + 60 + open * 10, tx - 7, topY + 52);
    cairo_line_to(cr, tx + 7, topY + 52);
    cairo_curve_to(cr, tx + 10, topY + 60 + open * 10, bx + 18, by - 30, bx + 20, by);
    cairo_close_path(cr);
    cairo_pattern_t* fore = cairo_pattern_create_linear(bx - 20, 0, bx + 20, 0);
    addStop(fore, 0, 0x3A1C0E);
    addStop(fore, 0.5, 0x9A5630);
    addStop(fore, 1, 0x3A1C0E);
    cairo_set_source(cr, fore);
    cairo_fill(cr);
    cairo_pattern_destroy(fore);
    for (int b = -1; b <= 1; b += 2) barrel(cr, bx + b * 11, by, 21, tx + b * spread, topY, 9);
    // The rib between the barrels and its bead sight.
    cairo_move_to(cr, bx, by - 4);
    cairo_line_to(cr, tx, topY + 3);
    setColour(cr, 0x2A2A38);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    cairo_arc(cr, tx, topY + 3, 1.8, 0, 2 * M_PI);
    setColour(cr, 0xFFE6A0);
    cairo_fill(cr);
    for (int b = -1; b <= 1; b += 2) {
        cairo_save(cr);
        cairo_translate(cr, tx + b * spread, topY);
        cairo_scale(cr, 4.3, 1.8);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, 0x030205);
        cairo_fill(cr);
    }
    for (double t : {0.28, 0.7}) {
        const double y = topY + (by - topY) * t, half = (spread + 4.5) + (22 - spread - 4.5) * t;
        band(cr, tx + (bx - tx) * t, y, half);
    }
    if (open > 0) {
        // The opened breech: two chambers, the right one taking a fresh shell.
        for (int b = -1; b <= 1; b += 2) {
            cairo_save(cr);
            cairo_translate(cr, bx + b * 11, by - 2);
            cairo_scale(cr, 8, 4 * open + 1);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColour(cr, 0x050408);
            cairo_fill_preserve(cr);
            setColour(cr, 0xC9953A);
            cairo_set_line_width(cr, 1.5);
            cairo_stroke(cr);
        }
        if (open > 0.75) {
            cairo_arc(cr, bx + 11, by - 2, 5.5, 0, 2 * M_PI);
            setColour(cr, 0xD9A640);
            cairo_fill(cr);
            cairo_arc(cr, bx + 11, by - 2, 2.2, 0, 2 * M_PI);
            setColour(cr, 0xC8402A);
            cairo_fill(cr);
        }
    }
    // Receiver: a brass block with a lantern window that glows while the gun is ready.
    cairo_move_to(cr, bx - 25, by + 2);
    cairo_line_to(cr, bx + 25, by + 2);
    cairo_line_to(cr, bx + 28, by + 22);
    cairo_line_to(cr, bx - 28, by + 22);
    cairo_close_path(cr);
    cairo_pattern_t* brass = cairo_pattern_create_linear(0, by, 0, by + 22);
    addStop(brass, 0, 0xF4D08A);
    addStop(brass, 0.5, 0xB07A2E);
    addStop(brass, 1, 0x6A4416);
    cairo_set_source(cr, brass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(brass);
    setColour(cr, 0x2A1808);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    glowDot(cr, bx, by + 12, 14, 0xFFF0B0, palette::kEmber, open > 0 ? 0.35 : 0.85);
    cairo_rectangle(cr, bx - 4, by + 7, 8, 10);
    setColour(cr, open > 0 ? 0xB0702A : 0xFFE08A);
    cairo_fill_preserve(cr);
    setColour(cr, 0x3A2410);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Stock.
    cairo_move_to(cr, bx - 28, by + 22);
    cairo_curve_to(cr, bx - 34, by + 34, bx - 44, by + 46, bx - 50, kGunH + 4);
    cairo_line_to(cr, bx + 50, kGunH + 4);
    cairo_curve_to(cr, bx + 44, by + 46, bx + 34, by + 34, bx + 28, by + 22);
    cairo_close_path(cr);
    cairo_pattern_t* wood = cairo_pattern_create_linear(bx - 50, 0, bx + 50, 0);
    addStop(wood, 0, 0x2E160A);
    addStop(wood, 0.35, 0x7A3E1E);
    addStop(wood, 0.5, 0xA8643A);
    addStop(wood, 0.65, 0x7A3E1E);
    addStop(wood, 1, 0x2E160A);
    cairo_set_source(cr, wood);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(wood);
    setColour(cr, 0x160804);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, bx + i * 7, by + 26);
        cairo_curve_to(cr, bx + i * 9, by + 36, bx + i * 12 + 3, by + 44, bx + i * 15, kGunH);
    }
    setColour(cr, 0x2A1208, 0.45);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (smoke) {
        for (int i = 0; i < 4; ++i)
            glowDot(cr, tx - 4 + i * 4, topY - 2 - i * 3, 9 + i * 2, 0xD8D0E0, 0x6A6080, 0.35);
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

// A streak of a fast flyer's trail. The game lays one every tick, reaching back from the moth;
// each is longer than the fastest flyer moves in a tick (135 pixels), so they join into one
// streak that fades behind it. The ends fade out over about the length they overlap at that
// speed, so the joins do not show as brighter knots, and the same picture serves both ways.
constexpr int kEmberLength = 150, kEmberHeight = 12;

Picture ember() {
    Canvas c(kEmberLength, kEmberHeight);
    const double fade = 18;
    for (int y = 0; y < kEmberHeight; ++y) {
        // Across: a white-hot core in an orange glow that dies out at the edges.
        const double v = std::abs((y + 0.5) - kEmberHeight / 2.0) / (kEmberHeight / 2.0);
        const double across = std::exp(-3.2 * v * v) * (1 - v * v);
        const uint32_t colour =
            v < 0.3 ? mix(0xFFF6C8, 0xFFC060, v / 0.3) : mix(0xFFC060, 0xFF5A18, (v - 0.3) / 0.7);
        for (int x = 0; x < kEmberLength; ++x) {
            const double fromEnd = std::min(x + 0.5, kEmberLength - x - 0.5);
            const double t = std::min(1.0, fromEnd / fade);
            const double along = t * t * (3 - 2 * t);
            c.blendPixel(x, y, colour, across * along);
        }
    }
    c.finishPixels();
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
    set.put(sprite::GunAtRest, gun(0, 0, false));
    set.put(sprite::GunFired, gun(5, 0, true));
    set.put(sprite::GunReloading, gun(0, 0.5, false));
    set.put(sprite::GunReloaded, gun(0, 1.0, false));
    set.put(sprite::MuzzleFlash, muzzleFlash());
    for (int f = 0; f < sprite::MissMarkEnd - sprite::MissMark; ++f)
        set.put(sprite::MissMark + f, missMark(f));
    set.put(sprite::MissMarkEnd, Picture::filled(kMissSize, kMissSize, 2, 0, 255));
    set.put(sprite::Crosshair, crosshair());
}

void drawParticles(SpriteSet& set) {
    set.put(sprite::Smoke, smokePuff());
    set.put(sprite::Ember, ember());
    for (int f = 0; f < 5; ++f) set.put(sprite::Scale + f, scale(f));
    const uint32_t bloom[4] = {0xFFC040, 0xFF70B0, 0x50E0D0, 0xC0A0FF};
    for (int g = 0; g < 4; ++g)
        for (int f = 0; f < 5; ++f) set.put(sprite::Sparkles + 5 * g + f, sparkle(bloom[g], f));
    const uint32_t sparks[4] = {0xFFB040, 0xFF7030, 0xFFE070, 0xFF9060};
    for (int g = 0; g < 4; ++g)
        for (int f = 0; f < 5; ++f) {
            set.put(sprite::DropsRight + 5 * g + f, drop(sparks[g], f % 4, 1));
            set.put(sprite::DropsLeft + 5 * g + f, drop(sparks[g], f % 4, -1));
        }
}
