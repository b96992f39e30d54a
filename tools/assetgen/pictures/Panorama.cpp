#include "Canvas.h"
#include "Groups.h"
#include "Noise.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kBackW = 128, kBackH = 160; // 469..476, the far shore
constexpr double kBandTop = 397;          // world row of the band's first row
constexpr int kSkyH = 977;                // 506 spans the whole world height
constexpr int kKeyTop = 397, kKeyBottom = 521;
constexpr int kMidW = 128, kMidH = 110; // 477..484, from world row 522
constexpr int kRowW = 64, kRowH = 13;   // 493..504 fill the channel under the reeds
constexpr double kRowTop = 632;
constexpr int kGroundW = 128, kGroundH = 160; // 505
constexpr double kGroundTop = 645;
constexpr int kFrontW = 160, kFrontH = 266; // 485, 486

double coverage(double pixelTop, double edge) {
    return std::clamp(pixelTop + 1 - edge, 0.0, 1.0);
}

// Cuts a strip into equal tiles and puts them as consecutive numbers.
void putTiles(SpriteSet& set, int first, const Picture& strip, int tileW) {
    for (int t = 0; t * tileW < strip.width; ++t) {
        Picture p = Picture::filled(tileW, strip.height, strip.type, 0);
        p.key = strip.key;
        for (int y = 0; y < strip.height; ++y)
            for (int x = 0; x < tileW; ++x) {
                p.setColour(x, y, strip.colourAt(t * tileW + x, y));
                if (strip.type == 2)
                    p.alpha[size_t(y * tileW + x)] = strip.alpha[size_t(y * strip.width + t * tileW + x)];
            }
        set.put(first + t, std::move(p));
    }
}

// Water with faint horizontal ripples that depend on the row only, so the layer that moves at
// its own pace under the others never shows a seam.
uint32_t calmWater(double worldY) {
    const double ripple = hashUnit(int(worldY), 7, 91) * 0.08 + std::sin(worldY * 1.7) * 0.03;
    return scaleColour(palette::water(worldY), 1.0 + ripple);
}

// The far shore, 1024 pixels that wrap: sky, hazy hills, a dark treeline, then the bright water
// that mirrors them.
Picture farShore() {
    const int w = 2 * 4 * kBackW;
    Picture p = Picture::filled(w, kBackH, 0, 0);
    std::vector<double> hills(static_cast<size_t>(w)), trees(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) {
        hills[size_t(x)] = 448 + 40 * fractalNoise(x / 128.0, 0.5, 11, 3, 8);
        const double spikes = std::pow(fractalNoise(x / 8.0, 3.5, 12, 2, 128), 2.5);
        trees[size_t(x)] = 486 + 9 * fractalNoise(x / 64.0, 1.5, 13, 2, 16) - 16 * spikes;
    }
    for (int row = 0; row < kBackH; ++row) {
        const double wy = kBandTop + row;
        for (int x = 0; x < w; ++x) {
            uint32_t c;
            if (wy + 0.5 < palette::kHorizon) {
                c = palette::sky(wy + 0.5);
                const uint32_t haze = mix(palette::sky(hills[size_t(x)]), 0x45275E, 0.55);
                c = mix(c, haze, coverage(wy, hills[size_t(x)]));
                c = mix(c, 0x22163A, coverage(wy, trees[size_t(x)]));
            } else {
                const double depth = wy - palette::kHorizon;
                const double wobble =
                    2.0 * (valueNoise(x / 16.0, wy * 0.6, 21, 64) - 0.5) * std::min(1.0, depth / 6);
                c = palette::water(wy + 0.5);
                const double mirror = 2 * palette::kHorizon - wy;
                const int mx = std::clamp(int(x + wobble * 3), 0, w - 1);
                if (mirror > trees[size_t(mx)]) c = mix(c, 0x3A2450, 0.75 * std::max(0.0, 1 - depth / 28));
                const double streak = valueNoise(x / 32.0, wy * 0.45, 22, 32);
                if (streak > 0.72)
                    c = mix(c, 0xFFE0A0, (streak - 0.72) * 1.6 * std::max(0.0, 1 - depth / 40));
            }
            p.setColour(x, row, c);
        }
    }
    return p;
}

Picture skyTile() {
    Picture p = Picture::filled(kBackW, kSkyH, 1, 0);
    p.key = art::kSkyKey;
    for (int y = 0; y < kSkyH; ++y)
        for (int x = 0; x < kBackW; ++x) {
            uint32_t c;
            if (y < kKeyTop)
                c = palette::sky(y + 0.5);
            else if (y <= kKeyBottom)
                c = art::kSkyKey;
            else
                c = calmWater(y);
            p.setColour(x, y, c);
        }
    // A few faint stars high up; the tile repeats every 128 pixels, so they stay sparse and dim.
    ArtRandom r(506);
    for (int i = 0; i < 9; ++i) {
        const int x = r.below(kBackW), y = 4 + r.below(190);
        p.setColour(x, y, mix(p.colourAt(x, y), 0xFFF4E0, r.range(0.35, 0.7) * (1 - y / 260.0)));
    }
    return p;
}

// One reed: a tapering curved blade from its foot up to its tip, lit on one side by the glow.
void reed(cairo_t* cr, double x, double foot, double tip, double lean, double width, uint32_t colour,
          double glow) {
    cairo_move_to(cr, x - width / 2, foot);
    cairo_curve_to(cr, x - width / 2, foot - (foot - tip) * 0.5, x + lean * 0.6, tip + (foot - tip) * 0.2,
                   x + lean, tip);
    cairo_curve_to(cr, x + lean * 0.6 + width * 0.3, tip + (foot - tip) * 0.2, x + width / 2,
                   foot - (foot - tip) * 0.5, x + width / 2, foot);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
    if (glow > 0) {
        cairo_move_to(cr, x - width / 2 + 0.3, foot - (foot - tip) * 0.15);
        cairo_curve_to(cr, x - width / 2, foot - (foot - tip) * 0.5, x + lean * 0.6, tip + (foot - tip) * 0.2,
                       x + lean, tip);
        cairo_set_line_width(cr, 0.7);
        setColour(cr, palette::kEmber, glow);
        cairo_stroke(cr);
    }
}

void cattail(cairo_t* cr, double x, double y, double len) {
    const double w = std::max(1.6, len * 0.15);
    cairo_move_to(cr, x, y - len * 0.05);
    cairo_line_to(cr, x, y - len * 0.35);
    setColour(cr, 0x2A1A12);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, x, y + len / 2);
    cairo_scale(cr, w, len / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(x - w, 0, x + w, 0);
    addStop(g, 0, 0x5A3420);
    addStop(g, 0.5, 0x3B2418);
    addStop(g, 1, 0x24140C);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

struct Clump {
    double x, foot, height;
    int reeds;
    uint32_t seed;
};

void drawClump(cairo_t* cr, const Clump& c, double scale, uint32_t dark, uint32_t light, double glow) {
    ArtRandom r(c.seed);
    for (int i = 0; i < c.reeds; ++i) {
        const double dx = r.range(-1, 1) * 14 * scale;
        const double h = c.height * r.range(0.45, 1.0);
        const double lean = r.range(-0.35, 0.35) * h * 0.5;
        const uint32_t col = mix(dark, light, r.range(0, 0.7));
        reed(cr, c.x + dx, c.foot + 2, c.foot - h, lean, r.range(1.4, 2.6) * scale, col,
             glow * r.range(0.3, 1));
        if (r.unit() < 0.18) cattail(cr, c.x + dx + lean * 0.93, c.foot - h * 0.9, 7 * scale);
    }
}

// The middle band: reed beds on a low mud bank, open water between them. Every group starts and
// ends with the same wrapped bank and clumps near its edges, so groups join in any order.
Picture reedBand(uint32_t seed, bool special) {
    const int w = 4 * kMidW;
    Canvas cv(w, kMidH);
    cairo_t* cr = cv.cr();
    std::vector<double> bank(static_cast<size_t>(w));
    for (int x = 0; x < w; ++x) bank[size_t(x)] = 86 + 9 * fractalNoise(x / 64.0, 0.5, 31, 3, 8);
    // Low pads of grass on the bank's top, then the bank itself.
    cairo_move_to(cr, 0, kMidH);
    for (int x = 0; x < w; ++x) cairo_line_to(cr, x, bank[size_t(x)]);
    cairo_line_to(cr, w, bank[0]);
    cairo_line_to(cr, w, kMidH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 78, 0, kMidH);
    addStop(g, 0, 0x35402C);
    addStop(g, 1, 0x181E1A);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The lit rim runs past both edges so the joins between groups stay unbroken.
    cairo_move_to(cr, -1, bank[size_t(w - 1)]);
    for (int x = 0; x < w; ++x) cairo_line_to(cr, x, bank[size_t(x)]);
    cairo_line_to(cr, w, bank[0]);
    cairo_line_to(cr, w + 1, bank[1]);
    cairo_set_line_width(cr, 1.2);
    setColour(cr, 0xC08A5A, 0.55);
    cairo_stroke(cr);

    // Evening mist lying over the water between the reed beds.
    for (int y = 40; y < 96; ++y) {
        const double band = std::sin((y - 40) / 56.0 * M_PI);
        for (int x = 0; x < w; ++x) {
            const double a = 0.28 * band * (0.35 + 0.65 * fractalNoise(x / 64.0, y / 18.0, 33, 2, 8));
            cv.blendPixel(x, y, 0xE0C0D8, a);
        }
    }
    cv.finishPixels();
    std::vector<Clump> clumps;
    ArtRandom edge(77);
    for (int i = 0; i < 3; ++i) // shared by every group, wrapped across the edge
        clumps.push_back({edge.range(-40, 40), 90, edge.range(50, 95), 14, uint32_t(700 + i)});
    ArtRandom r(seed);
    const int interior = special ? 3 : 6;
    for (int i = 0; i < interior; ++i) {
        const double x = 80 + (w - 160) * (i + r.range(0.1, 0.9)) / interior;
        clumps.push_back({x, 92, r.range(special ? 40 : 55, special ? 70 : 102), 10 + r.below(10),
                          seed * 31 + uint32_t(i)});
    }
    if (special) {
        // A dead tree on a hummock marks the landing where the jetty and the boat lie.
        cairo_move_to(cr, 300, 92);
        cairo_curve_to(cr, 302, 70, 296, 50, 304, 28);
        cairo_curve_to(cr, 306, 22, 312, 16, 322, 12);
        cairo_move_to(cr, 303, 40);
        cairo_curve_to(cr, 296, 34, 288, 30, 280, 30);
        cairo_move_to(cr, 305, 56);
        cairo_curve_to(cr, 312, 50, 322, 48, 330, 40);
        cairo_set_line_width(cr, 3.2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColour(cr, 0x1A1620);
        cairo_stroke(cr);
    }
    for (const Clump& c : clumps)
        for (int shift : {-w, 0, w}) {
            Clump s = c;
            s.x += shift;
            if (s.x > -60 && s.x < w + 60) drawClump(cr, s, 1.0, palette::kReedDark, palette::kReed, 0.35);
        }
    return cv.picture(2);
}

// The channel under the reeds: the same water as the layer behind, with glints that drift.
Picture channel(int variant, int frame) {
    Canvas cv(kRowW, kRowH);
    cairo_t* cr = cv.cr();
    for (int y = 0; y < kRowH; ++y) {
        setColour(cr, calmWater(kRowTop + y));
        cairo_rectangle(cr, 0, y, kRowW, 1);
        cairo_fill(cr);
    }
    ArtRandom r(uint32_t(40 + variant));
    for (int i = 0; i < 5; ++i) {
        const double x = r.range(0, kRowW), y = r.range(2, kRowH - 2), len = r.range(4, 10);
        const double drift = (frame - 1) * r.range(1.0, 2.5);
        setColour(cr, 0xF2B878, 0.35 + 0.15 * frame);
        cairo_rectangle(cr, std::fmod(x + drift + kRowW, kRowW) - len / 2, std::round(y), len, 1);
        cairo_fill(cr);
    }
    if (variant >= 2) {
        // Lily pads, bobbing a pixel with the ripples; one carries a small flower.
        const double bob = frame == 1 ? 0.6 : 0;
        for (int i = 0; i < 3; ++i) {
            const double x = 12 + i * 19 + (variant - 2) * 6, y = 6.5 + (i % 2) * 2 + bob;
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_scale(cr, 1, 0.38);
            cairo_move_to(cr, 0, 0);
            cairo_arc(cr, 0, 0, 6, 0.35, 2 * M_PI - 0.1);
            cairo_close_path(cr);
            cairo_restore(cr);
            setColour(cr, 0x2F5A3A);
            cairo_fill(cr);
        }
        setColour(cr, 0xF5A0C0);
        cairo_arc(cr, 31 + (variant - 2) * 6, 6 + bob, 2.0, 0, 2 * M_PI);
        cairo_fill(cr);
        setColour(cr, 0xFFE7A0);
        cairo_arc(cr, 31 + (variant - 2) * 6, 5.6 + bob, 0.8, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    return cv.picture(2);
}

// The near shore: the channel's water over its top rows, then a muddy grass bank that the jetty
// reaches out from, with a few pools of sky. Everything repeats every tile.
constexpr int kBankTop = 30;
Picture groundRow() {
    Canvas cv(kGroundW, kGroundH);
    cairo_t* cr = cv.cr();
    for (int y = 0; y < kBankTop + 8; ++y) {
        setColour(cr, calmWater(kGroundTop + y));
        cairo_rectangle(cr, 0, y, kGroundW, 1);
        cairo_fill(cr);
    }
    std::vector<double> edge(kGroundW + 1);
    for (int x = 0; x <= kGroundW; ++x)
        edge[size_t(x)] = kBankTop + 4 * fractalNoise(x / 32.0, 0.5, 505, 2, 4);
    cairo_move_to(cr, 0, kGroundH);
    for (int x = 0; x <= kGroundW; ++x) cairo_line_to(cr, x, edge[size_t(x)]);
    cairo_line_to(cr, kGroundW, kGroundH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, kBankTop, 0, kGroundH);
    addStop(g, 0, 0x3A4230);
    addStop(g, 0.3, 0x283022);
    addStop(g, 1, 0x121510);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ArtRandom r(505);
    for (int i = 0; i < 3; ++i) {
        const double x = r.range(0, kGroundW), y = r.range(70, 140), rx = r.range(14, 26),
                     ry = r.range(2.5, 4);
        for (int shift : {-kGroundW, 0, kGroundW}) {
            cairo_save(cr);
            cairo_translate(cr, x + shift, y);
            cairo_scale(cr, rx, ry);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            setColour(cr, 0x0E100C, 0.8);
            cairo_fill_preserve(cr);
            setColour(cr, palette::water(560), 0.55);
            cairo_fill(cr);
        }
    }
    // Grass along the water's edge and in tufts further back.
    for (int i = 0; i < 110; ++i) {
        const double x = r.range(0, kGroundW);
        const bool rim = i < 70;
        const double foot = rim ? edge[size_t(int(x))] + 3 : r.range(50, 150),
                     h = rim ? r.range(5, 16) : r.range(3, 9);
        for (int shift : {-kGroundW, 0, kGroundW})
            reed(cr, x + shift, foot, foot - h, r.range(-3, 3), 1.6, mix(0x2A3824, 0x5E6E3C, r.unit()),
                 rim ? 0.3 : 0.1);
    }
    Picture p = cv.picture(2);
    // Mottle the mud so the repeat is harder to see.
    for (int y = kBankTop + 6; y < kGroundH; ++y)
        for (int x = 0; x < kGroundW; ++x)
            p.setColour(
                x, y, scaleColour(p.colourAt(x, y), 0.8 + 0.4 * fractalNoise(x / 16.0, y / 10.0, 506, 3, 8)));
    return p;
}

// The first shore piece: a short jetty whose lantern flickers.
Picture jetty(int frame) {
    Canvas cv(160, 40);
    cairo_t* cr = cv.cr();
    setColour(cr, 0x2B1D18);
    for (int i = 0; i < 6; ++i) {
        cairo_rectangle(cr, 8 + i * 26, 18, 4, 22);
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 2, 14, 150, 5);
    setColour(cr, 0x4A3224);
    cairo_fill(cr);
    cairo_rectangle(cr, 2, 14, 150, 1);
    setColour(cr, 0xC98A56, 0.8);
    cairo_fill(cr);
    // Lantern post at the end.
    cairo_rectangle(cr, 142, 0, 3, 15);
    setColour(cr, 0x2B1D18);
    cairo_fill(cr);
    const double flare = 0.75 + 0.2 * frame;
    cairo_pattern_t* glow = cairo_pattern_create_radial(138, 6, 0, 138, 6, 14 * flare);
    addStop(glow, 0, palette::kGlow, 0.85);
    addStop(glow, 1, palette::kEmber, 0);
    cairo_set_source(cr, glow);
    cairo_arc(cr, 138, 6, 14 * flare, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
    setColour(cr, 0xFFF2C0);
    cairo_rectangle(cr, 136, 4, 4, 5);
    cairo_fill(cr);
    return cv.picture(2);
}

// The second shore piece: a small boat rocking at its mooring.
Picture boat(int frame) {
    Canvas cv(160, 40);
    cairo_t* cr = cv.cr();
    const double rise = frame * 0.8, tilt = (frame - 1) * 0.03;
    cairo_translate(cr, 80, 26 - rise);
    cairo_rotate(cr, tilt);
    cairo_move_to(cr, -52, -6);
    cairo_curve_to(cr, -40, 8, 40, 8, 56, -8);
    cairo_line_to(cr, 44, -6);
    cairo_line_to(cr, -44, -4);
    cairo_close_path(cr);
    setColour(cr, 0x3A2A2E);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 1);
    setColour(cr, 0xD09060, 0.7);
    cairo_stroke(cr);
    cairo_move_to(cr, 10, -6);
    cairo_line_to(cr, 14, -26);
    cairo_set_line_width(cr, 1.5);
    setColour(cr, 0x2A1E1A);
    cairo_stroke(cr);
    cairo_identity_matrix(cr);
    setColour(cr, 0x6A5A7A, 0.6);
    cairo_rectangle(cr, 30, 37 - rise * 0.3, 100, 1);
    cairo_fill(cr);
    return cv.picture(2);
}

// The near reeds: tall blades and cattails over a solid dark base that fills the bottom of the
// screen behind the HUD.
Picture frontReeds(uint32_t seed) {
    Canvas cv(kFrontW, kFrontH);
    cairo_t* cr = cv.cr();
    std::vector<double> top(kFrontW + 1);
    for (int x = 0; x <= kFrontW; ++x) top[size_t(x)] = 118 + 14 * fractalNoise(x / 40.0, seed, seed, 2);
    cairo_move_to(cr, 0, kFrontH);
    for (int x = 0; x <= kFrontW; ++x) cairo_line_to(cr, x, top[size_t(x)]);
    cairo_line_to(cr, kFrontW, kFrontH);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 110, 0, kFrontH);
    addStop(g, 0, 0x18221C);
    addStop(g, 1, 0x070A09);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    ArtRandom r(seed);
    for (int i = 0; i < 7; ++i) {
        // Broad leaves arching over.
        const double x = r.range(10, kFrontW - 10), foot = r.range(150, 210), h = r.range(90, 160);
        reed(cr, x, foot, foot - h, r.range(-40, 40), r.range(7, 11), mix(0x0A110F, 0x16241E, r.unit()),
             0.45);
    }
    for (int i = 0; i < 46; ++i) {
        const double x = r.range(6, kFrontW - 6), foot = r.range(130, 200), h = r.range(50, 150);
        const uint32_t col = mix(0x0B1210, 0x1C2C24, r.unit());
        reed(cr, x, foot, std::max(4.0, foot - h), r.range(-18, 18), r.range(2.5, 5), col, 0.3);
        if (r.unit() < 0.2) cattail(cr, x + r.range(-2, 2), std::max(12.0, foot - h * 0.85), 22);
    }
    return cv.picture(2);
}

// A drifting cloud: a cluster of puffs lit from below by the set sun, soft at the rim.
Picture cloud(int w, int h, uint32_t seed, uint32_t lit, uint32_t body) {
    Canvas cv(w, h);
    cairo_t* cr = cv.cr();
    struct Puff {
        double x, y, rx, ry;
    };
    std::vector<Puff> puffs;
    ArtRandom r(seed);
    for (int i = 0; i < 14; ++i) {
        const double t = (i + 0.5) / 14;
        const double lift = std::sin(t * M_PI) * r.range(0.6, 1.0); // taller in the middle, bumpy
        puffs.push_back({w * (0.16 + 0.68 * t) + r.range(-3, 3), h * (0.66 - 0.2 * lift),
                         w * r.range(0.05, 0.09), h * (0.14 + 0.3 * lift)});
    }
    constexpr int kPasses = 6;
    for (int pass = 0; pass < kPasses; ++pass) {
        const double grow = 1.0 + 0.06 * (kPasses - 1 - pass), alpha = pass == kPasses - 1 ? 0.85 : 0.1;
        cairo_push_group(cr);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, h * 0.2, 0, h * 0.9);
        addStop(g, 0, body);
        addStop(g, 0.6, mix(body, lit, 0.45));
        addStop(g, 1, lit);
        cairo_set_source(cr, g);
        for (const Puff& p : puffs) {
            cairo_save(cr);
            cairo_translate(cr, p.x, p.y);
            cairo_scale(cr, p.rx * grow, p.ry * grow);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_fill(cr);
        }
        // A flat base, as evening clouds have.
        cairo_rectangle(cr, w * 0.14, h * 0.66, w * 0.72, h * 0.12 * grow);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    return cv.picture(2);
}

} // namespace

void drawPanorama(SpriteSet& set) {
    const Picture shore = farShore();
    putTiles(set, sprite::FarShore, shore, kBackW); // 469..472 then 473..476: the wrap joins them either way
    set.put(sprite::Sky, skyTile());

    putTiles(set, sprite::Reeds, reedBand(481, false), kMidW);
    putTiles(set, sprite::ShoreReeds, reedBand(477, true), kMidW);

    for (int f = 0; f < 3; ++f) {
        set.put(sprite::Jetty + f, jetty(f));
        set.put(sprite::Boat + f, boat(f));
        set.put(sprite::ChannelPiece8 + f, channel(2, f));
        set.put(sprite::ChannelPiece9 + f, channel(3, f));
        set.put(sprite::ChannelEvenPiece + f, channel(0, f));
        set.put(sprite::ChannelOddPiece + f, channel(1, f));
    }
    set.put(sprite::Ground, groundRow());
    set.put(sprite::FrontReeds, frontReeds(485));
    set.put(sprite::FrontReeds + 1, frontReeds(486));

    set.put(sprite::LowCloud, cloud(190, 38, 528, 0xFFA27A, 0x7A4A7A));
    set.put(sprite::HighCloud, cloud(230, 36, 529, 0xC070A0, 0x3A2A60));
}
