#include "render/BlitRows.h"

#if defined(__x86_64__) && defined(__GNUC__)

#include <immintrin.h>

// Thirty-two pixels at a time: 96 colour bytes in three 256-bit registers and 32 alpha bytes in
// one. Byte shuffles stay inside 128-bit lanes, so each colour register gets an alpha register
// whose two lanes hold the alpha bytes its own lanes need. The formulas are those of the 16-pixel
// rows; rows of 16 to 31 pixels go to those, and so do the colour-key, palette and sub-pixel rows
// (a 32-pixel palette row, its look-ups being scalar, measured slower than the 16-pixel one).

#define MF_AVX2 __attribute__((target("avx2")))

namespace {

using W = __m256i;
using V = __m128i;

MF_AVX2 inline W load(const uint8_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const W*>(p));
}
MF_AVX2 inline void store(uint8_t* p, W v) {
    _mm256_storeu_si256(reinterpret_cast<W*>(p), v);
}

// Colour register c, lane l covers colour bytes 32 c + 16 l onward. The alpha bytes it needs sit
// in the low 16 (c = 0), in both halves (c = 1: low lane then high lane) or in the high 16 (c = 2)
// of the 32 loaded; these shuffles then pick pixel (32 c + 16 l + k) / 3 within that half.
alignas(32) constexpr uint8_t kSpread[3][32] = {
    {0, 0, 0, 1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 6, 7, 7, 7, 8, 8, 8, 9, 9, 9, 10, 10},
    {10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,
     0,  0,  0,  1,  1,  1,  2,  2,  2,  3,  3,  3,  4,  4,  4,  5},
    {5,  5,  6,  6,  6,  7,  7,  7,  8,  8,  8,  9,  9,  9,  10, 10,
     10, 11, 11, 11, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15},
};

struct Spread {
    W m[3];
    MF_AVX2 Spread() {
        for (int c = 0; c < 3; ++c) m[c] = _mm256_load_si256(reinterpret_cast<const W*>(kSpread[c]));
    }
    // The alpha for colour register c from the 32 alpha bytes.
    MF_AVX2 W operator()(W a, int c) const {
        const W halves = c == 0   ? _mm256_permute2x128_si256(a, a, 0x00)
                         : c == 1 ? a
                                  : _mm256_permute2x128_si256(a, a, 0x11);
        return _mm256_shuffle_epi8(halves, m[c]);
    }
};

MF_AVX2 inline W lo16(W v) {
    return _mm256_unpacklo_epi8(v, _mm256_setzero_si256());
}
MF_AVX2 inline W hi16(W v) {
    return _mm256_unpackhi_epi8(v, _mm256_setzero_si256());
}

MF_AVX2 inline bool allEqual(W v, W to) {
    return _mm256_movemask_epi8(_mm256_cmpeq_epi8(v, to)) == -1;
}

// (s * (256 - a) + d * a) >> 8, as in the 16-pixel rows.
MF_AVX2 inline W blend16(W s, W d, W a) {
    const W inv = _mm256_sub_epi16(_mm256_set1_epi16(256), a);
    return _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, inv), _mm256_mullo_epi16(d, a)), 8);
}

// d + ((s - d) * v >> 16) with v = 0..65025 held in 16 bits (see the 16-pixel rows).
MF_AVX2 inline W scale16(W s, W d, W v) {
    const W x = _mm256_sub_epi16(s, d);
    const W hi = _mm256_add_epi16(_mm256_mulhi_epi16(x, v), _mm256_and_si256(x, _mm256_srai_epi16(v, 15)));
    return _mm256_add_epi16(d, hi);
}

MF_AVX2 inline W alphaChunk(W s, W d, W a) {
    const W r = _mm256_packus_epi16(blend16(lo16(s), lo16(d), lo16(a)), blend16(hi16(s), hi16(d), hi16(a)));
    return _mm256_blendv_epi8(r, d, _mm256_cmpeq_epi8(a, _mm256_set1_epi8(-1)));
}

MF_AVX2 inline W opacityChunk(W s, W d, W a, W o) {
    const W k255 = _mm256_set1_epi16(255);
    const W vlo = _mm256_mullo_epi16(_mm256_sub_epi16(k255, lo16(a)), o);
    const W vhi = _mm256_mullo_epi16(_mm256_sub_epi16(k255, hi16(a)), o);
    return _mm256_packus_epi16(scale16(lo16(s), lo16(d), vlo), scale16(hi16(s), hi16(d), vhi));
}

MF_AVX2 inline W shadowChunk(W d, W a) {
    const W lo = _mm256_srli_epi16(_mm256_mullo_epi16(lo16(d), lo16(a)), 8);
    const W hi = _mm256_srli_epi16(_mm256_mullo_epi16(hi16(d), hi16(a)), 8);
    return _mm256_blendv_epi8(_mm256_packus_epi16(lo, hi), d, _mm256_cmpeq_epi8(a, _mm256_set1_epi8(-1)));
}

MF_AVX2 inline void store3(uint8_t* d, const W (&r)[3]) {
    store(d, r[0]);
    store(d + 32, r[1]);
    store(d + 64, r[2]);
}

// As the 16-pixel driver: groups of 32, the last one overlapping and computed first.
template <typename Group> MF_AVX2 inline bool forGroups(uint8_t* d, int n, const Group& shared) {
    if (n < 32) return false;
    const Group group = shared; // kept in registers: the byte stores cannot alias a local
    const int last = n - 32;
    W tail[3];
    const bool tailStored = (n % 32) != 0 && group(last, tail);
    for (int i = 0; i + 32 <= n; i += 32) {
        W r[3];
        if (group(i, r)) store3(d + size_t(i) * 3, r);
    }
    if (tailStored) store3(d + size_t(last) * 3, tail);
    return true;
}

const BlitRows& narrower() {
    static const BlitRows* const rows = sse41BlitRows();
    return rows ? *rows : plainBlitRows();
}

struct AlphaGroup {
    const uint8_t* d;
    const uint8_t* s;
    const uint8_t* a;
    Spread spread;

    MF_AVX2 bool operator()(int i, W (&r)[3]) const {
        const W av = load(a + i);
        if (allEqual(av, _mm256_set1_epi8(-1))) return false;
        const uint8_t* sp = s + size_t(i) * 3;
        const uint8_t* dp = d + size_t(i) * 3;
        for (int c = 0; c < 3; ++c) r[c] = load(sp + 32 * c);
        if (allEqual(av, _mm256_setzero_si256())) return true;
        for (int c = 0; c < 3; ++c) r[c] = alphaChunk(r[c], load(dp + 32 * c), spread(av, c));
        return true;
    }
};

MF_AVX2 void alphaRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n) {
    if (!forGroups(d, n, AlphaGroup{d, s, a, Spread()})) narrower().alpha(d, s, a, n);
}

struct OpacityGroup {
    const uint8_t* d;
    const uint8_t* s;
    const uint8_t* a;
    W o;
    Spread spread;

    MF_AVX2 bool operator()(int i, W (&r)[3]) const {
        const W av = load(a + i);
        if (allEqual(av, _mm256_set1_epi8(-1))) return false;
        const uint8_t* sp = s + size_t(i) * 3;
        const uint8_t* dp = d + size_t(i) * 3;
        for (int c = 0; c < 3; ++c)
            r[c] = opacityChunk(load(sp + 32 * c), load(dp + 32 * c), spread(av, c), o);
        return true;
    }
};

MF_AVX2 void opacityRow(uint8_t* d, const uint8_t* s, const uint8_t* a, int n, int opacity) {
    if (!forGroups(d, n, OpacityGroup{d, s, a, _mm256_set1_epi16(int16_t(opacity)), Spread()}))
        narrower().opacity(d, s, a, n, opacity);
}

struct ShadowGroup {
    const uint8_t* d;
    const uint8_t* a;
    Spread spread;

    MF_AVX2 bool operator()(int i, W (&r)[3]) const {
        const W av = load(a + i);
        if (allEqual(av, _mm256_set1_epi8(-1))) return false;
        if (allEqual(av, _mm256_setzero_si256())) {
            r[0] = r[1] = r[2] = _mm256_setzero_si256();
            return true;
        }
        const uint8_t* dp = d + size_t(i) * 3;
        for (int c = 0; c < 3; ++c) r[c] = shadowChunk(load(dp + 32 * c), spread(av, c));
        return true;
    }
};

MF_AVX2 void shadowRow(uint8_t* d, const uint8_t* a, int n) {
    if (!forGroups(d, n, ShadowGroup{d, a, Spread()})) narrower().shadow(d, a, n);
}

BlitRows makeAvx2() {
    BlitRows rows = narrower();
    rows.name = "avx2";
    rows.alpha = alphaRow;
    rows.opacity = opacityRow;
    rows.shadow = shadowRow;
    return rows;
}

} // namespace

const BlitRows* avx2BlitRows() {
    if (!__builtin_cpu_supports("avx2")) return nullptr;
    static const BlitRows rows = makeAvx2();
    return &rows;
}

#else

const BlitRows* avx2BlitRows() {
    return nullptr;
}

#endif
