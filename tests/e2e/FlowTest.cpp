// The flows a player goes through, start to end, scripted through the play harness on the
// generated data: a game to its end with the name entry and the Top 10, the main menu's entries,
// and a game kept by autosave and resumed after a restart.
#include "PlayHarness.h"

#include "app/Application.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"
#include "tests/files/TempDirectory.h"
#include "ui/screens/GameScreenBase.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

struct Flow {
    nlohmann::json report;
    std::optional<int> exitCode;
};

Flow run(const TempDirectory& records, const std::string& script, int ticks, uint32_t startMs = 5000) {
    PlayHarness::Options o;
    o.dataDirectory = MARSHFIRE_TEST_BINARY_DIR "/data";
    o.recordsDirectory = records.path();
    o.ticks = ticks;
    o.startMs = startMs;
    const ScriptParse parsed = parseScript(script);
    EXPECT_EQ(parsed.error, "");
    o.script = parsed.events;
    PlayHarness harness(std::move(o));
    EXPECT_TRUE(harness.run()) << harness.error();
    Flow flow;
    harness.report(flow.report);
    flow.exitCode = harness.exitCode();
    return flow;
}

void saveOptions(const TempDirectory& records, int gameType, bool autosave) {
    OptionsRecord options;
    options.setGameType(gameType);
    options.setControls(1);
    options.setLevel(0);
    options.setLimit(0);
    options.setAutosave(autosave);
    options.setControlsTip(0);
    options.setShowcase(0);
    ASSERT_TRUE(options.save(RecordStore(records.path())));
}

std::string dialogClasses(const nlohmann::json& report) {
    std::string names;
    for (const auto& d : report["dialogs"]) names += d["class"].get<std::string>() + " ";
    return names;
}

// Twenty aimed shots with the mouse, reloading after every second one: a whole game of the type
// with twenty shells.
std::string sniperShots() {
    std::ostringstream s;
    s << "5 command 1\n10 click 320 240\n";
    for (int t = 20; t < 540; t += 52) {
        s << t << " click 329 307\n" << t + 18 << " click 329 307\n";
        s << t + 38 << " right-down 320 240\n" << t + 39 << " right-up 320 240\n";
    }
    return s.str();
}

TEST(Flow, AGameToItsEndTakesTheNameIntoTheTopTen) {
    TempDirectory records;
    saveOptions(records, 1, false);
    const std::string played = sniperShots();
    const Flow over = run(records, played + "600 click 100 450\n", 640);
    ASSERT_EQ(dialogClasses(over.report), "NameEntryDialog ") << over.report["game"].dump();
    std::string typed = "600 click 100 450\n";
    int t = 620;
    for (char c : std::string("Rowan")) typed += std::to_string(t++) + " char " + c + "\n";
    typed += std::to_string(t + 2) + " key Enter\n";
    const Flow named = run(records, played + typed, t + 20);
    EXPECT_EQ(named.report["dialogs"], nlohmann::json::array()) << "the name was taken";

    TopTenTable table;
    ASSERT_TRUE(table.load(RecordStore(records.path()), 1, 0, nullptr));
    EXPECT_EQ(table.name(0), "Rowan");
    EXPECT_GT(table.score(0), 0);
}

TEST(Flow, TheMainMenusDialogsOpenAndCloseAndExitQuits) {
    struct Case {
        const char* what;
        const char* script;
        const char* dialog;
    };
    const Case cases[] = {
        {"Options", "20 command 104\n", "OptionsDialog"},
        {"Top 10", "20 command 105\n", "TopTenDialog"},
        {"Pick game", "20 command 107\n", "PickGameDialog"},
        {"the menu", "20 command 103\n", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, 0, false);
        const Flow open = run(records, std::string("5 key Space\n") + c.script, 25);
        EXPECT_EQ(dialogClasses(open.report), std::string(c.dialog) + " ");
        const Flow closed = run(records, std::string("5 key Space\n") + c.script + "25 key Escape\n", 30);
        EXPECT_EQ(closed.report["dialogs"], nlohmann::json::array());
        EXPECT_FALSE(closed.exitCode.has_value());
    }
    TempDirectory records;
    saveOptions(records, 0, false);
    const Flow quit = run(records, "5 key Space\n20 command 103\n22 key Up\n24 key Enter\n30 key Left\n32 key Enter\n", 60);
    ASSERT_TRUE(quit.exitCode.has_value()) << quit.report["dialogs"].dump();
    EXPECT_EQ(*quit.exitCode, 0);
}

TEST(Flow, AnAutosavedGameIsResumedAfterARestart) {
    TempDirectory records;
    saveOptions(records, 0, true);
    // Play long enough to score, then close the window in the middle of the game.
    const std::string shots = "5 command 1\n10 click 320 240\n20 click 329 307\n40 click 329 307\n";
    const Flow first = run(records, shots + "300 close\n", 320);
    ASSERT_EQ(first.exitCode, 0);
    const int elapsed = first.report["game"]["elapsedMs"].get<int>();
    ASSERT_GT(elapsed, 5000);

    // The next start continues it instead of starting afresh.
    const Flow second = run(records, "5 key Space\n10 command 102\n", 12, 90000);
    EXPECT_EQ(second.report["game"]["playMode"], PlayGame);
    EXPECT_GE(second.report["game"]["elapsedMs"].get<int>(), elapsed - 100) << second.report["game"].dump();
}

TEST(Flow, WithoutSoundsMusicAndPagesTheGameStillPlays) {
    // Only the pictures are there: every sound, tune and page is missing.
    TempDirectory data;
    std::filesystem::create_directory_symlink(MARSHFIRE_TEST_BINARY_DIR "/data/640x480", data.path() / "640x480");
    TempDirectory records;
    saveOptions(records, 0, false);
    PlayHarness::Options o;
    o.dataDirectory = data.path();
    o.recordsDirectory = records.path();
    o.ticks = 200;
    o.script = parseScript("5 command 1\n10 click 320 240\n20 click 329 307\n40 right-down 320 240\n"
                           "41 right-up 320 240\n60 command 103\n70 key Escape\n80 command 105\n90 key Escape\n")
                   .events;
    PlayHarness harness(std::move(o));
    ASSERT_TRUE(harness.run()) << harness.error();
    nlohmann::json report;
    harness.report(report);
    EXPECT_FALSE(harness.exitCode().has_value());
    EXPECT_EQ(report["messageBoxes"], nlohmann::json::array());
    EXPECT_EQ(report["game"]["playMode"], PlayGame);
    EXPECT_GT(report["game"]["misses"].get<int>() + report["game"]["hits"].get<int>(), 0);
}

} // namespace
