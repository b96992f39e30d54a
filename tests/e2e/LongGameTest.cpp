// Long games through the play harness: each type left alone or shot at at random, played through or
// put aside and resumed at odd moments (closed mid-reload and continued, interrupted by the demo
// and continued). The twenty targets must all keep coming back, and an ammunition game must end
// soon after its last round.
//
// The suite plays one short game of two kinds. MARSHFIRE_LONG_TICKS sets the ticks of each game
// and plays every kind (13300 ticks with the ten-minute limit is a whole game of the longest
// limit); MARSHFIRE_LONG_SEEDS sets how many seeds of each, MARSHFIRE_LONG_TYPE (1 to 4) plays
// only that game type.
#include "FlowSupport.h"
#include "app/Application.h"
#include "game/GameRules.h"
#include "game/GameScreen.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

int envInt(const char* name, int fallback) {
    const char* env = std::getenv(name);
    const int v = env ? std::atoi(env) : 0;
    return v > 0 ? v : fallback;
}

struct Plan {
    GameType gameType;
    uint32_t seed;
    bool shooting;
    bool putAside;
    int ticks;
};

// What is watched after every tick of every part of the game.
struct Watch {
    std::array<int, 20> away{}; // ticks each target has been out of Waiting
    int longestAway = 0;
    int deepest = 0;    // the furthest any target got below the world's bottom
    int lastRound = -1; // ammunition games: the tick the last round was fired and the gun idle
    int over = -1;      // the tick the game was over
    int ticks = 0;      // ticks of all parts so far
    int shots = 0;      // shots and ammunition at the last tick
    int ammunition = 0;
    Fixed lastDrift;
    std::string lost; // targets not in the world after the last tick
};

// A player with the mouse, from tick first to tick last: turns this way and that, fires two shots
// and reloads, at random moments and places kept off the buttons and the window's drag rows.
std::string shooter(std::mt19937& random, int first, int last, bool freeCrosshair) {
    std::ostringstream s;
    auto pick = [&](int lo, int hi) { return lo + int(random() % unsigned(hi - lo + 1)); };
    for (int t = first + pick(3, 12); t + 40 < last; t += pick(40, 70)) {
        for (int shot = 0; shot < 2; ++shot) {
            const int at = t + 17 * shot, x = pick(40, 600), y = pick(60, 400);
            s << at << " move " << x << ' ' << y << '\n';
            s << at + pick(1, 3) << " click " << (freeCrosshair ? x : 329) << ' ' << (freeCrosshair ? y : 307)
              << '\n';
        }
        s << t + 36 << " right-down 320 240\n" << t + 37 << " right-up 320 240\n";
        if (pick(0, 3) == 0) s << t + 38 << " move 320 240\n"; // and rest a while
    }
    return s.str();
}

GameScreen* gameScreen(PlayHarness& harness) {
    Application* app = harness.application();
    return app ? dynamic_cast<GameScreen*>(app->screens().mainScreen()) : nullptr;
}

void observe(const GameScreen& game, Watch& w) {
    ++w.ticks;
    const GameWorld& world = game.world();
    // Under a dialog (the best-result check after the game, the menu) the world stands still:
    // its targets are not away then. Its drifting clouds move on every frame it runs.
    const Fixed drift = world.drifters()[0].worldX;
    const bool ran = drift != w.lastDrift;
    w.lastDrift = drift;
    for (int i = 0; ran && i < world.targetCount(); ++i) {
        const Target& t = world.targets()[i];
        int& away = w.away[size_t(i)];
        away = t.kind == TargetWaiting ? 0 : away + 1;
        w.longestAway = std::max(w.longestAway, away);
        if (t.kind != TargetWaiting) w.deepest = std::max(w.deepest, t.worldY - t.rect.bottom);
    }
    w.shots = game.hits() + game.misses();
    w.ammunition = game.ammunition();
    if (game.getMode() == PlayGame && world.gameType() == GameType::Sniper) {
        if (game.state() == GamePlaying && game.ammunition() == 0 && !world.gunBusy() && w.lastRound < 0)
            w.lastRound = w.ticks;
        if (game.state() == GameOverState && w.over < 0) w.over = w.ticks;
    }
}

// Plays one part of the game: script for ticks, watched after every tick.
void playPart(const TempDirectory& records, const std::string& script, int ticks, uint32_t startMs, Watch& w,
              bool last) {
    PlayHarness::Options options =
        scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks, startMs);
    PlayHarness* self = nullptr;
    options.afterTick = [&](int) {
        if (GameScreen* game = self ? gameScreen(*self) : nullptr) observe(*game, w);
    };
    PlayHarness harness(std::move(options));
    self = &harness;
    ASSERT_TRUE(harness.run()) << harness.error();
    if (!last) {
        EXPECT_EQ(harness.exitCode(), 0) << "the part ends with the window closed";
        return;
    }
    ASSERT_FALSE(harness.exitCode()) << "the game is still running at the end";
    const GameScreen* game = gameScreen(harness);
    ASSERT_NE(game, nullptr);
    std::ostringstream lost;
    for (int i = 0; i < game->world().targetCount(); ++i) {
        const Target& t = game->world().targets()[i];
        // Out of Waiting a target may be past the bottom while its scattered pieces fade, and a
        // fast one far past an end while its trail catches up with it.
        const bool inWorld = t.kind == TargetWaiting || (t.worldY <= t.rect.bottom + 2000 &&
                                                         t.worldX > -4000 && t.worldX < WorldWidth + 4000);
        if (!inWorld)
            lost << " target " << i << " (kind " << int(t.kind) << ", carrier " << t.carrier << ") at "
                 << t.worldX << "," << t.worldY << ";";
    }
    w.lost = lost.str();
}

Watch play(const Plan& plan) {
    TempDirectory records;
    const bool tenMinutes = plan.ticks > 1334;
    saveOptions(records, [&](OptionsRecord& o) {
        o.setGameType(plan.gameType);
        o.setLevel(int(plan.seed % 3));
        o.setLimit(tenMinutes ? 2 : 0);
        o.setAutosave(1);
    });
    std::mt19937 random(plan.seed);
    const bool free = plan.gameType == GameType::VurEvar;
    auto input = [&](int first, int last) {
        return plan.shooting ? shooter(random, first, last, free) : std::string();
    };
    Watch w;
    const uint32_t startMs = 1000 + plan.seed;
    if (!plan.putAside) {
        playPart(records, "1 command 1\n5 key Enter\n" + input(6, plan.ticks), plan.ticks, startMs, w, true);
        return w;
    }
    // Closed a third of the way in, three ticks after a reload began (in the middle of it), then
    // resumed; two thirds in, the demo interrupts it for a while and Continue gives it back.
    const int third = plan.ticks / 3;
    std::string first = "1 command 1\n5 key Enter\n" + input(6, third - 10);
    first += std::to_string(third - 4) + " right-down 320 240\n" + std::to_string(third - 3) +
             " right-up 320 240\n";
    first += std::to_string(third) + " close\n";
    playPart(records, first, third + 1, startMs, w, false);
    const int rest = plan.ticks - third;
    std::string second = "5 key Space\n10 command 102\n15 key Enter\n" + input(16, third - 5);
    second += std::to_string(third - 5) + " click 329 307\n";
    second += std::to_string(third) + " command 2\n" + std::to_string(third + 80) + " click 320 240\n" +
              std::to_string(third + 90) + " key Enter\n" + input(third + 100, rest);
    playPart(records, second, rest, startMs + 77777, w, true);
    return w;
}

std::string describe(const Plan& p) {
    std::ostringstream s;
    s << "type " << int(p.gameType) << ", level " << p.seed % 3 << ", seed " << p.seed << ", "
      << (p.shooting ? "shot at" : "left alone") << (p.putAside ? ", put aside and resumed" : "") << ", "
      << p.ticks << " ticks";
    return s.str();
}

} // namespace

TEST(LongGame, EveryTargetKeepsComingBackAndTheAmmunitionGameEndsSoonAfterItsLastRound) {
    const char* longTicks = std::getenv("MARSHFIRE_LONG_TICKS");
    std::vector<Plan> plans;
    if (!longTicks) {
        plans = {{GameType::Crossfire, 11, false, false, 1300}, {GameType::Sniper, 12, true, true, 900}};
    } else {
        const int ticks = envInt("MARSHFIRE_LONG_TICKS", 13300);
        const int seeds = envInt("MARSHFIRE_LONG_SEEDS", 2);
        const int onlyType = envInt("MARSHFIRE_LONG_TYPE", 0) - 1; // 1..4 plays one type
        for (GameType type : {GameType::Crossfire, GameType::Sniper, GameType::Blitz, GameType::VurEvar})
            for (int s = 0; s < seeds && (onlyType < 0 || onlyType == int(type)); ++s)
                for (bool shooting : {false, true})
                    for (bool putAside : {false, true})
                        plans.push_back(
                            {type, uint32_t(100 * int(type) + 7 * s + 1), shooting, putAside, ticks});
    }
    for (const Plan& plan : plans) {
        const Watch w = play(plan);
        const std::string which = describe(plan);
        std::cout << which << ": longest out of Waiting " << w.longestAway << " ticks, deepest " << w.deepest
                  << " below the bottom, " << w.shots << " shots";
        if (w.lastRound >= 0) std::cout << ", over " << w.over - w.lastRound << " ticks after the last round";
        std::cout << std::endl;
        EXPECT_EQ(w.lost, "") << which;
        EXPECT_LT(w.longestAway, 3000) << which;
        if (w.lastRound >= 0) {
            EXPECT_GE(w.over, w.lastRound) << which << ": not over after its last round";
            // The slowest fall drops 2 pixels a tick through the world's 585 rows.
            EXPECT_LT(w.over - w.lastRound, 400) << which;
        }
    }
}
