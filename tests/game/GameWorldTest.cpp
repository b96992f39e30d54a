#include "WorldFixture.h"
#include "files/AssetNumbers.h"
#include "game/GameRules.h"

#include <array>
#include <cstdlib>
#include <random>
#include <sstream>
#include <string>

TEST(GameWorld, ResetStartsTheViewInTheMiddleOfThePanorama) {
    WorldFixture f;
    EXPECT_EQ(f.world.cameraX(), -2560);
    EXPECT_EQ(f.world.cameraY(), -325);
    EXPECT_EQ(f.world.middleLayer().first().x.toInt(), -1920);
    EXPECT_EQ(f.world.middleLayer().first().y.toInt(), 522 - 325);
    EXPECT_EQ(f.world.frontLayer().first().x.toInt(), -960);
    int cx = 0, cy = 0;
    f.world.crosshairPosition(cx, cy);
    EXPECT_EQ(cx, 320);
    EXPECT_EQ(cy, 240);
    EXPECT_EQ(f.world.shellsLoaded(), 2);
    EXPECT_FALSE(f.world.gunBusy());
}

TEST(GameWorld, LayersMoveByTheirSharesAndStopAtTheEnds) {
    WorldFixture f;
    const Fixed back0 = f.world.backLayer().first().x, middle0 = f.world.middleLayer().first().x,
                front0 = f.world.frontLayer().first().x;
    ASSERT_TRUE(f.world.scroll(Fixed::fromInt(2), Fixed(), false, false));
    EXPECT_EQ((f.world.backLayer().first().x - back0).toInt(), 16);
    EXPECT_EQ((f.world.middleLayer().first().x - middle0).toInt(), 12);
    EXPECT_EQ((f.world.frontLayer().first().x - front0).toInt(), 6);

    // Turning left until the front layer's left end would show: then nothing moves any more.
    int guard = 0;
    while (f.world.scroll(Fixed::fromInt(5), Fixed(), false, false) && ++guard < 1000) {
    }
    const int camera = f.world.cameraX();
    EXPECT_LE(f.world.frontLayer().first().x.toInt(), -160);
    for (const Fixed step : {Fixed::fromInt(5), Fixed::fromInt(1), Fixed::fromInt(20)})
        EXPECT_FALSE(f.world.scroll(step, Fixed(), false, false));
    EXPECT_EQ(f.world.cameraX(), camera);

    // The far right end: the back layer's last tile never leaves the screen's right edge.
    guard = 0;
    while (f.world.scroll(Fixed::fromInt(-10), Fixed(), false, false) && ++guard < 1000) {
    }
    const DisplayObject& last = f.world.backLayer().last();
    EXPECT_GE(last.x.toInt() + 128, 640);
    EXPECT_FALSE(f.world.scroll(Fixed::fromInt(-10), Fixed(), false, false));
}

TEST(GameWorld, VerticalClampsKeepTheScreenCovered) {
    WorldFixture f;
    int guard = 0;
    while (f.world.scroll(Fixed(), Fixed::fromInt(3), false, false) && ++guard < 1000) {
    }
    EXPECT_LE(f.world.cameraY(), -1);
    EXPECT_LT(f.world.backLayer().first().y, Fixed());
    guard = 0;
    while (f.world.scroll(Fixed(), Fixed::fromInt(-3), false, false) && ++guard < 1000) {
    }
    EXPECT_GE(f.world.frontLayer().first().y.toInt() + 266, 480);
}

TEST(GameWorld, StepsBelowOnePixelDoNotMoveTheView) {
    WorldFixture f;
    const int camera = f.world.cameraX();
    EXPECT_FALSE(f.world.scroll(fraction(9, 10), Fixed(), false, false));
    EXPECT_EQ(f.world.cameraX(), camera);
}

TEST(GameWorld, ReloadTakesElevenTicks) {
    WorldFixture f;
    int points = 0;
    ASSERT_TRUE(f.world.fire(points));
    for (int i = 0; i < 15 && f.world.gunBusy(); ++i) f.world.frame();
    ASSERT_FALSE(f.world.gunBusy());
    ASSERT_TRUE(f.world.reloadGun());
    EXPECT_TRUE(f.sounds.heard(sound::Reload));
    EXPECT_EQ(f.world.shellsLoaded(), 0);
    std::vector<int> shells, busy;
    for (int tick = 1; tick <= 11; ++tick) {
        f.world.frame();
        shells.push_back(f.world.shellsLoaded());
        busy.push_back(f.world.gunBusy());
    }
    EXPECT_EQ(shells, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(busy, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(f.world.gun().pictureNumber(), sprite::GunAtRest);
    EXPECT_EQ(f.world.gun().y.toInt(), 480 - 170);
}

TEST(GameWorld, AnEmptyGunClicksHitsNothingAndStillWarnsTheNearestTarget) {
    WorldFixture f;
    f.clearTargets();
    Target& near = f.flyAt(4, 329, 307);
    f.flyAt(9, 100, 100);
    f.world.setShells(0);
    f.sounds.played.clear();
    int points = -1;
    EXPECT_FALSE(f.world.fire(points));
    EXPECT_EQ(points, 0);
    EXPECT_TRUE(f.sounds.heard(sound::GunEmpty));
    EXPECT_FALSE(f.sounds.heard(sound::GunFires));
    EXPECT_NE(near.kind, TargetHit);
    EXPECT_TRUE(near.warned);
    EXPECT_FALSE(f.world.targets()[9].warned);
}

TEST(GameWorld, OfTwoOverlappingTargetsOnlyTheLaterOneIsHit) {
    WorldFixture f;
    f.clearTargets();
    Target& early = f.flyAt(3, 320, 290);
    Target& late = f.flyAt(11, 322, 292);
    int points = 0;
    ASSERT_TRUE(f.world.fire(points));
    EXPECT_GT(points, 0);
    EXPECT_EQ(late.kind, TargetHit);
    EXPECT_NE(early.kind, TargetHit);
    EXPECT_FALSE(early.warned);
    EXPECT_TRUE(f.sounds.heard(sound::GunFires));
}

TEST(GameWorld, AMissLeavesAMarkThreeTicksLaterForFourteenPictures) {
    WorldFixture f;
    f.clearTargets();
    int points = 0;
    ASSERT_TRUE(f.world.fire(points));
    EXPECT_EQ(points, 0);
    std::vector<int> shown;
    for (int tick = 1; tick <= 20; ++tick) {
        f.world.frame();
        shown.push_back(f.world.missMark().visible ? f.world.missMark().pictureNumber() : 0);
    }
    std::vector<int> expected(20, 0);
    for (int i = 0; i < sprite::MissMarkEnd - sprite::MissMark; ++i)
        expected[size_t(2 + i)] = sprite::MissMark + i;
    EXPECT_EQ(shown, expected);
    // One picture height above the aim point, following the camera.
    f.world.fire(points);
    for (int i = 0; i < 3; ++i) f.world.frame();
    EXPECT_EQ(f.world.missMark().x.toInt(), 329);
    EXPECT_EQ(f.world.missMark().y.toInt(), 307 - 40);
}

TEST(GameWorld, NothingHappensWhileTheWorldIsHidden) {
    WorldFixture f;
    f.world.setShown(false);
    int points = 0;
    EXPECT_FALSE(f.world.fire(points));
    EXPECT_EQ(f.world.shellsLoaded(), 2);
    for (int i = 0; i < 5; ++i) f.world.frame();
    EXPECT_FALSE(f.sounds.heard(sound::Ambience));
    f.world.setShown(true);
    for (int i = 0; i < 3; ++i) f.world.frame();
    EXPECT_TRUE(f.sounds.heard(sound::Ambience));
}

TEST(GameWorld, FreeCrosshairMovesInsideItsAreaAndScrollsAtTheEdge) {
    WorldFixture f(GameType::VurEvar);
    EXPECT_FALSE(f.world.gun().visible);
    EXPECT_TRUE(f.world.crosshair().visible);
    const int camera = f.world.cameraX();
    // Inside the area only the crosshair moves.
    EXPECT_FALSE(f.world.scroll(Fixed::fromInt(20), Fixed(), false, true));
    int cx = 0, cy = 0;
    f.world.crosshairPosition(cx, cy);
    EXPECT_EQ(cx, 300);
    EXPECT_EQ(f.world.cameraX(), camera);
    // Pushed past the left edge, the view turns and the crosshair stays on the edge.
    EXPECT_TRUE(f.world.scroll(Fixed::fromInt(300), Fixed(), false, true));
    f.world.crosshairPosition(cx, cy);
    EXPECT_EQ(cx, 15);
    EXPECT_GT(f.world.cameraX(), camera);
    // A shot goes to the crosshair.
    int ax = 0, ay = 0;
    f.world.aimPoint(ax, ay);
    EXPECT_EQ(ax, 15);
}

namespace {

// How a long run went for the twenty targets: the longest any of them stayed out of Waiting, and
// those that are not in the world at the end (below its bottom or beyond its ends for good).
struct LongRun {
    int longestAway = 0;
    std::string lost;
};

// The suite runs a few minutes of game; MARSHFIRE_LONG_TICKS asks for more (13334 ticks are a
// ten-minute game).
int longRunTicks() {
    const char* env = std::getenv("MARSHFIRE_LONG_TICKS");
    const int ticks = env ? std::atoi(env) : 0;
    return ticks > 0 ? ticks : 4000;
}

// Runs the world alone. A shooter, when asked for, brings down a target in sight every few
// ticks, a falling one now and then a second time, so that every fall style, the hit carriers
// and the hit fast flyers all happen. Early on the world is reset, as a new game does, while
// targets are on their way.
LongRun runLong(GameType gameType, int level, uint32_t seed, bool shooting, int ticks) {
    WorldFixture f(gameType, level, seed);
    std::mt19937 shooter(seed);
    std::array<int, GameWorld::TargetCount> away{};
    LongRun run;
    for (int tick = 0; tick < ticks; ++tick) {
        if (tick == 300) f.world.reset();
        f.world.frame();
        if (shooting && shooter() % 8 == 0) {
            Target& t = f.world.targets()[shooter() % GameWorld::TargetCount];
            if (t.visible && (t.kind != TargetHit || shooter() % 4 == 0)) t.setKind(TargetHit);
        }
        for (int i = 0; i < GameWorld::TargetCount; ++i) {
            const Target& t = f.world.targets()[i];
            away[size_t(i)] = t.kind == TargetWaiting ? 0 : away[size_t(i)] + 1;
            run.longestAway = std::max(run.longestAway, away[size_t(i)]);
        }
    }
    std::ostringstream lost;
    for (int i = 0; i < GameWorld::TargetCount; ++i) {
        const Target& t = f.world.targets()[i];
        // Out of Waiting a target may be past the bottom while its scattered pieces fade, and a
        // fast one far past an end while its trail catches up with it.
        const bool inWorld = t.kind == TargetWaiting || (t.worldY <= t.rect.bottom + 2000 &&
                                                         t.worldX > -4000 && t.worldX < WorldWidth + 4000);
        if (!inWorld || away[size_t(i)] > 3000)
            lost << " target " << i << " (kind " << int(t.kind) << ", fast " << t.fast << ", carrier "
                 << t.carrier << ", fall style " << int(t.fallStyle) << ") at " << t.worldX << "," << t.worldY
                 << " away for " << away[size_t(i)] << " ticks;";
    }
    run.lost = lost.str();
    return run;
}

} // namespace

TEST(GameWorld, EveryTargetComesBackThroughoutLongGames) {
    // Every type, left alone and shot at, on different levels and seeds: no target may stay out
    // of Waiting for more than a couple of minutes, and all twenty are in the world at the end.
    // A target crosses the world in well under a thousand ticks; a fall or a carrier's visit is
    // shorter still.
    const int ticks = longRunTicks();
    struct Case {
        uint32_t seed;
        int level;
        bool shooting;
    };
    for (GameType type : {GameType::Crossfire, GameType::Sniper, GameType::Blitz, GameType::VurEvar})
        for (const Case& c : {Case{7, LevelNovice, false}, Case{2026, LevelMaster, true}}) {
            // The world plays the types alike but for the carriers, so each gets its own seed.
            const uint32_t seed = c.seed + uint32_t(type);
            const LongRun run = runLong(type, c.level, seed, c.shooting, ticks);
            EXPECT_EQ(run.lost, "") << "type " << int(type) << ", level " << c.level << ", seed " << seed
                                    << (c.shooting ? ", shot at" : ", left alone");
            EXPECT_LT(run.longestAway, 3000) << "type " << int(type) << ", seed " << seed;
        }
}
