#pragma once

#include <cstdint>

// The kind of game the player picked. The options record keeps it as a byte, and the Top 10
// record numbers and the published result codes are computed from its number, so the order is
// fixed. A byte read from a damaged record may hold any value: check isKnownGameType before
// indexing a table by it.
enum class GameType : uint8_t {
    Crossfire, // against the clock
    Sniper,    // a limited number of shells
    Blitz,     // against the clock, without carriers
    VurEvar,   // against the clock, with a crosshair that follows the mouse
};

inline constexpr int GameTypeCount = 4;

[[nodiscard]] constexpr bool isKnownGameType(GameType type) {
    return int(type) < GameTypeCount;
}
