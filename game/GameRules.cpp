/*
 * Holds the level-dependent numbers, one row per level; a level outside 0..2 gets row 0.
 */
#include "game/GameRules.h"

namespace {
constexpr LevelTable tables[3] = {
    {10, 20, 20, 5, 10, 5, 10, 50, 33, 13, 16},
    {15, 35, 35, 7, 17, 7, 15, 45, 25, 21, 28},
    {25, 45, 45, 12, 22, 12, 15, 40, 20, 31, 38},
};
} // namespace

const LevelTable& levelTable(int level) {
    return tables[level >= 0 && level <= 2 ? level : 0];
}
