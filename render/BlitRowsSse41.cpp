#include "render/BlitRows.h"

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)

#include <immintrin.h>

// Sixteen pixels at a time: 48 colour bytes in three registers and 16 alpha bytes in one, the
// alpha spread to the three channels of its pixel by byte shuffles. The channels are worked on
// as 16-bit lanes with the same integer formulas as the plain rows; the last n % 16 pixels of a
// row go through the plain rows.

#define MF_SSE41 __attribute__((target("sse4.1")))

namespace {

using V = __m128i;

MF_SSE41 inline V load(const uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
MF_SSE41 inline void store(uint8_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }

// Byte k of the colour chunk c belongs to pixel (16 c + k) / 3.
MF_SSE41 inline V spreadMask(int chunk) {
    alignas(16) uint8_t m[16];
    for (int k = 0; k < 16; ++k) m[k] = uint8_t((chunk * 16 + k) / 3);
    return _mm_load_si128(reinterpret_cast<const V*>(m));
}

struct Spread {
    V m0, m1, m2;
    MF_SSE41 Spread() : m0(spreadMask(0)), m1(spreadMask(1)), m2(spreadMask(2)) {}
};

MF_SSE41 inline V lo16(V v) { return _mm_cvtepu8_epi16(v); }
MF_SSE41 inline V hi16(V v) { return _mm_unpackhi_epi8(v, _mm_setzero_si128()); }

MF_SSE41 inline bool allEqual(V v, V to) { return _mm_movemask_epi8(_mm_cmpeq_epi8(v, to)) == 0xFFFF; }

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

MF_SSE41 void keyRow(uint8_t* d, const uint8_t* s, int n, uint32_t key) {
    if (key > 0xFFFFFF) {  // no three bytes can equal it
        plainBlitRows().key(d, s, n, key);
        return;
    }
    // The key's three bytes repeated along 48 bytes, and the shuffles that gather byte c of each
    // of 16 pixels from the three chunks (0x80 gives zero).
    alignas(16) uint8_t pattern[48];
    for (int k = 0; k < 48; ++k) pattern[k] = uint8_t(key >> (8 * (k % 3)));
    const V p0 = load(pattern), p1 = load(pattern + 16), p2 = load(pattern + 32);
    alignas(16) uint8_t gather[3][3][16];
    for (int c = 0; c < 3; ++c)
        for (int chunk = 0; chunk < 3; ++chunk)
            for (int i = 0; i < 16; ++i) {
                const int byte = i * 3 + c - chunk * 16;
                gather[c][chunk][i] = (byte >= 0 && byte < 16) ? uint8_t(byte) : 0x80;
            }
    V g[3][3];
    for (int c = 0; c < 3; ++c)
        for (int chunk = 0; chunk < 3; ++chunk) g[c][chunk] = load(gather[c][chunk]);
    const Spread spread;
    int i = 0;
    for (; i + 16 <= n; i += 16, s += 48, d += 48) {
        const V s0 = load(s), s1 = load(s + 16), s2 = load(s + 32);
        const V e0 = _mm_cmpeq_epi8(s0, p0), e1 = _mm_cmpeq_epi8(s1, p1), e2 = _mm_cmpeq_epi8(s2, p2);
        V keyed = _mm_set1_epi8(-1);
        for (int c = 0; c < 3; ++c) {
            const V byteC = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(e0, g[c][0]), _mm_shuffle_epi8(e1, g[c][1])),
                                         _mm_shuffle_epi8(e2, g[c][2]));
            keyed = _mm_and_si128(keyed, byteC);
        }
        const int bits = _mm_movemask_epi8(keyed);
        if (bits == 0xFFFF)
            continue;
        if (bits == 0) {
            store(d, s0);
            store(d + 16, s1);
            store(d + 32, s2);
            continue;
        }
        store(d, _mm_blendv_epi8(s0, load(d), _mm_shuffle_epi8(keyed, spread.m0)));
        store(d + 16, _mm_blendv_epi8(s1, load(d + 16), _mm_shuffle_epi8(keyed, spread.m1)));
        store(d + 32, _mm_blendv_epi8(s2, load(d + 32), _mm_shuffle_epi8(keyed, spread.m2)));
    }
    if (i < n)
        plainBlitRows().key(d, s, n - i, key);
}

MF_SSE41 void alphaRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n) {
    const Spread spread;
    const V opaque = _mm_setzero_si128(), clear = _mm_set1_epi8(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16, s += 48, d += 48) {
        const V av = load(a + i);
        if (allEqual(av, clear))
            continue;
        const V s0 = load(s), s1 = load(s + 16), s2 = load(s + 32);
        if (allEqual(av, opaque)) {
            store(d, s0);
            store(d + 16, s1);
            store(d + 32, s2);
            continue;
        }
        store(d, alphaChunk(s0, load(d), _mm_shuffle_epi8(av, spread.m0)));
        store(d + 16, alphaChunk(s1, load(d + 16), _mm_shuffle_epi8(av, spread.m1)));
        store(d + 32, alphaChunk(s2, load(d + 32), _mm_shuffle_epi8(av, spread.m2)));
    }
    if (i < n)
        plainBlitRows().alpha(d, s, a + i, n - i);
}

MF_SSE41 void opacityRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n, int opacity) {
    const Spread spread;
    const V o = _mm_set1_epi16(int16_t(opacity)), clear = _mm_set1_epi8(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16, s += 48, d += 48) {
        const V av = load(a + i);
        if (allEqual(av, clear))
            continue;
        store(d, opacityChunk(load(s), load(d), _mm_shuffle_epi8(av, spread.m0), o));
        store(d + 16, opacityChunk(load(s + 16), load(d + 16), _mm_shuffle_epi8(av, spread.m1), o));
        store(d + 32, opacityChunk(load(s + 32), load(d + 32), _mm_shuffle_epi8(av, spread.m2), o));
    }
    if (i < n)
        plainBlitRows().opacity(d, s, a + i, n - i, opacity);
}

MF_SSE41 void shadowRow(uint8_t* d, const uint8_t* a, int n) {
    const Spread spread;
    const V clear = _mm_set1_epi8(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16, d += 48) {
        const V av = load(a + i);
        if (allEqual(av, clear))
            continue;
        store(d, shadowChunk(load(d), _mm_shuffle_epi8(av, spread.m0)));
        store(d + 16, shadowChunk(load(d + 16), _mm_shuffle_epi8(av, spread.m1)));
        store(d + 32, shadowChunk(load(d + 32), _mm_shuffle_epi8(av, spread.m2)));
    }
    if (i < n)
        plainBlitRows().shadow(d, a + i, n - i);
}

// Bilinear weights for one row pair: h = fx * p + (256 - fx) * q along a row (at most 65280),
// then (fy * h0 + (256 - fy) * h1) >> 16 down the column, whose 32-bit sum is formed from the
// 16-bit halves of the two products and the carry between their low halves.
struct Filter {
    V fx, gx, fy, gy;
    MF_SSE41 Filter(int x, int y)
        : fx(_mm_set1_epi16(int16_t(x))), gx(_mm_set1_epi16(int16_t(256 - x))), fy(_mm_set1_epi16(int16_t(y))),
          gy(_mm_set1_epi16(int16_t(256 - y))) {}

    MF_SSE41 V row(V p, V q) const { return _mm_add_epi16(_mm_mullo_epi16(p, fx), _mm_mullo_epi16(q, gx)); }

    MF_SSE41 V column(V h0, V h1) const {
        const V loA = _mm_mullo_epi16(h0, fy), hiA = _mm_mulhi_epu16(h0, fy);
        const V loB = _mm_mullo_epi16(h1, gy), hiB = _mm_mulhi_epu16(h1, gy);
        const V sumLo = _mm_add_epi16(loA, loB);
        const V noCarry = _mm_cmpeq_epi16(_mm_max_epu16(sumLo, loA), sumLo);  // -1 without a carry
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

MF_SSE41 void subAlphaRow(uint8_t* d, const uint8_t* s0, const uint8_t* s1, const uint8_t* a0, const uint8_t* a1,
                          int n, int fx, int fy) {
    const Spread spread;
    const Filter f(fx, fy);
    const V clear = _mm_set1_epi8(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16, s0 += 48, s1 += 48, d += 48) {
        const V av = f.alpha(a0 + i, a1 + i);
        if (allEqual(av, clear))
            continue;
        store(d, subAlphaChunk(f, s0, s1, load(d), _mm_shuffle_epi8(av, spread.m0)));
        store(d + 16, subAlphaChunk(f, s0 + 16, s1 + 16, load(d + 16), _mm_shuffle_epi8(av, spread.m1)));
        store(d + 32, subAlphaChunk(f, s0 + 32, s1 + 32, load(d + 32), _mm_shuffle_epi8(av, spread.m2)));
    }
    if (i < n)
        plainBlitRows().subAlpha(d, s0, s1, a0 + i, a1 + i, n - i, fx, fy);
}

MF_SSE41 void subOpacityRow(uint8_t* d, const uint8_t* s0, const uint8_t* s1, const uint8_t* a0, const uint8_t* a1,
                            int n, int fx, int fy, int opacity) {
    const Spread spread;
    const Filter f(fx, fy);
    const V o = _mm_set1_epi16(int16_t(opacity)), clear = _mm_set1_epi8(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16, s0 += 48, s1 += 48, d += 48) {
        const V av = f.alpha(a0 + i, a1 + i);
        if (allEqual(av, clear))
            continue;
        store(d, subOpacityChunk(f, s0, s1, load(d), _mm_shuffle_epi8(av, spread.m0), o));
        store(d + 16, subOpacityChunk(f, s0 + 16, s1 + 16, load(d + 16), _mm_shuffle_epi8(av, spread.m1), o));
        store(d + 32, subOpacityChunk(f, s0 + 32, s1 + 32, load(d + 32), _mm_shuffle_epi8(av, spread.m2), o));
    }
    if (i < n)
        plainBlitRows().subOpacity(d, s0, s1, a0 + i, a1 + i, n - i, fx, fy, opacity);
}

MF_SSE41 void subShadowRow(uint8_t* d, const uint8_t* a0, const uint8_t* a1, int n, int fx, int fy) {
    const Spread spread;
    const Filter f(fx, fy);
    const V clear = _mm_set1_epi8(-1);
    int i = 0;
    for (; i + 16 <= n; i += 16, d += 48) {
        const V av = f.alpha(a0 + i, a1 + i);
        if (allEqual(av, clear))
            continue;
        store(d, shadowChunk(load(d), _mm_shuffle_epi8(av, spread.m0)));
        store(d + 16, shadowChunk(load(d + 16), _mm_shuffle_epi8(av, spread.m1)));
        store(d + 32, shadowChunk(load(d + 32), _mm_shuffle_epi8(av, spread.m2)));
    }
    if (i < n)
        plainBlitRows().subShadow(d, a0 + i, a1 + i, n - i, fx, fy);
}

constexpr BlitRows kSse41{"sse41", keyRow, alphaRow, opacityRow, shadowRow, subAlphaRow, subOpacityRow, subShadowRow};

}  // namespace

const BlitRows* sse41BlitRows() { return __builtin_cpu_supports("sse4.1") ? &kSse41 : nullptr; }

#else

const BlitRows* sse41BlitRows() { return nullptr; }

#endif
