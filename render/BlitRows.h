#pragma once

#include <cstdint>

// The inner loops of the sprite blitters: one call draws n pixels of one row, already clipped.
// Colour rows are blue, green, red bytes; alpha rows one transparency byte a pixel. The sub-pixel
// rows read n + 1 pixels of two source rows (the row and the one below). Every set computes the
// same bytes; they differ only in speed.
struct BlitRows {
    const char* name;
    void (*key)(uint8_t* dst, const uint8_t* src, int n, uint32_t key);
    void (*alpha)(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n);
    void (*opacity)(uint8_t* dst, const uint8_t* src, const uint8_t* alpha, int n, int opacity);
    void (*shadow)(uint8_t* dst, const uint8_t* alpha, int n);
    // Palette pictures: each index byte is looked up in the 256-entry table (0x00RRGGBB).
    void (*paletteAlpha)(uint8_t* dst, const uint8_t* indices, const uint8_t* alpha, int n,
                         const uint32_t* table);
    void (*paletteOpacity)(uint8_t* dst, const uint8_t* indices, const uint8_t* alpha, int n,
                           const uint32_t* table, int opacity);
    void (*subAlpha)(uint8_t* dst, const uint8_t* src0, const uint8_t* src1, const uint8_t* alpha0,
                     const uint8_t* alpha1, int n, int fx, int fy);
    void (*subOpacity)(uint8_t* dst, const uint8_t* src0, const uint8_t* src1, const uint8_t* alpha0,
                       const uint8_t* alpha1, int n, int fx, int fy, int opacity);
    void (*subShadow)(uint8_t* dst, const uint8_t* alpha0, const uint8_t* alpha1, int n, int fx, int fy);
};

// Plain C++, for every machine.
const BlitRows& plainBlitRows();
// SSE4.1 intrinsics; null when the processor or the build has none.
const BlitRows* sse41BlitRows();
// AVX2 for the blends, SSE4.1 for the rest; null when the processor or the build has no AVX2.
const BlitRows* avx2BlitRows();

// The set the blitters use: the fastest the processor supports unless one was selected.
const BlitRows& activeBlitRows();
// Makes the blitters use `rows`; null goes back to the fastest supported.
void selectBlitRows(const BlitRows* rows);
