// Whole runs through the menus, driven by scripts as a player would.

#include "PlayHarness.h"
#include "app/Application.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/GameScreenBase.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

PlayHarness::Options scripted(const TempDirectory& records, const char* script, int ticks) {
    // The pages shown unasked stay away: these scripts are about the menus.
    OptionsRecord options;
    options.setControlsTip(0);
    options.setShowcase(0);
    EXPECT_TRUE(options.save(RecordStore(records.path())));
    return scriptedOptions(records.path() / "no-data", records.path(), script, ticks);
}

// The confirmation of "New game" needs a score in play; the flow tests of the application cover it.
TEST(MenuScript, StartPlayMenuNewGameThenExitWithItsQuestion) {
    TempDirectory records;
    PlayHarness harness(scripted(records,
                                 "5 key Space\n"    // leave the title picture: play starts
                                 "10 command 103\n" // the main menu, Continue focused
                                 "12 key Down\n"    // New game
                                 "14 key Enter\n"   // without a score it starts at once
                                 "20 command 103\n"
                                 "22 key Up\n"     // wraps to Exit
                                 "24 key Enter\n"  // asks "Quit the game?"
                                 "30 key Left\n"   // from Cancel to Ok
                                 "32 key Enter\n", // quits
                                 200));
    ASSERT_TRUE(harness.run());
    ASSERT_TRUE(harness.exitCode().has_value()) << "the program closed";
    EXPECT_EQ(*harness.exitCode(), 0);
    EXPECT_LT(harness.ticksRun(), 40);
}

TEST(MenuScript, CancelledQuitQuestionLeavesTheGameRunning) {
    TempDirectory records;
    PlayHarness harness(scripted(records,
                                 "5 key Space\n"
                                 "10 command 103\n"
                                 "12 key Up\n" // Exit
                                 "14 key Enter\n"
                                 "20 key Escape\n", // cancels "Quit the game?"
                                 40));
    ASSERT_TRUE(harness.run());
    EXPECT_FALSE(harness.exitCode().has_value());
    nlohmann::json j;
    harness.report(j);
    EXPECT_EQ(j["dialogs"], nlohmann::json::array());
    EXPECT_EQ(harness.application()->screens().lastDialogCancelled(), 1);
    EXPECT_EQ(harness.application()->screens().lastDialogCommand(), 5u)
        << "the question's Ok would have quit";
    EXPECT_EQ(harness.application()->screens().mainScreen()->getMode(), PlayGame);
}

TEST(MenuScript, ReportShowsTheMenuAndItsFocusedEntry) {
    TempDirectory records;
    PlayHarness harness(scripted(records,
                                 "5 key Space\n"
                                 "10 command 103\n"
                                 "12 key Down\n"
                                 "14 key Down\n",
                                 20));
    ASSERT_TRUE(harness.run());
    nlohmann::json j;
    harness.report(j);
    ASSERT_EQ(j["dialogs"].size(), 1u);
    const auto& menu = j["dialogs"][0];
    EXPECT_EQ(menu["class"], "MainMenu");
    EXPECT_EQ(menu["state"], 1);
    ASSERT_EQ(menu["entries"].size(), 9u) << "the game that started gives the menu its Continue";
    EXPECT_EQ(menu["entries"][0]["name"], "Continue");
    EXPECT_EQ(menu["focusEntry"], "Pick game");
    EXPECT_EQ(menu["chosen"], -1);
}

// On the generated pictures, so that the click lands on the menu's first entry, Continue.
TEST(MenuScript, TheClickThatOpensTheMenuFromTheDemoChoosesNothingInIt) {
    TempDirectory records;
    PlayHarness::Options o = scripted(records,
                                      "5 key Space\n"
                                      "10 command 2\n"    // the demo
                                      "20 down 320 137\n" // opens the menu, over its first entry
                                      "24 up 320 137\n",
                                      30);
    o.dataDirectory = MARSHFIRE_TEST_BINARY_DIR "/data";
    PlayHarness harness(std::move(o));
    ASSERT_TRUE(harness.run()) << harness.error();
    nlohmann::json j;
    harness.report(j);
    ASSERT_EQ(j["dialogs"].size(), 1u) << "the menu stays open";
    const auto& menu = j["dialogs"][0];
    EXPECT_EQ(menu["state"], 1);
    EXPECT_EQ(menu["focusEntry"], "Continue");
    const auto& first = menu["widgets"][1]["rect"];
    EXPECT_TRUE(first[0] <= 320 && 320 <= first[2] && first[1] <= 137 && 137 <= first[3]) << first;
    EXPECT_EQ(menu["chosen"], -1);
    EXPECT_EQ(j["playMode"], PlayDemo);
}

} // namespace
