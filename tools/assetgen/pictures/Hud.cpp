/*
 * Draws the heads-up display pictures and puts them in the sprite set: the shell, digits, labels,
 * clock and ammunition icons, and the large notices. Each builder paints on a Canvas of its own
 * and returns it as a type 2 picture, so antialiased coverage becomes the alpha plane and
 * unpainted areas stay transparent. Text goes through drawLettering, and digits, colon and labels
 * share the base style from hudStyle.
 */
#include "Canvas.h"
#include "Groups.h"
#include "Lettering.h"
#include "Palette.h"

#include <cmath>
#include <string>

namespace {

constexpr int kDigitW = 18, kDigitH = 28; // one cell for every digit: the numbers never jitter

Lettering hudStyle(const Fonts& f, double size) {
    return Lettering{f.bold(), size, 0xFFF6DC, 0xFFC45A, 0x24102C, 2.0, palette::kEmber, 0};
}

Picture digit(const Fonts& f, char ch) {
    Canvas c(kDigitW, kDigitH);
    const char s[2] = {ch, 0};
    // The letter gap of the HUD font is -1, so the last column is left clear.
    drawLettering(c.cr(), hudStyle(f, 25), s, (kDigitW - 1) / 2.0, kDigitH / 2.0);
    return c.picture(2);
}

// The text is anchored 6 pixels in from the right edge, so the anchor moves with the width: x is
// 106 for the 112-wide HITS label.
Picture label(const Fonts& f, const char* text, int w, int h) {
    Canvas c(w, h);
    // hudStyle returns a fresh value, so these overrides do not reach the digits.
    Lettering s = hudStyle(f, 15);
    s.fill = 0xFFE6B0;
    s.fillLow = 0xF0A050;
    s.outlineWidth = 1.6;
    drawLettering(c.cr(), s, text, w - 6, h / 2.0, 1, true);
    return c.picture(2);
}

Picture shell() {
    Canvas c(24, 58);
    cairo_t* cr = c.cr();
    cairo_rectangle(cr, 4, 6, 16, 38);
    cairo_pattern_t* g = cairo_pattern_create_linear(4, 0, 20, 0);
    addStop(g, 0, 0x6A1A1A);
    addStop(g, 0.4, 0xE8503A);
    addStop(g, 0.6, 0xFF8A6A);
    addStop(g, 1, 0x6A1A1A);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The parts overlap so no gap shows: the body ends at y 44 and the brass starts at 42, then
    // the rim covers the brass from 52.
    cairo_rectangle(cr, 3, 42, 18, 12);
    g = cairo_pattern_create_linear(3, 0, 21, 0);
    addStop(g, 0, 0x6A4A18);
    addStop(g, 0.45, 0xF2CE6A);
    addStop(g, 1, 0x6A4A18);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_rectangle(cr, 1, 52, 22, 4);
    setColour(cr, 0x8A6424);
    cairo_fill(cr);
    cairo_move_to(cr, 4, 6);
    cairo_curve_to(cr, 6, 1, 18, 1, 20, 6);
    setColour(cr, 0x8A2A20);
    cairo_fill(cr);
    return c.picture(2);
}

// Both icons keep to the right of the 62-pixel cell, leaving about the first 32 columns clear.
Picture clockIcon(bool ammo) {
    Canvas c(62, 30);
    cairo_t* cr = c.cr();
    if (ammo) {
        for (int i = 0; i < 3; ++i) {
            const double x = 34 + i * 9;
            cairo_rectangle(cr, x, 5, 7, 15);
            setColour(cr, 0xE8503A);
            cairo_fill_preserve(cr);
            setColour(cr, 0x24102C);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
            // The base sticks out half a pixel on each side of its body; at a pitch of 9,
            // neighbouring bases stay 1 pixel apart before outlining.
            cairo_rectangle(cr, x - 0.5, 20, 8, 6);
            setColour(cr, 0xF2CE6A);
            cairo_fill_preserve(cr);
            setColour(cr, 0x24102C);
            cairo_stroke(cr);
        }
        return c.picture(2);
    }
    cairo_arc(cr, 46, 15, 12, 0, 2 * M_PI);
    setColour(cr, 0xFFF1D0);
    cairo_fill_preserve(cr);
    setColour(cr, 0x24102C);
    cairo_set_line_width(cr, 3);
    // Keeps the circle for the second stroke: amber 1.5 wide over ink 3 wide leaves 0.75 of ink on
    // either side.
    cairo_stroke_preserve(cr);
    setColour(cr, 0xF0A050);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_move_to(cr, 46, 15);
    cairo_line_to(cr, 46, 7);
    cairo_move_to(cr, 46, 15);
    cairo_line_to(cr, 52, 17);
    setColour(cr, 0x24102C);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    return c.picture(2);
}

// The canvas size is fixed and the text is not measured here, so a longer text needs a wider
// canvas or smaller size.
Picture notice(const Fonts& f, const char* text, uint32_t top, uint32_t low) {
    Canvas c(420, 96);
    Lettering s{f.bold(), 58, top, low, 0x24102C, 3.5, palette::kEmber, 8};
    drawLettering(c.cr(), s, text, 210, 48, 0, true);
    return c.picture(2);
}

} // namespace

void drawHud(SpriteSet& set, const Fonts& fonts) {
    set.put(sprite::Shell, shell());
    // The ten digits take consecutive sprite numbers, with value d at HudDigits + d.
    for (int d = 0; d < 10; ++d) set.put(sprite::HudDigits + d, digit(fonts, char('0' + d)));
    {
        Canvas c(8, kDigitH);
        // A colon as tall as a digit cell, centred at (8 - 1) / 2 = 3.5 to leave its last column
        // clear too.
        drawLettering(c.cr(), hudStyle(fonts, 25), ":", 3.5, kDigitH / 2.0);
        set.put(sprite::HudDash, c.picture(2));
    }
    set.put(sprite::HitsLabel, label(fonts, "HITS", 112, 30));
    set.put(sprite::ScoreLabel, label(fonts, "SCORE", 76, 30));
    set.put(sprite::AccuracyLabel, label(fonts, "ACCURACY", 128, 30));
    set.put(sprite::Clock, clockIcon(false));
    set.put(sprite::Ammunition, clockIcon(true));
    set.put(sprite::GameOverNotice, notice(fonts, "GAME OVER", 0xFFE0A0, 0xFF6A3A));
    set.put(sprite::ReadyNotice, notice(fonts, "READY", 0xFFFFE0, 0xFFC040));
    set.put(sprite::PausedNotice, notice(fonts, "PAUSED", 0xE0F0FF, 0x9A8AE0));
}
