/*
 * Checks that board numbers 1 to 12 stand for four types with three levels each, named from the
 * game's string table, and that 0 and 13 have an empty name.
 */
#include "server/GameModes.h"

#include "text/StringTable.h"

#include <gtest/gtest.h>

// The board names its boards as the game's menus name the types and levels.
TEST(GameModes, BoardsAreNamedAsTheGameNamesThem) {
    const StringTable strings;
    constexpr int FirstGameTypeText = 59, FirstLevelText = 14;
    for (int type = 0; type < 4; ++type) {
        for (int level = 0; level < 3; ++level) {
            // The level runs fastest and numbers start at 1: type 1 with level 2 is 1 * 3 + 2 + 1
            // = 6.
            const int mode = type * 3 + level + 1;
            EXPECT_EQ(modeGameType(mode), type);
            EXPECT_EQ(modeLevel(mode), level);
            EXPECT_EQ(modeName(mode), std::string(strings.text(FirstGameTypeText + type)) + ", " +
                                          strings.text(FirstLevelText + level));
        }
    }
    EXPECT_EQ(modeName(6), "Sniper, Master");
    EXPECT_EQ(modeName(0), "");
    EXPECT_EQ(modeName(13), "");
}
