#pragma once

#include <array>
#include <cstdint>
#include <span>

// A game put aside: seven little-endian signed 32-bit numbers, 28 bytes.
struct SavedGame {
    static constexpr size_t Size = 28;

    int32_t hits = 0;
    int32_t misses = 0;
    int32_t elapsedMs = 0;
    int32_t clockBase = 0; // the tick count when saved; not used when loading
    int32_t shells = 0;
    int32_t score = 0;
    int32_t ammunition = 0;

    [[nodiscard]] std::array<uint8_t, Size> toBytes() const;
    [[nodiscard]] static SavedGame fromBytes(std::span<const uint8_t, Size> bytes);
};
