#pragma once

#include <array>
#include <cstdint>
#include <span>

// A game put aside: seven little-endian signed 32-bit numbers, 28 bytes.
struct SavedGame {
    static constexpr size_t Size = 28;
    // Far beyond any game: ten minutes hold under a thousand shots (a shot keeps the gun busy 15
    // ticks of 45 ms) and no hit scores more than 350.
    static constexpr int32_t MostShots = 100000;
    static constexpr int32_t MostPointsPerShot = 350;

    int32_t hits = 0;
    int32_t misses = 0;
    int32_t elapsedMs = 0;
    int32_t clockBase = 0; // the tick count when saved; not used when loading
    int32_t shells = 0;
    int32_t score = 0;
    int32_t ammunition = 0;

    [[nodiscard]] std::array<uint8_t, Size> toBytes() const;
    // The record brought within what a game under these limits can reach, so that one written by
    // hand or damaged cannot overflow the counts, the score or the clock as the game goes on.
    // Where rounds count, the gun holds no more shells than there are rounds left.
    [[nodiscard]] SavedGame withinReach(int32_t timeLimitMs, int32_t roundsLimit, bool roundsCount) const;
    [[nodiscard]] static SavedGame fromBytes(std::span<const uint8_t, Size> bytes);
};
