/*
 * Pins down how a Target moves, is hit, scores, falls and returns, using worlds from WorldFixture
 * with a fixed seed. A test usually puts a target into level flight with flyAt, overrides the
 * fields it cares about and then calls the target's own tick; only the carrier test runs whole
 * world frames. Varieties and fall styles that are drawn at random are reached by repeating
 * setKind within a bounded number of tries.
 */
#include "WorldFixture.h"
#include "files/AssetNumbers.h"
#include "game/GameRules.h"

TEST(Target, SpeedsAreRoundedHalfUpOnTheRawValue) {
    struct Case {
        int raw;
        // There are 256 raw units to a pixel and halves go up, not away from zero: the step is
        // floor((raw + 128) / 256). So 128 gives 1, -128 gives 0, and -129 gives floor(-1 / 256) =
        // -1.
        int perTick;
    } cases[] = {{128, 1}, {125, 0}, {-128, 0}, {-129, -1}, {384, 2}, {2560, 10}, {-2560, -10}};
    for (const Case& c : cases) {
        WorldFixture f;
        f.clearTargets();
        Target& t = f.flyAt(0, 300, 200);
        // Written after flyAt, which sets a whole-pixel velocity of its own.
        t.velocityX = Fixed::fromRaw(c.raw);
        t.timer = 1000; // no leaving
        const int before = t.worldX;
        t.tick();
        EXPECT_EQ(t.worldX - before, c.perTick) << "raw velocity " << c.raw;
    }
}

TEST(Target, HitAreaIsAnEllipseShiftedTowardsTheFlightDirection) {
    WorldFixture f;
    f.clearTargets();
    Target& left = f.flyAt(0, 300, 200, -12);
    Target& right = f.flyAt(1, 300, 400, 12);
    // The centre lies 9 pixels towards the flight direction and 17 below the position; half axes
    // of 50 and 33 fit the rows, with the edge itself a miss. The last row is 18 across and 32
    // down from the left mover's centre: 0.13 + 0.94 is above 1, so only the right mover is hit.
    struct Case {
        int dx, dy; // offset from the target's screen position
        bool hitsLeft, hitsRight;
    } cases[] = {
        {-9, 17, true, true},    // centre of the left mover's ellipse
        {-58, 17, true, false},  // 49 left of its centre: inside only the left mover's
        {58, 17, false, true},   // and the mirror image
        {-59, 17, false, false}, // on the ellipse (not inside)
        {9, 17 + 33, false, false}, {9, 17 + 32, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(left.hitTest(300 + c.dx, 200 + c.dy), c.hitsLeft) << c.dx << "," << c.dy;
        EXPECT_EQ(right.hitTest(300 + c.dx, 400 + c.dy), c.hitsRight) << c.dx << "," << c.dy;
    }
    // (291, 217) is the left mover's centre, a hit in the first row, so the miss here comes from
    // the change of kind alone.
    left.setKind(TargetWaiting);
    EXPECT_FALSE(left.hitTest(291, 217));
}

TEST(Target, PointsDependOnLevelSpeedAndVariety) {
    // Only the size of the speed counts, so -15 scores like 15. At level 0 the middle band is 13
    // to 15; higher levels move the bands up, so 20 is slow at level 1. Wanderers go through the
    // same three steps with 50, 75 and 100.
    struct Case {
        int level;
        int speed;
        bool wanderer;
        int points;
    } cases[] = {
        {0, 12, false, 5},  {0, 13, false, 10}, {0, -15, false, 10}, {0, 16, false, 15}, {1, 20, false, 5},
        {1, 27, false, 10}, {1, 28, false, 15}, {2, 30, false, 5},   {2, 37, false, 10}, {2, 38, false, 15},
        {0, 12, true, 50},  {0, 14, true, 75},  {0, 19, true, 100},
    };
    for (const Case& c : cases) {
        WorldFixture f(GameType::Crossfire, c.level);
        Target& t = f.flyAt(0, 320, 240, c.speed);
        t.wanderer = c.wanderer;
        EXPECT_EQ(t.hitScore(), c.points) << "level " << c.level << " speed " << c.speed;
    }
}

TEST(Target, FastFlyersScoreByDirectionAndSpeed) {
    // Novice base 20: speeds 20..60.
    struct Case {
        int vx;
        // Leftward flight scores 100 at both ends of the range. Rightward flight splits at 40: 20
        // to 39 gives 150 and 40 to 59 gives 200, while 60 lies past both halves and gives 100
        // again.
        int points;
    } cases[] = {{-20, 100}, {-59, 100}, {20, 150}, {39, 150}, {40, 200}, {59, 200}, {60, 100}};
    for (const Case& c : cases) {
        WorldFixture f;
        Target& t = f.flyAt(0, 320, 240, c.vx);
        t.fast = true;
        EXPECT_EQ(t.hitScore(), c.points) << "velocity " << c.vx;
    }
}

TEST(Target, CarriersScoreByThirdsOfTheirSpeedRange) {
    // Novice carrier speeds 5..10: the thirds start at 5 + 5/3 = 6 and 5 + 10/3 = 8.
    struct Case {
        // Direction does not matter here. With the starts at 6 and 8, the lowest third holds only
        // 5, the middle one 6 and 7, and the top one 8 to 10.
        int vx;
        int points;
    } cases[] = {{5, 250}, {-6, 300}, {7, 300}, {8, 350}, {-10, 350}};
    for (const Case& c : cases) {
        WorldFixture f;
        Target& t = f.flyAt(0, 320, 240, c.vx);
        t.carrier = true;
        EXPECT_EQ(t.hitScore(), c.points) << "velocity " << c.vx;
    }
}

TEST(Target, FallingTargetsScoreByFallStyleAndReactToAnotherShot) {
    struct Case {
        FallStyle style;
        int points;
        FallStyle styleAfter;
    } cases[] = {{FallStyle::Tumbling, 20, FallStyle::Spinning},
                 {FallStyle::Fluttering, 10, FallStyle::Dropping},
                 {FallStyle::Plummeting, 5, FallStyle::Plummeting},
                 {FallStyle::Spinning, 5, FallStyle::Spinning},
                 {FallStyle::Dropping, 5, FallStyle::Dropping}};
    for (const Case& c : cases) {
        WorldFixture f;
        Target& t = f.flyAt(0, 320, 240, 15);
        // The first hit starts the fall and picks a style itself, so the wanted style is written
        // over it afterwards.
        t.setKind(TargetHit);
        t.fallStyle = c.style;
        t.velocityY = Fixed::fromInt(3);
        const Fixed pictureBefore = t.picture;
        const int16_t timerBefore = t.timer;
        // The score has to be read before the second hit, because that hit can change the style: a
        // tumbling target is worth 20 now and only 5 once it spins.
        EXPECT_EQ(t.hitScore(), c.points) << "style " << int(c.style);
        t.setKind(TargetHit);
        EXPECT_EQ(t.kind, TargetHit);
        EXPECT_EQ(t.fallStyle, c.styleAfter) << "style " << int(c.style);
        // Another shot keeps this style but speeds the fall up, here from 3 to 6.
        if (c.style == FallStyle::Plummeting) {
            EXPECT_EQ(t.velocityY, Fixed::fromInt(6));
            EXPECT_EQ(t.accelY, Fixed::fromInt(1));
        }
        // These two are the final styles: a further shot must not restart the picture, the timer
        // or the speed.
        if (c.style == FallStyle::Spinning || c.style == FallStyle::Dropping) {
            EXPECT_EQ(t.picture, pictureBefore);
            EXPECT_EQ(t.timer, timerBefore);
            EXPECT_EQ(t.velocityY, Fixed::fromInt(3));
        }
    }
}

TEST(Target, FastFlyersKeepOnePictureAndNeverLeaveDownwards) {
    WorldFixture f;
    f.clearTargets();
    Target& t = f.world.targets()[0];
    int tries = 0;
    do {
        // Each call draws the variety anew. A fast flyer does not climb even though climbing was
        // asked for: it goes straight into level flight, as the assertion on its kind shows.
        t.setKind(TargetClimbing);
    } while ((!t.fast || t.carrier) && ++tries < 500);
    ASSERT_TRUE(t.fast);
    ASSERT_TRUE(t.kind == TargetFlyLeft || t.kind == TargetFlyRight);
    const int frozen = t.pictureNumber();
    EXPECT_TRUE(frozen == sprite::FlightLeft + 2 || frozen == sprite::FlightRight + 2);
    const int speed = std::abs(t.velocityX.toInt());
    EXPECT_GE(speed, 20);
    EXPECT_LE(speed, 60);
    // The checks follow the tick, so the picture must still be the frozen one on the very tick
    // that sends the target back to waiting.
    for (int i = 0; i < 400 && t.kind != TargetWaiting; ++i) {
        t.tick();
        ASSERT_NE(t.kind, TargetLeaving);
        ASSERT_EQ(t.pictureNumber(), frozen);
    }
}

TEST(Target, BlitzHasNoCarriersOtherTypesDo) {
    for (GameType type : {GameType::Crossfire, GameType::Blitz}) {
        WorldFixture f(type);
        bool sawCarrier = false;
        for (int i = 0; i < 3000; ++i) {
            f.world.frame();
            // The flag sticks once set, since a carrier may be gone again by a later frame.
            for (int k = 0; k < f.world.targetCount(); ++k) sawCarrier |= f.world.targets()[k].carrier;
        }
        EXPECT_EQ(sawCarrier, type != GameType::Blitz) << "game type " << int(type);
    }
}

TEST(Target, AppearingTargetsAnnounceThemselves) {
    WorldFixture f;
    f.clearTargets();
    Target& t = f.flyAt(0, 320, 240, 12);
    // Hidden while its position is on the screen, the target is found newly in view by the next
    // tick. The sound belongs to that change, so the second tick must not add another.
    t.visible = false;
    f.sounds.played.clear();
    t.tick();
    EXPECT_TRUE(t.visible);
    EXPECT_EQ(std::count(f.sounds.played.begin(), f.sounds.played.end(), sound::TargetAppears), 1);
    t.tick();
    EXPECT_EQ(std::count(f.sounds.played.begin(), f.sounds.played.end(), sound::TargetAppears), 1);
}

TEST(Target, AShotTargetFallsOutOfTheWorldAndComesBack) {
    WorldFixture f;
    f.clearTargets();
    Target& t = f.flyAt(0, 320, 240, 12);
    t.setKind(TargetHit);
    bool waited = false, cameBack = false;
    for (int i = 0; i < 2000 && !cameBack; ++i) {
        t.tick();
        waited |= t.kind == TargetWaiting;
        // The target starts out falling, which is also not waiting, so a return counts only after
        // a wait has been seen.
        cameBack = waited && t.kind != TargetWaiting;
    }
    EXPECT_TRUE(cameBack);
}

namespace {

// Target 0 made a fast flyer crossing the screen, with its trail behind it.
Target& fastFlyerWithTrail(WorldFixture& f) {
    f.clearTargets();
    Target& t = f.world.targets()[0];
    // If no try succeeds, the target comes back without the fast mark, so callers assert it first.
    for (int tries = 0; tries < 500 && (!t.fast || t.carrier); ++tries) t.setKind(TargetClimbing);
    t.worldX = 400 - f.world.cameraX();
    t.worldY = 240 - f.world.cameraY();
    for (int i = 0; i < 3; ++i) t.tick();
    return t;
}

int visibleTrail(const Target& t) {
    return int(std::count_if(t.trail.begin(), t.trail.end(), [](const WorldObject& o) { return o.visible; }));
}

} // namespace

TEST(Target, AWaitingOrResetTargetIsNoLongerFastAndDrawsNoTrail) {
    // A waiting target that kept the fast mark would go on dropping trail pictures, invisible
    // itself, and a carrier climbing with that trail could never clear it: it sank for ever.
    enum How { LeftAtAnEnd, ShotDown, WorldReset };
    for (How how : {LeftAtAnEnd, ShotDown, WorldReset}) {
        WorldFixture f;
        Target& t = fastFlyerWithTrail(f);
        ASSERT_TRUE(t.fast);
        ASSERT_GT(visibleTrail(t), 0);
        if (how == WorldReset) {
            f.world.reset();
        } else {
            // LeftAtAnEnd needs no step of its own: the flyer simply ticks on until it is out of
            // the world.
            if (how == ShotDown) t.setKind(TargetHit);
            for (int i = 0; i < 1000 && t.kind != TargetWaiting; ++i) t.tick();
        }
        ASSERT_EQ(t.kind, TargetWaiting) << "case " << how;
        EXPECT_FALSE(t.fast) << "case " << how;
        EXPECT_EQ(visibleTrail(t), 0) << "case " << how;
        t.timer = 30; // a wait long enough to watch
        // Twenty looks fit inside the wait of 30, so the target cannot take off and show a
        // rightful trail meanwhile.
        for (int i = 0; i < 20; ++i) {
            t.tick();
            ASSERT_EQ(visibleTrail(t), 0) << "case " << how << ", waiting tick " << i;
        }
    }
}

TEST(Target, ATrailingFallEndsBelowTheBottomWhateverItsTrailShows) {
    // The trailing style adds a trail picture every other tick, so its trail never clears while it
    // falls: such falls went on until they reached a side of the world, a hit carrier drifting
    // there at 6 pixels a tick.
    for (bool carrier : {false, true}) {
        WorldFixture f;
        f.clearTargets();
        Target* t = nullptr;
        // A flyer fast for its level falls in the trailing style one time in four; a hit carrier
        // always does.
        for (int tries = 0; tries < 100 && (t == nullptr || t->fallStyle != FallStyle::Plummeting); ++tries) {
            // Each try goes back to level flight first, because a hit on a target already falling
            // follows the reaction rules and draws no new style.
            t = &f.flyAt(0, 320, 200, 19);
            t->carrier = carrier;
            t->setKind(TargetHit);
        }
        ASSERT_EQ(t->fallStyle, FallStyle::Plummeting) << "carrier " << carrier;
        int below = -1, ended = -1;
        for (int i = 0; i < 2000 && ended < 0; ++i) {
            t->tick();
            // Checked before the end of the fall, so both may fall on the same tick. If the target
            // passes the bottom on tick 60, it must be waiting by tick 101.
            if (below < 0 && t->worldY > t->rect.bottom) below = i;
            if (t->kind == TargetWaiting) ended = i;
        }
        ASSERT_GE(below, 0) << "carrier " << carrier << ": never fell below the bottom";
        // Only the scattered pieces, which fade within 41 ticks of the shot, may hold it back.
        EXPECT_GE(ended, below) << "carrier " << carrier;
        EXPECT_LE(ended - below, 41) << "carrier " << carrier << ": ended at x " << t->worldX;
    }
}
