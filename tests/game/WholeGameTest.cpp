#include "PlayHarness.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "game/GameScreen.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// Whole games of every type, played by scripts through the play harness on the generated data.

namespace {

struct GameRun {
    nlohmann::json game;
    nlohmann::json report;
};

GameRun play(GameType gameType, int controls, const std::string& script, int ticks, uint32_t startMs = 5000) {
    TempDirectory records;
    OptionsRecord options;
    options.setGameType(gameType);
    options.setControls(controls);
    options.setLimit(0);
    options.setLevel(0);
    options.setControlsTip(0);
    options.setShowcase(0);
    EXPECT_TRUE(options.save(RecordStore(records.path())));

    PlayHarness harness(
        scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks, startMs));
    EXPECT_TRUE(harness.run()) << harness.error();
    GameRun run;
    harness.report(run.report);
    run.game = run.report["game"];
    return run;
}

// A player with the mouse: two shots (a shot keeps the gun busy 15 ticks), then a reload with
// the right button (11 ticks), steering by moving in between.
std::string mouseScript(int lastTick, bool freeCrosshair) {
    std::ostringstream s;
    s << "5 command 1\n10 click 320 240\n";
    for (int t = 20; t < lastTick; t += 52) {
        for (int k = 0; k < 2; ++k) {
            const int at = t + 18 * k;
            const int x = 200 + (at * 37) % 240, y = 170 + (at * 53) % 160;
            s << at << " move " << x << ' ' << y << '\n';
            if (freeCrosshair)
                s << at + 2 << " click " << x << ' ' << y << '\n';
            else
                s << at + 2 << " click 329 307\n";
        }
        if (t + 39 < lastTick) s << t + 38 << " right-down 320 240\n" << t + 39 << " right-up 320 240\n";
    }
    return s.str();
}

// A player with the keys: turns left and right in bursts, fires with Space, reloads with Control.
std::string keyScript(int lastTick) {
    std::ostringstream s;
    s << "5 command 1\n10 key Enter\n";
    for (int t = 20; t < lastTick; t += 52) {
        const char* dir = (t / 104) % 2 ? "Left" : "Right";
        s << t << " key-down " << dir << '\n' << t + 6 << " key-up " << dir << '\n';
        s << t + 10 << " key Space\n" << t + 28 << " key Space\n" << t + 46 << " key Control\n";
    }
    return s.str();
}

} // namespace

TEST(WholeGame, EveryTimedTypePlayedWithTheMouseRunsToItsEnd) {
    // One minute of game time is 1334 ticks of 45 ms after the click that starts it; the script
    // stops shooting before that, so the end is waited for.
    for (GameType type : {GameType::Crossfire, GameType::Blitz, GameType::VurEvar}) {
        SCOPED_TRACE("game type " + std::to_string(int(type)));
        const std::string script = mouseScript(1290, type == GameType::VurEvar);
        const GameRun run = play(type, 1, script, 1400);
        const nlohmann::json& g = run.game;
        EXPECT_EQ(g["state"], GameOverState);
        EXPECT_EQ(g["playMode"], PlayGame);
        EXPECT_GT(g["elapsedMs"].get<int>(), 60000);
        EXPECT_LT(g["elapsedMs"].get<int>(), 60000 + 3 * 45);
        EXPECT_GT(g["hits"].get<int>() + g["misses"].get<int>(), 40);
        EXPECT_EQ(g["targets"].size(), 20u);
        // A click then leaves the finished game for the best-result check.
        const GameRun after = play(type, 1, script + "1400 click 320 240\n", 1403);
        EXPECT_FALSE(after.game["playMode"] == PlayGame && after.game["state"] == GameOverState);
    }
}

TEST(WholeGame, SniperPlayedWithTheMouseEndsWhenTheAmmunitionIsGone) {
    const GameRun run = play(GameType::Sniper, 1, mouseScript(520, false), 600);
    const nlohmann::json& g = run.game;
    EXPECT_EQ(g["ammunition"], 0);
    EXPECT_EQ(g["hits"].get<int>() + g["misses"].get<int>(), 20);
    EXPECT_EQ(g["state"], GameOverState);
}

TEST(WholeGame, CrossfirePlayedWithTheKeysRunsToItsEnd) {
    const GameRun run = play(GameType::Crossfire, 0, keyScript(1290), 1400);
    const nlohmann::json& g = run.game;
    EXPECT_EQ(g["state"], GameOverState);
    EXPECT_GT(g["hits"].get<int>() + g["misses"].get<int>(), 40);
}

TEST(WholeGame, TheDemoRunsFifteenMinutesReloadingAndScoring) {
    // 20 000 ticks of 45 ms: fifteen minutes of the demo's own play.
    const GameRun run = play(GameType::Crossfire, 1, "5 command 2\n", 20000);
    const nlohmann::json& g = run.game;
    EXPECT_EQ(g["playMode"], PlayDemo);
    EXPECT_EQ(g["state"], GameDemoState);
    EXPECT_EQ(run.report["dialogs"].size(), 0u);
    EXPECT_LE(g["ammunition"].get<int>(), 20);
    // What it did over the whole run is heard: shots, reloads and falling targets.
    const nlohmann::json& played = run.report["audio"]["soundsPlayed"];
    auto count = [&](int n) {
        return played.contains(std::to_string(n)) ? played[std::to_string(n)].get<int>() : 0;
    };
    int falls = 0;
    for (int n = 0; n <= 27; ++n) falls += count(n);
    EXPECT_GT(count(37), 50) << played.dump();
    EXPECT_GT(count(39), 20) << played.dump();
    EXPECT_GT(falls, 5) << played.dump();
}
