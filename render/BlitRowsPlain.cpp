/*
 * Draws sprite rows one pixel at a time in integer arithmetic. The vector sets hand their rows of
 * under 16 pixels to these functions, so a change of rounding here must be matched there.
 * Transparency runs from 0, the source at its strongest, to 255, the destination untouched. The
 * functions share no state, and kPlain gathers them into the table that plainBlitRows() returns.
 * The sub-pixel rows filter their inputs from four neighbours first, then blend as the unfiltered
 * rows do.
 */
#include "render/BlitRows.h"

// Straightforward per-pixel loops. The blends use the exact identity
// s + ((d - s) * a >> 8) == (s * (256 - a) + d * a) >> 8, which keeps every term non-negative.

namespace {

// The bilinear weight of the row's own pixel and of its right neighbour sum to 256.
inline int filterRow(const uint8_t* p, int step, int fx) {
    return fx * p[0] + (256 - fx) * p[step];
}

// The four weights sum to 65536, hence the shift by 16. Values 100 and 200 in the upper row with
// fx = 64 and fy = 256 give 64 * 100 + 192 * 200 = 44800, then 44800 * 256 >> 16 = 175.
inline int filter(const uint8_t* p0, const uint8_t* p1, int step, int fx, int fy) {
    return (fy * filterRow(p0, step, fx) + (256 - fy) * filterRow(p1, step, fx)) >> 16;
}

void keyRow(uint8_t* d, const uint8_t* s, int n, uint32_t key) {
    for (int i = 0; i < n; ++i, d += 3, s += 3) {
        // Blue lands in the low byte, so the key is compared as 0x00RRGGBB.
        const uint32_t c = uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16;
        if (c != key) {
            d[0] = s[0];
            d[1] = s[1];
            d[2] = s[2];
        }
    }
}

void alphaRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n) {
    for (int i = 0; i < n; ++i, d += 3, s += 3) {
        const int t = a[i];
        // The skip keeps the pixel exact: at t = 255 the formula would turn d = 200 under s = 0
        // into 199.
        if (t == 255) continue;
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((s[c] * (256 - t) + d[c] * t) >> 8);
    }
}

void opacityRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n, int o) {
    for (int i = 0; i < n; ++i, d += 3, s += 3) {
        if (a[i] == 255) continue;
        // With o = 255 the largest v is 65025, short of 65536, so s = 255 over d = 0 gives 253.
        const int v = (255 - a[i]) * o;
        for (int c = 0; c < 3; ++c) d[c] = uint8_t(d[c] + (((s[c] - d[c]) * v) >> 16));
    }
}

void shadowRow(uint8_t* d, const uint8_t* a, int n) {
    for (int i = 0; i < n; ++i, d += 3) {
        const int t = a[i];
        if (t == 255) continue;
        // At t = 128 a channel of 200 drops to 100; at t = 0 it becomes black.
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((d[c] * t) >> 8);
    }
}

void paletteAlphaRow(uint8_t* d, const uint8_t* idx, const uint8_t* a, int n, const uint32_t* table) {
    for (int i = 0; i < n; ++i, d += 3) {
        const int t = a[i];
        if (t == 255) continue;
        const uint32_t c = table[idx[i]];
        // Shifting by 8 * k takes blue, green, then red from the table entry, the byte order of d.
        for (int k = 0; k < 3; ++k) d[k] = uint8_t((int(c >> (8 * k) & 0xFF) * (256 - t) + d[k] * t) >> 8);
    }
}

void paletteOpacityRow(uint8_t* d, const uint8_t* idx, const uint8_t* a, int n, const uint32_t* table,
                       int o) {
    for (int i = 0; i < n; ++i, d += 3) {
        if (a[i] == 255) continue;
        const int v = (255 - a[i]) * o;
        const uint32_t c = table[idx[i]];
        for (int k = 0; k < 3; ++k) d[k] = uint8_t(d[k] + (((int(c >> (8 * k) & 0xFF) - d[k]) * v) >> 16));
    }
}

void subAlphaRow(uint8_t* d, const uint8_t* s0, const uint8_t* s1, const uint8_t* a0, const uint8_t* a1,
                 int n, int fx, int fy) {
    for (int i = 0; i < n; ++i, d += 3, s0 += 3, s1 += 3) {
        const int t = filter(a0 + i, a1 + i, 1, fx, fy);
        // The filter rounds down, so t is 255 only when every alpha with a non-zero weight is 255.
        if (t == 255) continue;
        for (int c = 0; c < 3; ++c) {
            const int s = filter(s0 + c, s1 + c, 3, fx, fy);
            d[c] = uint8_t((s * (256 - t) + d[c] * t) >> 8);
        }
    }
}

void subOpacityRow(uint8_t* d, const uint8_t* s0, const uint8_t* s1, const uint8_t* a0, const uint8_t* a1,
                   int n, int fx, int fy, int o) {
    for (int i = 0; i < n; ++i, d += 3, s0 += 3, s1 += 3) {
        const int t = filter(a0 + i, a1 + i, 1, fx, fy);
        if (t == 255) continue;
        const int v = (255 - t) * o;
        for (int c = 0; c < 3; ++c) {
            const int s = filter(s0 + c, s1 + c, 3, fx, fy);
            d[c] = uint8_t(d[c] + (((s - d[c]) * v) >> 16));
        }
    }
}

void subShadowRow(uint8_t* d, const uint8_t* a0, const uint8_t* a1, int n, int fx, int fy) {
    for (int i = 0; i < n; ++i, d += 3) {
        const int t = filter(a0 + i, a1 + i, 1, fx, fy);
        if (t == 255) continue;
        for (int c = 0; c < 3; ++c) d[c] = uint8_t((d[c] * t) >> 8);
    }
}

// Being constexpr, the table is ready before any dynamic initialisation runs.
constexpr BlitRows kPlain{
    .name = "plain",
    .key = keyRow,
    .alpha = alphaRow,
    .opacity = opacityRow,
    .shadow = shadowRow,
    .paletteAlpha = paletteAlphaRow,
    .paletteOpacity = paletteOpacityRow,
    .subAlpha = subAlphaRow,
    .subOpacity = subOpacityRow,
    .subShadow = subShadowRow,
};

} // namespace

const BlitRows& plainBlitRows() {
    return kPlain;
}
