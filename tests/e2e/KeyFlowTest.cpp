// Keys as a player presses them on a real keyboard, played through the harness: the desktop's own
// keys, the clipboard combinations and the keypad without Num Lock.
#include "FlowSupport.h"

namespace {

TEST(KeyFlow, AltAndF10AreTheDesktopsAndNeverStartPlay) {
    struct Case {
        const char* what;
        const char* keys;
    };
    // 18 is Alt, 121 F10, 09 Tab.
    const Case cases[] = {
        {"Alt", "5 key 18\n"},
        {"F10", "5 key 121\n"},
        {"Alt+Enter", "5 key-down 18\n6 key Enter\n8 key-up 18\n"},
        {"Alt+Tab", "5 key-down 18\n6 key-down 09\n6 deactivate\n12 activate\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Crossfire, false);
        const Flow title = run(records, c.keys, 15);
        EXPECT_EQ(title.report["game"]["playMode"], PlayIdle);
        EXPECT_EQ(title.report["dialogs"], nlohmann::json::array());
        // The game's own keys work as before, even when Alt came up in another window.
        const Flow played = run(records, std::string(c.keys) + "16 key Space\n", 18);
        EXPECT_EQ(played.report["game"]["playMode"], PlayGame);
    }
}

TEST(KeyFlow, AClipboardCombinationThatEndsAGameStillWorksInTheNameEntry) {
    struct Case {
        const char* what;
        const char* modifier;
        const char* key;
        const char* before; // what the clipboard or the field gets before the second press
        const char* field;  // the field's text after it
        const char* clipboard;
    };
    const Case cases[] = {
        {"paste", "Control", "V", "540 clipboard Rowan\n", "Rowan", "Rowan"},
        {"copy", "Control", "Insert", "540 char A\n541 char n\n542 char n\n", "Ann", "Ann"},
        {"cut", "Shift", "Delete", "540 char A\n541 char n\n542 char n\n", "", "Ann"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Sniper, false);
        const std::string modifier = c.modifier, key = c.key;
        // The modifier is held from the middle of the game. Its last shells are spent by tick 521;
        // the reload at 526 leaves the ended game, and the combination then opens the name entry.
        const std::string ended = sniperShots() + at(300, "key-down " + modifier) +
                                  at(526, "key-down " + key) + at(527, "key-up " + key) +
                                  at(527, "key-up " + modifier) + "530 clipboard -\n";
        const std::string again = at(545, "key-down " + modifier) + at(545, "key-down " + key) +
                                  at(546, "key-up " + key) + at(546, "key-up " + modifier);
        const Flow done = run(records, ended + c.before + again, 550);
        ASSERT_EQ(dialogClasses(done.report), "NameEntryDialog ") << done.report["game"].dump();
        std::string field = "?";
        for (const auto& w : topDialog(done.report)["widgets"])
            if (w["type"] == "TextField") field = w["text"];
        EXPECT_EQ(field, c.field);
        EXPECT_EQ(done.report["clipboard"], c.clipboard);
    }
}

TEST(KeyFlow, WithoutNumLockTheKeypadsCornersTurnTheViewDiagonally) {
    // Without Num Lock, the keypad's 7, 9, 1 and 3 come as Home, Page Up, End and Page Down.
    const auto turned = [](const std::string& key) {
        TempDirectory records;
        saveOptions(records, GameType::Crossfire, false);
        const std::string script = "1 numlock off\n5 key Space\n10 click 320 240\n" +
                                   at(20, "key-down " + key) + at(40, "key-up " + key);
        const nlohmann::json camera = run(records, script, 45).report["game"]["camera"];
        return std::make_pair(camera["x"].get<int>(), camera["y"].get<int>());
    };
    const auto still = turned("Num5"); // swallowed, so nothing turns
    const auto sign = [](int v) { return (v > 0) - (v < 0); };
    const auto horizontal = [&](const std::string& key) { return sign(turned(key).first - still.first); };
    const auto vertical = [&](const std::string& key) { return sign(turned(key).second - still.second); };
    const int left = horizontal("Left"), right = horizontal("Right"), up = vertical("Up"),
              down = vertical("Down");
    ASSERT_NE(left, 0);
    ASSERT_NE(up, 0);
    ASSERT_EQ(right, -left);
    ASSERT_EQ(down, -up);
    struct Case {
        const char* key;
        int x, y;
    };
    const Case cases[] = {
        {"Home", left, up}, {"PageUp", right, up}, {"End", left, down}, {"PageDown", right, down}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(horizontal(c.key), c.x);
        EXPECT_EQ(vertical(c.key), c.y);
    }
}

} // namespace
