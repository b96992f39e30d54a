#pragma once

#include <cstdint>
#include <cstring>

// Writes the colour 0x00RRGGBB (as blue, green, red) to n pixels from p: sixteen pixels at a time
// from a 48-byte pattern, the rest one by one.
inline void fillColourRow(uint8_t* p, int n, uint32_t colour) {
    uint8_t pattern[49]; // one spare byte for the last four-byte store
    const uint32_t bgr = colour & 0xFFFFFF;
    for (int k = 0; k < 16; ++k) std::memcpy(pattern + 3 * k, &bgr, 4);
    int i = 0;
    for (; i + 16 <= n; i += 16, p += 48) std::memcpy(p, pattern, 48);
    for (; i < n; ++i, p += 3) std::memcpy(p, pattern, 3);
}
