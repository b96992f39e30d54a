/*
 * Asks the string table for texts by number, inside and outside its range and in several
 * languages, then lets describeGame build a line from the same tables. A number or language
 * without a text yields an empty string instead of a null pointer, and the composed line relies on
 * that: the missing words drop out and the separators stay.
 */
#include "text/StringTable.h"

#include <gtest/gtest.h>
#include <string>

TEST(StringTable, EmptySlotsAndNumbersOutsideGiveTheEmptyText) {
    const StringTable table;
    for (int number : {6, 7, 44, 46, 51, 63, 64, 75, 76, 99, -1, 100, 1000}) {
        const char* t = table.text(number);
        ASSERT_NE(t, nullptr) << number;
        EXPECT_STREQ(t, "") << number;
    }
    EXPECT_STREQ(table.text(0), "New game");
    EXPECT_STREQ(table.get(62), "VurEvar");
    EXPECT_STREQ(table.text(73), "Don't show again");
    EXPECT_STREQ(table.text(74), "Check this out");
}

TEST(StringTable, OnlyLanguageZeroHasTexts) {
    StringTable table;
    table.setLanguage(1);
    for (int number = 0; number < StringTable::Capacity; ++number)
        EXPECT_STREQ(table.text(number), "") << number;
    table.setLanguage(0);
    EXPECT_STREQ(table.text(71), "English");
    EXPECT_STREQ(StringTable(2).text(71), "");
}

TEST(StringTable, TheBestResultMessageNamesTheContestForm) {
    const std::string message = StringTable().text(72);
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the message begins with this text.
    EXPECT_EQ(message.rfind("#~Your best result for\n%s:\n#c(00ff0000)%ld#cd\n", 0), 0u);
    EXPECT_NE(message.find("fill the form at\n#~" MARSHFIRE_WEB_SERVER "/res.html\n"), std::string::npos);
    EXPECT_TRUE(message.ends_with("\n#-Use the following string as the code:\n#~#c(00ff0000)%s\n"));
    // The placeholders in order: description, result, code.
    EXPECT_LT(message.find("%s"), message.find("%ld"));
    EXPECT_LT(message.find("%ld"), message.rfind("%s"));
}

TEST(StringTable, DescribesAGameConfiguration) {
    const StringTable english;
    const StringTable silent(1);
    // The limit is an index whose meaning depends on the type: 2 gives 100 ammo for Sniper but 10
    // minutes for Crossfire.
    struct Case {
        GameConfiguration game; // type, difficulty, limit
        const StringTable* table;
        const char* text;
    } cases[] = {
        {{GameType::Crossfire, 0, 2}, &english, "Crossfire 10 minutes Novice"},
        {{GameType::Sniper, 2, 0}, &english, "Sniper 20 ammo Master"},
        {{GameType::Sniper, 1, 2}, &english, "Sniper 100 ammo Expert"},
        {{GameType::Blitz, 2, 0}, &english, "Blitz 1 minute Master"},
        {{GameType::VurEvar, 1, 1}, &english, "VurEvar 5 minutes Expert"},
        {{GameType(7), 0, 0}, &english, " 1 minute Novice"}, // an unknown type adds only its space
        {{GameType::Crossfire, 3, -1}, &english, "Crossfire  "},
        {{GameType::Crossfire, 0, 0}, &silent, "  "},
    };
    for (const auto& c : cases) {
        // Old contents must be replaced, not extended.
        std::string out = "old text";
        const int length = describeGame(out, c.game, *c.table);
        EXPECT_EQ(out, c.text);
        // The result counts one more than the characters: 28 for the 27 of the first case.
        EXPECT_EQ(length, int(out.size()) + 1) << c.text;
        EXPECT_EQ(describeGame(c.game, *c.table), c.text);
    }
}
