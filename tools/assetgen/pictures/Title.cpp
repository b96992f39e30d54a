/*
 * Paints a 640x480 picture back to front on one canvas and cuts it into sixteen sprites. Later
 * steps cover earlier ones, so the order of the blocks is the depth order, from sky and water up
 * to the lettering. Shapes come from noise and from generators with fixed seeds, so changing the
 * number or order of draws from a generator rearranges what is drawn from it afterwards.
 */
#include "Canvas.h"
#include "Groups.h"
#include "Lettering.h"
#include "Moth.h"
#include "Noise.h"
#include "Palette.h"

#include <cmath>

namespace {

void mothAt(cairo_t* cr, const MothLook& look, double x, double y, double scale, int facing, double beat,
            double tilt) {
    MothPose pose;
    pose.facing = facing;
    pose.beat = beat;
    pose.headGlow = 1.3;
    drawMothAt(cr, look, pose, x, y, scale, tilt);
}

} // namespace

// The title screen: the marsh at dusk, lantern moths rising over the reeds, the name in glowing
// letters. Cut into 4 x 4 opaque tiles of 160 x 120.
void drawTitle(SpriteSet& set, const Fonts& fonts) {
    Canvas c(640, 480);
    cairo_t* cr = c.cr();
    // Sky and water: the palette's world rows squeezed onto the screen.
    const double horizon = 300;
    // One-pixel rows: the 300 above the horizon span palette rows 120 to kHorizon, and those below
    // advance 1.6 rows each, so y = 400 takes the colour of kHorizon + 160.
    for (int y = 0; y < 480; ++y) {
        const uint32_t col = y < horizon ? palette::sky(120 + (y + 0.5) / horizon * (palette::kHorizon - 120))
                                         : palette::water(palette::kHorizon + (y - horizon) * 1.6);
        setColour(cr, col);
        cairo_rectangle(cr, 0, y, 640, 1);
        cairo_fill(cr);
    }
    // The glow of the set sun.
    cairo_pattern_t* sun = cairo_pattern_create_radial(400, horizon, 10, 400, horizon, 260);
    addStop(sun, 0, 0xFFE8A0, 0.9);
    addStop(sun, 0.3, 0xFF9A5A, 0.35);
    addStop(sun, 1, 0xFF6A5A, 0);
    cairo_set_source(cr, sun);
    // The last stop has zero alpha and cairo pads a radial gradient with its end colour, so
    // nothing is added beyond radius 260. The rectangle runs 40 rows past the horizon to tint the
    // water too.
    cairo_rectangle(cr, 0, 0, 640, horizon + 40);
    cairo_fill(cr);
    cairo_pattern_destroy(sun);
    // Far hills and treeline.
    cairo_move_to(cr, 0, horizon);
    for (int x = 0; x <= 640; x += 4)
        cairo_line_to(cr, x, horizon - 18 - 26 * fractalNoise(x / 140.0, 0.5, 71, 3));
    cairo_line_to(cr, 640, horizon);
    cairo_close_path(cr);
    setColour(cr, 0x5A2F6A, 0.75);
    cairo_fill(cr);
    cairo_move_to(cr, 0, horizon);
    // The power 2.5 flattens low noise values so that the peaks stand out as treetops: 0.5 adds
    // 2.1 pixels, 1 adds 12. The step of 2 is fine enough to follow the x / 7 noise.
    for (int x = 0; x <= 640; x += 2)
        cairo_line_to(cr, x,
                      horizon - 4 - 6 * fractalNoise(x / 50.0, 1.5, 72, 2) -
                          12 * std::pow(fractalNoise(x / 7.0, 2.5, 73, 2), 2.5));
    cairo_line_to(cr, 640, horizon);
    cairo_close_path(cr);
    setColour(cr, 0x22163A);
    cairo_fill(cr);
    // Glints on the water.
    ArtRandom r(690);
    // The power 1.5 crowds the glints toward the horizon. Lower ones spread wider and fade: from y
    // = 304 to y = 450 the half-width grows from 66 to 285 pixels and alpha drops from 0.49 to
    // 0.06.
    for (int i = 0; i < 60; ++i) {
        const double y = horizon + 4 + std::pow(r.unit(), 1.5) * 150,
                     x = 400 + r.range(-1, 1) * (60 + (y - horizon) * 1.5);
        setColour(cr, 0xFFE0A0, 0.5 * (1 - (y - horizon) / 170));
        cairo_rectangle(cr, x, std::round(y), r.range(6, 24), 1);
        cairo_fill(cr);
    }
    // Reeds in front, in two depths.
    for (int layer = 0; layer < 2; ++layer) {
        // Each layer has its own seed, so changing one leaves the other layer, the glints and the
        // embers as they are.
        ArtRandom rr(uint64_t(700 + layer));
        const int n = layer ? 70 : 110;
        for (int i = 0; i < n; ++i) {
            const double x = rr.range(-10, 650);
            const double foot = 480, h = layer ? rr.range(90, 220) : rr.range(60, 150);
            const double lean = rr.range(-24, 24), w = layer ? rr.range(4, 7) : rr.range(2, 4);
            cairo_move_to(cr, x - w / 2, foot);
            cairo_curve_to(cr, x - w / 2, foot - h * 0.5, x + lean * 0.6, foot - h * 0.8, x + lean, foot - h);
            cairo_curve_to(cr, x + lean * 0.6 + w * 0.3, foot - h * 0.8, x + w / 2, foot - h * 0.5, x + w / 2,
                           foot);
            cairo_close_path(cr);
            setColour(cr, layer ? mix(0x0A100E, 0x16221C, rr.unit()) : mix(0x1E3030, 0x2E4438, rr.unit()));
            cairo_fill(cr);
            if (rr.unit() < 0.12) {
                cairo_save(cr);
                cairo_translate(cr, x + lean * 0.95, foot - h * 0.92);
                cairo_scale(cr, layer ? 3 : 2, layer ? 11 : 7);
                // The unit circle becomes a tall ellipse under the scale. cairo_restore brings
                // back the matrix but keeps the path, so the fill below still gets the stretched
                // shape.
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                setColour(cr, 0x3A2216);
                cairo_fill(cr);
            }
        }
    }
    mothAt(cr, kFlyerLook, 140, 250, 1.25, 1, 0.2, -0.12);
    mothAt(cr, kCarrierLook, 520, 205, 0.9, 0, 1.4, 0.05);
    mothAt(cr, kFlyerLook, 300, 330, 0.7, -1, 2.2, 0.1);
    // These embers continue the glints' generator, so one more draw per glint would move them all.
    for (int i = 0; i < 30; ++i) {
        const double x = r.range(20, 620), y = r.range(180, 460), rad = r.range(1.2, 3);
        cairo_pattern_t* g = cairo_pattern_create_radial(x, y, 0, x, y, rad * 3);
        addStop(g, 0, 0xFFF2B0, 0.9);
        addStop(g, 1, palette::kEmber, 0);
        cairo_set_source(cr, g);
        cairo_arc(cr, x, y, rad * 3, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    }
    Lettering name{fonts.bold(), 84, 0xFFF4C8, 0xFF8A3A, 0x2A1030, 4, palette::kEmber, 10};
    drawLettering(cr, name, "MARSHFIRE", 320, 96);
    Lettering tag{fonts.bold(), 20, 0xFFE6C0, 0xF0B070, 0x2A1030, 2, palette::kEmber, 0};
    drawLettering(cr, tag, "lantern moths over the marsh at dusk", 320, 160);

    const Picture whole = c.picture(0);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            Picture t = Picture::filled(160, 120, 0, 0);
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 160; ++x) t.setColour(x, y, whole.colourAt(col * 160 + x, row * 120 + y));
            // Tiles are numbered row by row: row 1, column 2 is Title + 6 and copies from x = 320,
            // y = 120.
            set.put(sprite::Title + col + 4 * row, std::move(t));
        }
}
