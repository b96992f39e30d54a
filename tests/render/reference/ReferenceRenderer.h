/*
 * Computes the expected bytes for sprites, lines, gradients and palette ramps in integer
 * arithmetic. Sprite drawing runs through forEachPixel, which chooses the destination pixels and
 * hands each to a lambda holding the blend formula; lines, rectangles and gradients end in
 * putClipped. Both paths draw nothing while the surface has no pixels, so it has to be locked
 * first. Brightness and ramps need no surface and work on fixed-point values through fdiv, fmul
 * and fround. Where a formula truncates or shifts is part of the result.
 */
#pragma once

// The renderer written as plainly as its formulas: one pixel at a time, every pixel tested
// against the surface and the area on its own. Slow on purpose; the real routines must give the
// same bytes.

#include "render/Rect.h"
#include "render/Sprite.h"
#include "render/Surface.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

namespace reference {

// Coordinates are 64-bit so that a position near the int limits plus an offset is tested without
// overflowing.
inline bool onSurface(const Surface& s, int64_t x, int64_t y) {
    return x >= 0 && y >= 0 && x < s.width() && y < s.height();
}

// All four edges belong to the rectangle: left == right is one column, right < left holds nothing.
inline bool inRect(const Rect& r, int64_t x, int64_t y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Checks nothing itself: the surface must have pixels and (x, y) must lie on it. Rows are pitch()
// bytes apart because of their padding.
inline uint8_t* pixel(Surface& s, int64_t x, int64_t y) {
    return s.pixels() + size_t(y) * size_t(s.pitch()) + size_t(x) * 3;
}

// Lowest byte first, so 0x4040FF is stored as FF 40 40.
inline void putColour(uint8_t* d, uint32_t c) {
    d[0] = uint8_t(c);
    d[1] = uint8_t(c >> 8);
    d[2] = uint8_t(c >> 16);
}

// The top byte of the result is 0, so a key with bits above the low 24 would match no pixel.
inline uint32_t colourAt(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

// Calls f(destination, i, j) for each sprite pixel (i, j) that is drawn. `cover` is the part of
// the sprite drawn without an area; an area limits drawing to the placed sprite inside it.
template <typename F>
void forEachPixel(Surface& s, const Sprite& sp, int x, int y, const std::optional<Rect>& area, int coverW,
                  int coverH, F f) {
    if (!s.pixels()) return;
    const int w = area ? sp.width() : coverW;
    const int h = area ? sp.height() : coverH;
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int64_t dx = int64_t(x) + i, dy = int64_t(y) + j;
            if (!onSurface(s, dx, dy) || (area && !inRect(*area, dx, dy))) continue;
            f(pixel(s, dx, dy), i, j);
        }
    }
}

// Chooses the formula; draw does not compare it with the sprite's own type. K10 looks colours up
// like K12 but also applies an opacity.
enum class Kind { K0, K1, K2, K3, K10, K12, K14, Recolour };

// K3 and K10 read opacity, Recolour reads colour. K10 and K12 need a table that covers every index
// in the plane, since they look the colour up even for pixels they then skip.
struct Args {
    int opacity = 255;
    const uint32_t* table = nullptr;
    uint32_t colour = 0;
};

inline void draw(Kind kind, Surface& s, const Sprite* sp, int x, int y, const std::optional<Rect>& area,
                 const Args& args = {}) {
    if (!sp) return;
    const uint8_t* pix = sp->pixelData();
    const uint8_t* alpha = sp->alphaData();
    const bool needsColour = kind != Kind::K14;
    const bool needsAlpha =
        kind == Kind::K2 || kind == Kind::K3 || kind == Kind::K10 || kind == Kind::K12 || kind == Kind::K14;
    // Past this test the lambda uses the planes its kind needs without checking them again.
    if ((needsColour && !pix) || (needsAlpha && !alpha)) return;
    const int w = sp->width();
    forEachPixel(s, *sp, x, y, area, w, sp->height(), [&](uint8_t* d, int i, int j) {
        const size_t at = size_t(j) * size_t(w) + size_t(i);
        // K10 and K12 read one index byte per pixel at pix[at]; the other colour kinds read three
        // bytes at src.
        const uint8_t* src = pix ? pix + at * 3 : nullptr;
        // Alpha here is transparency: 0 shows the sprite, 255 leaves the surface as it was.
        const int a = alpha ? alpha[at] : 0;
        switch (kind) {
        case Kind::K0:
            for (int c = 0; c < 3; ++c) d[c] = src[c];
            break;
        case Kind::K1:
            if (colourAt(src) != sp->key())
                for (int c = 0; c < 3; ++c) d[c] = src[c];
            break;
        case Kind::K2:
            // 255 has to be skipped, not computed: with src 0 and d 200 the formula would give 200
            // * 255 >> 8 = 199.
            if (a == 255) break;
            // The shift rounds down for negative differences too: src 101 over d 100 at a = 128
            // gives 101 + (-128 >> 8) = 100, where a division would leave 101.
            for (int c = 0; c < 3; ++c) d[c] = a == 0 ? src[c] : uint8_t(src[c] + ((d[c] - src[c]) * a >> 8));
            break;
        case Kind::K3: {
            if (a == 255) break;
            // At most 255 * 255 = 65025, less than the 65536 of the shift, so full opacity still
            // falls short of the source: src 255 over d 0 gives 253.
            const int v = (255 - a) * args.opacity;
            for (int c = 0; c < 3; ++c) d[c] = uint8_t(d[c] + ((src[c] - d[c]) * v >> 16));
            break;
        }
        case Kind::K12: {
            const uint32_t col = args.table[pix[at]];
            if (a == 255) break;
            for (int c = 0; c < 3; ++c) {
                const int cc = int(col >> (8 * c) & 0xFF);
                d[c] = a == 0 ? uint8_t(cc) : uint8_t(cc + ((d[c] - cc) * a >> 8));
            }
            break;
        }
        case Kind::K10: {
            const uint32_t col = args.table[pix[at]];
            if (a == 255) break;
            const int v = (255 - a) * args.opacity;
            for (int c = 0; c < 3; ++c) {
                const int cc = int(col >> (8 * c) & 0xFF);
                d[c] = uint8_t(d[c] + ((cc - d[c]) * v >> 16));
            }
            break;
        }
        case Kind::K14:
            // Only darkens: 0 gives black, 128 halves the value.
            if (a != 255)
                for (int c = 0; c < 3; ++c) d[c] = uint8_t(d[c] * a >> 8);
            break;
        case Kind::Recolour:
            // Tests the sprite's pixel, not the surface's; other pixels draw nothing.
            if (src[0] == 0 && src[1] == 0 && src[2] == 0) putColour(d, args.colour);
            break;
        }
    });
}

// Bilinear filtering of one value at (u, v) of a plane with `stride` bytes per row and `step`
// bytes per pixel.
inline int filtered(const uint8_t* plane, int stride, int step, int u, int v, int fx, int fy) {
    // fx and fy are the shares, out of 256, of column u and row v. The four weights add up to
    // 65536, hence the shift by 16: 192 and 192 give 36864, 12288, 12288 and 4096.
    const int w00 = fx * fy, w10 = (256 - fx) * fy, w01 = fx * (256 - fy), w11 = (256 - fx) * (256 - fy);
    auto p = [&](int uu, int vv) {
        return int(plane[size_t(vv) * size_t(stride) + size_t(uu) * size_t(step)]);
    };
    return (w00 * p(u, v) + w10 * p(u + 1, v) + w01 * p(u, v + 1) + w11 * p(u + 1, v + 1)) >> 16;
}

inline void drawSubPixel(Kind kind, Surface& s, const Sprite* sp, int x, int y, int fx, int fy,
                         const std::optional<Rect>& area, int opacity = 255) {
    if (!sp || !sp->alphaData() || (kind != Kind::K14 && !sp->pixelData())) return;
    const int w = sp->width();
    const uint8_t* pix = sp->pixelData();
    const uint8_t* alpha = sp->alphaData();
    // One column and row fewer keep the filter inside the picture. With an area the whole sprite
    // is walked: u + 1 past the last column is the next row's first pixel, and v + 1 past the last
    // row is the spare row. For 7 by 5 the furthest alpha read is 5 * 7 + 7 = 42, the last of 43
    // bytes.
    forEachPixel(s, *sp, x, y, area, w - 1, sp->height() - 1, [&](uint8_t* d, int i, int j) {
        const int a = filtered(alpha, w, 1, i, j, fx, fy);
        if (a == 255) return;
        for (int c = 0; c < 3; ++c) {
            if (kind == Kind::K14) {
                d[c] = uint8_t(d[c] * a >> 8);
                continue;
            }
            // Colour is filtered without regard to alpha, so transparent neighbours add their
            // colour too.
            const int col = filtered(pix + c, w * 3, 3, i, j, fx, fy);
            // Every kind other than K14 and K2 takes the opacity formula.
            if (kind == Kind::K2)
                d[c] = uint8_t(col + ((d[c] - col) * a >> 8));
            else
                d[c] = uint8_t(d[c] + ((col - d[c]) * ((255 - a) * opacity) >> 16));
        }
    });
}

inline void putClipped(Surface& s, int64_t x, int64_t y, uint32_t colour) {
    if (s.pixels() && onSurface(s, x, y)) putColour(pixel(s, x, y), colour);
}

// The 64-bit counters let the loops end even when an edge is the largest int.
inline void fillRect(Surface& s, uint32_t colour, const Rect& r) {
    for (int64_t y = r.top; y <= r.bottom; ++y)
        for (int64_t x = r.left; x <= r.right; ++x) putClipped(s, x, y, colour);
}

inline void clippedLine(Surface& s, int x1, int y1, int x2, int y2, uint32_t colour,
                        const std::optional<Rect>& clip) {
    // Both ends swap together, so the vertical loop can run downwards.
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    auto inClip = [&](int64_t x, int64_t y) { return !clip || inRect(*clip, x, y); };
    // Both end points are drawn, and a single point counts as horizontal. A slanted line draws
    // nothing.
    if (y1 == y2) {
        for (int64_t x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            if (inClip(x, y1)) putClipped(s, x, y1, colour);
    } else if (x1 == x2) {
        for (int64_t y = y1; y <= y2; ++y)
            if (inClip(x1, y)) putClipped(s, x1, y, colour);
    }
}

inline void hLineOrVLine(Surface& s, int x1, int y1, int x2, int y2, uint32_t colour) {
    clippedLine(s, x1, y1, x2, y2, colour, std::nullopt);
}

inline int channel(uint32_t c, int shift) {
    return int(c >> shift & 0xFF);
}

// Line k of a gradient: each channel is from + k * step, step = scale * (to - from) / n.
inline uint32_t gradientColour(uint32_t from, uint32_t to, int n, int scale, int k) {
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int f = channel(from, shift), t = channel(to, shift);
        // The step is truncated before k multiplies it, so the last line can miss `to`: 0 to 100
        // over 30 lines steps by 3 and ends at 87. Scale goes in before the division: 2 * 50 / 30
        // is 3, not 2. n must not be 0.
        out |= uint32_t((f + k * (scale * (t - f) / n)) & 0xFF) << shift;
    }
    return out;
}

inline void gradientH(Surface& s, uint32_t from, uint32_t to, const Rect& r) {
    const int n = r.width();
    for (int x = r.left; x <= r.right; ++x)
        clippedLine(s, x, r.top, x, r.bottom, gradientColour(from, to, n, 1, x - r.left), r);
}

inline void gradientV(Surface& s, uint32_t from, uint32_t to, const Rect& r) {
    const int n = r.height();
    for (int y = r.top; y <= r.bottom; ++y)
        clippedLine(s, r.left, y, r.right, y, gradientColour(from, to, n, 1, y - r.top), r);
}

// Rows from the top edge to the middle row j climb a step each; an odd sum of the edges draws row
// j with `to` and starts the way back one row lower; the way back repeats the climb in reverse.
inline void gradientVMirror(Surface& s, uint32_t from, uint32_t to, const Rect& r) {
    const int n = r.height();
    if (n <= 0) return;
    int j = (r.top + r.bottom) / 2;
    // Taken before j moves. Edges 0 and 4 give j = 2 and steps 0 1 2 1 0, row 2 being drawn twice
    // alike; edges 0 and 5 give 0 1, then `to` on row 2, then 2 1 0.
    const int climb = j - r.top + 1; // rows in the first half
    for (int y = r.top; y <= j; ++y)
        clippedLine(s, r.left, y, r.right, y, gradientColour(from, to, n, 2, y - r.top), r);
    // Compared with 0 rather than 1 because a negative odd sum leaves -1.
    if ((r.top + r.bottom) % 2 != 0) {
        clippedLine(s, r.left, j, r.right, j, to, r);
        ++j;
    }
    for (int y = j; y <= r.bottom; ++y)
        clippedLine(s, r.left, y, r.right, y, gradientColour(from, to, n, 2, climb - 1 - (y - j)), r);
}

// The colour functions on raw 24.8 integers: a / b is (a * 256) / b truncated, a * b is
// (a * b) >> 8, rounding is (v + 128) >> 8.
inline int64_t fdiv(int64_t a, int64_t b) {
    return a * 256 / b;
}
inline int64_t fmul(int64_t a, int64_t b) {
    return (a * b) >> 8;
}
inline int fround(int64_t v) {
    return int((v + 128) >> 8);
}

// Equal weights make this the rounded mean of the channels: 0x4040FF gives 383 / 3, so 128.
inline int brightness(uint32_t c) {
    const int64_t sum = (channel(c, 16) * 10 + channel(c, 8) * 10 + channel(c, 0) * 10) * 256;
    return fround(fdiv(sum, 30 * 256));
}

inline uint32_t withBrightness(uint32_t c, int target) {
    const int l = brightness(c);
    uint32_t out = 0;
    for (int shift : {16, 8, 0}) {
        const int64_t ch = channel(c, shift) * 256;
        int64_t v;
        // A darker target scales the channels towards black, any other moves them towards white,
        // which needs l below 255. 0x4040FF has l = 128; target 64 halves it to 0x202080.
        if (target < l)
            v = fmul(ch, fdiv(int64_t(target) * 256, int64_t(l) * 256));
        else
            v = ch + fmul(255 * 256 - ch, fdiv(int64_t(target - l) * 256, int64_t(255 - l) * 256));
        out |= uint32_t(fround(v)) << shift;
    }
    return out;
}

// Entries first..last: accumulators start at start[] (raw) and grow by step[] (raw).
inline void ramp(std::span<uint32_t, 256> table, const std::array<int64_t, 3>& start,
                 const std::array<int64_t, 3>& step, int first, int last) {
    for (int i = first; i <= last; ++i) {
        uint32_t out = 0;
        for (size_t c = 0; c < 3; ++c) {
            const int64_t acc = start[c] + int64_t(i - first) * step[c];
            // Capping keeps a channel from spilling into its neighbour's byte.
            out = out << 8 | uint32_t(std::min(fround(acc), 255));
        }
        table[size_t(i)] = out;
    }
}

inline std::array<int64_t, 3> rgb(uint32_t c) {
    return {channel(c, 16), channel(c, 8), channel(c, 0)};
}

// The step is 1/255 of the colour and the ramp stops at 254, one step short of it. Entry 255 is
// left as it was.
inline void rampFromBlack(uint32_t c, std::span<uint32_t, 256> table) {
    const auto ch = rgb(c);
    ramp(table, {0, 0, 0},
         {fdiv(ch[0] * 256, 255 * 256), fdiv(ch[1] * 256, 255 * 256), fdiv(ch[2] * 256, 255 * 256)}, 0, 254);
}

inline void rampToWhite(uint32_t c, std::span<uint32_t, 256> table) {
    const auto ch = rgb(c);
    ramp(table, {ch[0] * 256, ch[1] * 256, ch[2] * 256},
         {fdiv((255 - ch[0]) * 256, 255 * 256), fdiv((255 - ch[1]) * 256, 255 * 256),
          fdiv((255 - ch[2]) * 256, 255 * 256)},
         0, 254);
}

// For colours whose brightness L is below 255.
inline void rampThroughColour(uint32_t c, std::span<uint32_t, 256> table) {
    const auto ch = rgb(c);
    const int64_t l = brightness(c);
    // At brightness 0 there is no lower part, and its step would divide by zero. Otherwise entries
    // 0 to l - 1 climb from black and entry l is exactly c: entry 128 for 0x4040FF.
    if (l > 0)
        ramp(table, {0, 0, 0},
             {fdiv(ch[0] * 256, l * 256), fdiv(ch[1] * 256, l * 256), fdiv(ch[2] * 256, l * 256)}, 0,
             int(l) - 1);
    ramp(table, {ch[0] * 256, ch[1] * 256, ch[2] * 256},
         {fdiv((255 - ch[0]) * 256, (255 - l) * 256), fdiv((255 - ch[1]) * 256, (255 - l) * 256),
          fdiv((255 - ch[2]) * 256, (255 - l) * 256)},
         int(l), 254);
}

} // namespace reference
