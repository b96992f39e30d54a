/*
 * Turns game type, level and mode numbers into display names from two fixed tables, giving empty
 * text for numbers out of range.
 */
#include "server/GameModes.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 4> GameTypes = {"Crossfire", "Sniper", "Blitz", "VurEvar"};
constexpr std::array<std::string_view, 3> Levels = {"Novice", "Expert", "Master"};

} // namespace

std::string_view gameTypeName(int gameType) {
    return gameType >= 0 && gameType < int(GameTypes.size()) ? GameTypes[size_t(gameType)]
                                                             : std::string_view();
}

std::string_view levelName(int level) {
    return level >= 0 && level < int(Levels.size()) ? Levels[size_t(level)] : std::string_view();
}

std::string modeName(int mode) {
    if (!isMode(mode)) return {};
    // Mode 6 has game type (6 - 1) / 3 = 1 and level (6 - 1) % 3 = 2: "Sniper, Master".
    return std::string(gameTypeName(modeGameType(mode))) + ", " + std::string(levelName(modeLevel(mode)));
}
