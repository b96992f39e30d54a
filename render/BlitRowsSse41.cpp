#include "render/BlitRows.h"

// In the browser build the same code runs on WebAssembly's SIMD, through Emscripten's SSE headers.
#if (defined(__x86_64__) && defined(__GNUC__)) || defined(__wasm_simd128__)

#include <immintrin.h>

// Sixteen pixels at a time: 48 colour bytes in three registers and 16 alpha bytes in one, the
// alpha spread to the three channels of its pixel by byte shuffles. The channels are worked on
// as 16-bit lanes with the same integer formulas as the plain rows. Rows shorter than 16 pixels
// go through the plain rows.

#ifdef __wasm_simd128__
#define MF_SSE41
#else
#define MF_SSE41 __attribute__((target("sse4.1")))
#endif

namespace {

using V = __m128i;

MF_SSE41 inline V load(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const V*>(p));
}
MF_SSE41 inline void store(uint8_t* p, V v) {
    _mm_storeu_si128(reinterpret_cast<V*>(p), v);
}

// Byte k of colour chunk c belongs to pixel (16 c + k) / 3: the shuffles that spread 16 alpha
// bytes over 48 colour bytes.
alignas(16) constexpr uint8_t kSpread[3][16] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5},
    {5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
    {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15},
};

struct Spread {
    V m0, m1, m2;
    MF_SSE41 Spread()
        : m0(_mm_load_si128(reinterpret_cast<const V*>(kSpread[0]))),
          m1(_mm_load_si128(reinterpret_cast<const V*>(kSpread[1]))),
          m2(_mm_load_si128(reinterpret_cast<const V*>(kSpread[2]))) {}
};

MF_SSE41 inline V lo16(V v) {
    return _mm_cvtepu8_epi16(v);
}
MF_SSE41 inline V hi16(V v) {
    return _mm_unpackhi_epi8(v, _mm_setzero_si128());
}

MF_SSE41 inline bool allEqual(V v, V to) {
    return _mm_movemask_epi8(_mm_cmpeq_epi8(v, to)) == 0xFFFF;
}

// (s * (256 - a) + d * a) >> 8 on 16-bit lanes; every term is non-negative and below 65536.
MF_SSE41 inline V blend16(V s, V d, V a) {
    const V inv = _mm_sub_epi16(_mm_set1_epi16(256), a);
    return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, inv), _mm_mullo_epi16(d, a)), 8);
}

// d + ((s - d) * v >> 16) with v = 0..65025 held in 16 bits: the signed high product takes v
// as v - 65536 when its top bit is set, which takes away exactly s - d.
MF_SSE41 inline V scale16(V s, V d, V v) {
    const V x = _mm_sub_epi16(s, d);
    const V hi = _mm_add_epi16(_mm_mulhi_epi16(x, v), _mm_and_si128(x, _mm_srai_epi16(v, 15)));
    return _mm_add_epi16(d, hi);
}

// Kind 2 on one chunk of 16 colour bytes with their spread alpha.
MF_SSE41 inline V alphaChunk(V s, V d, V a) {
    const V r = _mm_packus_epi16(blend16(lo16(s), lo16(d), lo16(a)), blend16(hi16(s), hi16(d), hi16(a)));
    return _mm_blendv_epi8(r, d, _mm_cmpeq_epi8(a, _mm_set1_epi8(-1)));
}

// Kind 3 on one chunk; a = 255 gives v = 0 and so leaves d as it is.
MF_SSE41 inline V opacityChunk(V s, V d, V a, V o) {
    const V k255 = _mm_set1_epi16(255);
    const V vlo = _mm_mullo_epi16(_mm_sub_epi16(k255, lo16(a)), o);
    const V vhi = _mm_mullo_epi16(_mm_sub_epi16(k255, hi16(a)), o);
    return _mm_packus_epi16(scale16(lo16(s), lo16(d), vlo), scale16(hi16(s), hi16(d), vhi));
}

MF_SSE41 inline V shadowChunk(V d, V a) {
    const V lo = _mm_srli_epi16(_mm_mullo_epi16(lo16(d), lo16(a)), 8);
    const V hi = _mm_srli_epi16(_mm_mullo_epi16(hi16(d), hi16(a)), 8);
    return _mm_blendv_epi8(_mm_packus_epi16(lo, hi), d, _mm_cmpeq_epi8(a, _mm_set1_epi8(-1)));
}

MF_SSE41 inline void store3(uint8_t* d, const V (&r)[3]) {
    store(d, r[0]);
    store(d + 16, r[1]);
    store(d + 32, r[2]);
}

// Runs `group` over the row's pixels sixteen at a time. A group fills r with the 48 bytes of its
// pixels, or returns false to leave them as they are. A row whose length is not a multiple of 16
// ends with one group that overlaps the one before it: it is computed from the untouched row
// first and stored last, so every pixel is still blended exactly once. Rows shorter than 16
// pixels are left to the caller.
template <typename Group> MF_SSE41 inline bool forGroups(uint8_t* d, int n, const Group& shared) {
    if (n < 16) return false;
    // A local copy whose address never escapes: the byte stores below cannot alias it, so its
    // constants stay in registers.
    const Group group = shared;
    const int last = n - 16;
    V tail[3];
    const bool tailStored = (n % 16) != 0 && group(last, tail);
    for (int i = 0; i + 16 <= n; i += 16) {
        V r[3];
        if (group(i, r)) store3(d + size_t(i) * 3, r);
    }
    if (tailStored) store3(d + size_t(last) * 3, tail);
    return true;
}

// Within-chunk shuffles that copy, to every byte of a pixel, the byte at the pixel's first
// channel: chunk 0 reads its own bytes; chunks 1 and 2 read a window that starts one or two bytes
// back in the chunk before, since their first pixel began there.
alignas(16) constexpr uint8_t kFromStart[3][16] = {
    {0, 0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15},
    {0, 0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15},
    {0, 3, 3, 3, 6, 6, 6, 9, 9, 9, 12, 12, 12, 15, 15, 15},
};

struct KeyGroup {
    const uint8_t* d;
    const uint8_t* s;
    V p[3];
    V start[3];

    MF_SSE41 KeyGroup(const uint8_t* dst, const uint8_t* src, uint32_t key) : d(dst), s(src) {
        // The key's three bytes repeated along 48 bytes: byte k of chunk c is key byte (16 c + k) % 3.
        const V k = _mm_cvtsi32_si128(int(key));
        p[0] = _mm_shuffle_epi8(k, _mm_setr_epi8(0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0));
        p[1] = _mm_shuffle_epi8(k, _mm_setr_epi8(1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1));
        p[2] = _mm_shuffle_epi8(k, _mm_setr_epi8(2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2, 0, 1, 2));
        for (int c = 0; c < 3; ++c) start[c] = _mm_load_si128(reinterpret_cast<const V*>(kFromStart[c]));
    }

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const uint8_t* sp = s + size_t(i) * 3;
        const uint8_t* dp = d + size_t(i) * 3;
        const V s0 = load(sp), s1 = load(sp + 16), s2 = load(sp + 32);
        const V e0 = _mm_cmpeq_epi8(s0, p[0]), e1 = _mm_cmpeq_epi8(s1, p[1]), e2 = _mm_cmpeq_epi8(s2, p[2]);
        // f[k] = e[k] & e[k + 1] & e[k + 2] along the 48 bytes: all -1 at the first byte of a keyed pixel.
        const V f0 = _mm_and_si128(e0, _mm_and_si128(_mm_alignr_epi8(e1, e0, 1), _mm_alignr_epi8(e1, e0, 2)));
        const V f1 = _mm_and_si128(e1, _mm_and_si128(_mm_alignr_epi8(e2, e1, 1), _mm_alignr_epi8(e2, e1, 2)));
        const V f2 = _mm_and_si128(e2, _mm_and_si128(_mm_srli_si128(e2, 1), _mm_srli_si128(e2, 2)));
        r[0] = _mm_blendv_epi8(s0, load(dp), _mm_shuffle_epi8(f0, start[0]));
        r[1] = _mm_blendv_epi8(s1, load(dp + 16), _mm_shuffle_epi8(_mm_alignr_epi8(f1, f0, 15), start[1]));
        r[2] = _mm_blendv_epi8(s2, load(dp + 32), _mm_shuffle_epi8(_mm_alignr_epi8(f2, f1, 14), start[2]));
        return true;
    }
};

MF_SSE41 void keyRow(uint8_t* d, const uint8_t* s, int n, uint32_t key) {
    // A key above 0xFFFFFF equals no three bytes.
    if (key > 0xFFFFFF || !forGroups(d, n, KeyGroup(d, s, key))) plainBlitRows().key(d, s, n, key);
}

struct AlphaGroup {
    const uint8_t* d;
    const uint8_t* s;
    const uint8_t* a;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const V av = load(a + i);
        if (allEqual(av, _mm_set1_epi8(-1))) return false;
        const uint8_t* sp = s + size_t(i) * 3;
        const uint8_t* dp = d + size_t(i) * 3;
        r[0] = load(sp);
        r[1] = load(sp + 16);
        r[2] = load(sp + 32);
        if (allEqual(av, _mm_setzero_si128())) return true;
        r[0] = alphaChunk(r[0], load(dp), _mm_shuffle_epi8(av, spread.m0));
        r[1] = alphaChunk(r[1], load(dp + 16), _mm_shuffle_epi8(av, spread.m1));
        r[2] = alphaChunk(r[2], load(dp + 32), _mm_shuffle_epi8(av, spread.m2));
        return true;
    }
};

MF_SSE41 void alphaRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n) {
    if (!forGroups(d, n, AlphaGroup{d, s, a, Spread()})) plainBlitRows().alpha(d, s, a, n);
}

struct OpacityGroup {
    const uint8_t* d;
    const uint8_t* s;
    const uint8_t* a;
    V o;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const V av = load(a + i);
        if (allEqual(av, _mm_set1_epi8(-1))) return false;
        const uint8_t* sp = s + size_t(i) * 3;
        const uint8_t* dp = d + size_t(i) * 3;
        r[0] = opacityChunk(load(sp), load(dp), _mm_shuffle_epi8(av, spread.m0), o);
        r[1] = opacityChunk(load(sp + 16), load(dp + 16), _mm_shuffle_epi8(av, spread.m1), o);
        r[2] = opacityChunk(load(sp + 32), load(dp + 32), _mm_shuffle_epi8(av, spread.m2), o);
        return true;
    }
};

MF_SSE41 void opacityRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n, int opacity) {
    if (!forGroups(d, n, OpacityGroup{d, s, a, _mm_set1_epi16(int16_t(opacity)), Spread()}))
        plainBlitRows().opacity(d, s, a, n, opacity);
}

// Shadows with a given alpha row (filtered or not) for 16 pixels.
MF_SSE41 inline bool shadowGroup(const uint8_t* dp, V av, const Spread& spread, V (&r)[3]) {
    if (allEqual(av, _mm_set1_epi8(-1))) return false;
    if (allEqual(av, _mm_setzero_si128())) {
        r[0] = r[1] = r[2] = _mm_setzero_si128();
        return true;
    }
    r[0] = shadowChunk(load(dp), _mm_shuffle_epi8(av, spread.m0));
    r[1] = shadowChunk(load(dp + 16), _mm_shuffle_epi8(av, spread.m1));
    r[2] = shadowChunk(load(dp + 32), _mm_shuffle_epi8(av, spread.m2));
    return true;
}

struct ShadowGroup {
    const uint8_t* d;
    const uint8_t* a;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        return shadowGroup(d + size_t(i) * 3, load(a + i), spread, r);
    }
};

MF_SSE41 void shadowRow(uint8_t* d, const uint8_t* a, int n) {
    if (!forGroups(d, n, ShadowGroup{d, a, Spread()})) plainBlitRows().shadow(d, a, n);
}

// Sixteen table entries as 48 colour bytes: four entries a register, their top bytes squeezed
// out, then the four 12-byte pieces joined.
MF_SSE41 inline void lookUp16(const uint8_t* idx, const uint32_t* t, V (&c)[3]) {
    const V squeeze = _mm_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -128, -128, -128, -128);
    auto four = [&](int k) MF_SSE41 {
        return _mm_shuffle_epi8(
            _mm_setr_epi32(int(t[idx[k]]), int(t[idx[k + 1]]), int(t[idx[k + 2]]), int(t[idx[k + 3]])),
            squeeze);
    };
    const V v0 = four(0), v1 = four(4), v2 = four(8), v3 = four(12);
    c[0] = _mm_or_si128(v0, _mm_slli_si128(v1, 12));
    c[1] = _mm_or_si128(_mm_srli_si128(v1, 4), _mm_slli_si128(v2, 8));
    c[2] = _mm_or_si128(_mm_srli_si128(v2, 8), _mm_slli_si128(v3, 4));
}

struct PaletteAlphaGroup {
    const uint8_t* d;
    const uint8_t* idx;
    const uint8_t* a;
    const uint32_t* table;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const V av = load(a + i);
        if (allEqual(av, _mm_set1_epi8(-1))) return false;
        lookUp16(idx + i, table, r);
        if (allEqual(av, _mm_setzero_si128())) return true;
        const uint8_t* dp = d + size_t(i) * 3;
        r[0] = alphaChunk(r[0], load(dp), _mm_shuffle_epi8(av, spread.m0));
        r[1] = alphaChunk(r[1], load(dp + 16), _mm_shuffle_epi8(av, spread.m1));
        r[2] = alphaChunk(r[2], load(dp + 32), _mm_shuffle_epi8(av, spread.m2));
        return true;
    }
};

MF_SSE41 void paletteAlphaRow(uint8_t* d, const uint8_t* idx, const uint8_t* a, int n,
                              const uint32_t* table) {
    if (!forGroups(d, n, PaletteAlphaGroup{d, idx, a, table, Spread()}))
        plainBlitRows().paletteAlpha(d, idx, a, n, table);
}

struct PaletteOpacityGroup {
    const uint8_t* d;
    const uint8_t* idx;
    const uint8_t* a;
    const uint32_t* table;
    V o;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const V av = load(a + i);
        if (allEqual(av, _mm_set1_epi8(-1))) return false;
        V c[3];
        lookUp16(idx + i, table, c);
        const uint8_t* dp = d + size_t(i) * 3;
        r[0] = opacityChunk(c[0], load(dp), _mm_shuffle_epi8(av, spread.m0), o);
        r[1] = opacityChunk(c[1], load(dp + 16), _mm_shuffle_epi8(av, spread.m1), o);
        r[2] = opacityChunk(c[2], load(dp + 32), _mm_shuffle_epi8(av, spread.m2), o);
        return true;
    }
};

MF_SSE41 void paletteOpacityRow(uint8_t* d, const uint8_t* idx, const uint8_t* a, int n,
                                const uint32_t* table, int opacity) {
    if (!forGroups(d, n, PaletteOpacityGroup{d, idx, a, table, _mm_set1_epi16(int16_t(opacity)), Spread()}))
        plainBlitRows().paletteOpacity(d, idx, a, n, table, opacity);
}

// Bilinear weights for one row pair: h = fx * p + (256 - fx) * q along a row (at most 65280),
// then (fy * h0 + (256 - fy) * h1) >> 16 down the column, whose 32-bit sum is formed from the
// 16-bit halves of the two products and the carry between their low halves.
struct Filter {
    V fx, gx, fy, gy;
    MF_SSE41 Filter(int x, int y)
        : fx(_mm_set1_epi16(int16_t(x))), gx(_mm_set1_epi16(int16_t(256 - x))),
          fy(_mm_set1_epi16(int16_t(y))), gy(_mm_set1_epi16(int16_t(256 - y))) {}

    MF_SSE41 V row(V p, V q) const { return _mm_add_epi16(_mm_mullo_epi16(p, fx), _mm_mullo_epi16(q, gx)); }

    MF_SSE41 V column(V h0, V h1) const {
        const V loA = _mm_mullo_epi16(h0, fy), hiA = _mm_mulhi_epu16(h0, fy);
        const V loB = _mm_mullo_epi16(h1, gy), hiB = _mm_mulhi_epu16(h1, gy);
        const V sumLo = _mm_add_epi16(loA, loB);
        const V noCarry = _mm_cmpeq_epi16(_mm_max_epu16(sumLo, loA), sumLo); // -1 without a carry
        return _mm_add_epi16(_mm_add_epi16(hiA, hiB), _mm_add_epi16(_mm_set1_epi16(1), noCarry));
    }

    // The filtered values of 16 bytes: p at row 0, its neighbour `step` bytes on, and row 1.
    MF_SSE41 void bytes(const uint8_t* r0, const uint8_t* r1, int step, V& lo, V& hi) const {
        const V p0 = load(r0), q0 = load(r0 + step), p1 = load(r1), q1 = load(r1 + step);
        lo = column(row(lo16(p0), lo16(q0)), row(lo16(p1), lo16(q1)));
        hi = column(row(hi16(p0), hi16(q0)), row(hi16(p1), hi16(q1)));
    }

    MF_SSE41 V alpha(const uint8_t* a0, const uint8_t* a1) const {
        V lo, hi;
        bytes(a0, a1, 1, lo, hi);
        return _mm_packus_epi16(lo, hi);
    }
};

MF_SSE41 inline V subAlphaChunk(const Filter& f, const uint8_t* s0, const uint8_t* s1, V d, V a) {
    V clo, chi;
    f.bytes(s0, s1, 3, clo, chi);
    const V r = _mm_packus_epi16(blend16(clo, lo16(d), lo16(a)), blend16(chi, hi16(d), hi16(a)));
    return _mm_blendv_epi8(r, d, _mm_cmpeq_epi8(a, _mm_set1_epi8(-1)));
}

MF_SSE41 inline V subOpacityChunk(const Filter& f, const uint8_t* s0, const uint8_t* s1, V d, V a, V o) {
    V clo, chi;
    f.bytes(s0, s1, 3, clo, chi);
    const V k255 = _mm_set1_epi16(255);
    const V vlo = _mm_mullo_epi16(_mm_sub_epi16(k255, lo16(a)), o);
    const V vhi = _mm_mullo_epi16(_mm_sub_epi16(k255, hi16(a)), o);
    return _mm_packus_epi16(scale16(clo, lo16(d), vlo), scale16(chi, hi16(d), vhi));
}

struct SubAlphaGroup {
    const uint8_t* d;
    const uint8_t* s0;
    const uint8_t* s1;
    const uint8_t* a0;
    const uint8_t* a1;
    Filter f;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const V av = f.alpha(a0 + i, a1 + i);
        if (allEqual(av, _mm_set1_epi8(-1))) return false;
        const size_t at = size_t(i) * 3;
        r[0] = subAlphaChunk(f, s0 + at, s1 + at, load(d + at), _mm_shuffle_epi8(av, spread.m0));
        r[1] =
            subAlphaChunk(f, s0 + at + 16, s1 + at + 16, load(d + at + 16), _mm_shuffle_epi8(av, spread.m1));
        r[2] =
            subAlphaChunk(f, s0 + at + 32, s1 + at + 32, load(d + at + 32), _mm_shuffle_epi8(av, spread.m2));
        return true;
    }
};

MF_SSE41 void subAlphaRow(uint8_t* d, const uint8_t* s0, const uint8_t* s1, const uint8_t* a0,
                          const uint8_t* a1, int n, int fx, int fy) {
    if (!forGroups(d, n, SubAlphaGroup{d, s0, s1, a0, a1, Filter(fx, fy), Spread()}))
        plainBlitRows().subAlpha(d, s0, s1, a0, a1, n, fx, fy);
}

struct SubOpacityGroup {
    const uint8_t* d;
    const uint8_t* s0;
    const uint8_t* s1;
    const uint8_t* a0;
    const uint8_t* a1;
    Filter f;
    V o;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        const V av = f.alpha(a0 + i, a1 + i);
        if (allEqual(av, _mm_set1_epi8(-1))) return false;
        const size_t at = size_t(i) * 3;
        r[0] = subOpacityChunk(f, s0 + at, s1 + at, load(d + at), _mm_shuffle_epi8(av, spread.m0), o);
        r[1] = subOpacityChunk(f, s0 + at + 16, s1 + at + 16, load(d + at + 16),
                               _mm_shuffle_epi8(av, spread.m1), o);
        r[2] = subOpacityChunk(f, s0 + at + 32, s1 + at + 32, load(d + at + 32),
                               _mm_shuffle_epi8(av, spread.m2), o);
        return true;
    }
};

MF_SSE41 void subOpacityRow(uint8_t* d, const uint8_t* s0, const uint8_t* s1, const uint8_t* a0,
                            const uint8_t* a1, int n, int fx, int fy, int opacity) {
    if (!forGroups(
            d, n,
            SubOpacityGroup{d, s0, s1, a0, a1, Filter(fx, fy), _mm_set1_epi16(int16_t(opacity)), Spread()}))
        plainBlitRows().subOpacity(d, s0, s1, a0, a1, n, fx, fy, opacity);
}

struct SubShadowGroup {
    const uint8_t* d;
    const uint8_t* a0;
    const uint8_t* a1;
    Filter f;
    Spread spread;

    MF_SSE41 bool operator()(int i, V (&r)[3]) const {
        return shadowGroup(d + size_t(i) * 3, f.alpha(a0 + i, a1 + i), spread, r);
    }
};

MF_SSE41 void subShadowRow(uint8_t* d, const uint8_t* a0, const uint8_t* a1, int n, int fx, int fy) {
    if (!forGroups(d, n, SubShadowGroup{d, a0, a1, Filter(fx, fy), Spread()}))
        plainBlitRows().subShadow(d, a0, a1, n, fx, fy);
}

constexpr BlitRows kSse41{
    .name = "sse41",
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

const BlitRows* sse41BlitRows() {
#ifdef __wasm_simd128__
    return &kSse41; // a module with SIMD code loads only where SIMD runs
#else
    return __builtin_cpu_supports("sse4.1") ? &kSse41 : nullptr;
#endif
}

#else

const BlitRows* sse41BlitRows() {
    return nullptr;
}

#endif
