#pragma once

#include "files/GameType.h"
#include "render/Fixed.h"

#include <cstdint>

enum GameLevel : uint8_t {
    LevelNovice = 0,
    LevelExpert = 1,
    LevelMaster = 2,
};

// Speeds, hit area and points that depend on the level.
struct LevelTable {
    int flightLo, flightHi;
    int fastBase;
    int carrierLo, carrierHi;
    int climbLo, climbHi;
    int halfWidth, halfHeight;
    int score10, score15; // |velocity x| below score10 scores 5, below score15 scores 10, else 15
};

[[nodiscard]] const LevelTable& levelTable(int level);

// Fixed-point constants written as fractions.
[[nodiscard]] constexpr Fixed fraction(int num, int den) {
    return Fixed::fromRaw(num * 256 / den);
}

inline constexpr int WorldWidth = 5120;
inline constexpr int WorldHeight = 977;
inline constexpr int ScreenWidth = 640;
inline constexpr int ScreenHeight = 480;
