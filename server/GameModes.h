#pragma once

#include <string>
#include <string_view>

// The twelve boards, one per game mode: game type x 3 + level + 1, named as the game names its
// types and levels.
inline constexpr int FirstMode = 1;
inline constexpr int LastMode = 12;
inline constexpr int ModeCount = LastMode - FirstMode + 1;

[[nodiscard]] constexpr bool isMode(int mode) {
    return mode >= FirstMode && mode <= LastMode;
}
[[nodiscard]] constexpr int modeGameType(int mode) {
    return (mode - 1) / 3;
}
[[nodiscard]] constexpr int modeLevel(int mode) {
    return (mode - 1) % 3;
}

[[nodiscard]] std::string_view gameTypeName(int gameType); // "Crossfire", "Sniper", "Blitz", "VurEvar"
[[nodiscard]] std::string_view levelName(int level);       // "Novice", "Expert", "Master"
// "Sniper, Expert"; empty for a number that is no mode.
[[nodiscard]] std::string modeName(int mode);
