#include "game/DemoPilot.h"

#include "WorldFixture.h"
#include "game/Controls.h"

namespace {

// The demo's world (Sniper, Novice) with every target out of the way, so that each case places its
// own, and the pilot with the controls it writes and the screen's countdown it cools down by.
struct Pilot : WorldFixture {
    Pilot() : WorldFixture(GameType::Sniper, 0) { clearTargets(); }
    void play(int ticks = 1) {
        for (int i = 0; i < ticks; ++i) pilot.play(world, random, controls, countdown);
    }
    DemoPilot pilot;
    Controls controls;
    int32_t countdown = 0;
};

} // namespace

TEST(DemoPilot, WithoutEligibleTargetsItOnlyReloadsAnEmptyGun) {
    Pilot p;
    p.flyAt(0, 320, 290).worldX = 5000; // in the sight but beyond its reach
    for (int i = 0; i < 50; ++i) {
        p.play();
        p.world.frame();
    }
    EXPECT_FALSE(p.controls.fire);
    EXPECT_FALSE(p.controls.reload);
    EXPECT_EQ(p.controls.held, (std::array<bool, 4>{})) << "nothing to steer towards";

    p.world.setShells(0);
    p.countdown = 30;
    p.play();
    EXPECT_EQ(p.countdown, 10) << "an empty gun cools down by the number of targets";
    EXPECT_FALSE(p.controls.reload);
    p.play();
    EXPECT_EQ(p.countdown, 0);
    p.play();
    EXPECT_TRUE(p.controls.reload);
    EXPECT_EQ(p.countdown, -1);
}

TEST(DemoPilot, AsksForAShotAtWhatIsInTheSightAndCoolsDownByTheTargetsInTheAir) {
    Pilot p;
    p.flyAt(0, 320, 290); // its hit area's centre on the sight
    p.flyAt(1, 2000, 100);
    p.controls.hold(Controls::Left, true);
    p.controls.keyboardVelocity();
    p.play();
    EXPECT_TRUE(p.controls.fire);
    EXPECT_EQ(p.controls.velocityX, Fixed());
    EXPECT_EQ(p.controls.held, (std::array<bool, 4>{})) << "it lets go of the keys to shoot";
    EXPECT_EQ(p.countdown, 100) << "five ticks for each of the twenty targets";

    p.controls.fire = false;
    p.world.targets()[0].setKind(TargetHit); // falling: no longer eligible
    p.flyAt(2, 300, 100);
    p.play();
    EXPECT_EQ(p.countdown, 98) << "one step for each eligible target";
    EXPECT_FALSE(p.controls.fire);
}

TEST(DemoPilot, FiresWhenItsTargetCrossesTheReferenceColumnWhateverItsHeight) {
    Pilot p;
    p.flyAt(3, 323, 60);
    p.play(); // chooses it: the countdown starts at 5 x 20
    ASSERT_EQ(p.pilot.target(), &p.world.targets()[3]);
    ASSERT_EQ(p.countdown, 100);
    p.play(100); // one eligible target: one step a tick
    ASSERT_EQ(p.countdown, 0);
    EXPECT_FALSE(p.controls.fire);
    p.play();
    EXPECT_TRUE(p.controls.fire) << "3 pixels off the column, 230 above the sight";
    EXPECT_EQ(p.countdown, 100);
    EXPECT_EQ(p.pilot.target(), nullptr);
}

TEST(DemoPilot, SteersTowardsItsTargetWithTheDirectionKeys) {
    using D = Controls::Direction;
    struct Case {
        int x, y;
        std::array<bool, 4> held; // left, up, right, down
    } cases[] = {
        {100, 290, {true, false, false, false}}, {560, 290, {false, false, true, false}},
        {100, 100, {true, true, false, false}},  {560, 450, {false, false, true, true}},
        {100, 320, {true, false, false, false}}, // nearly level: no vertical key
    };
    for (const Case& c : cases) {
        Pilot p;
        p.flyAt(5, c.x, c.y);
        p.play(101); // chosen, then cooled down
        p.play();    // steers
        EXPECT_EQ(p.controls.held, c.held) << "target at " << c.x << "," << c.y;
        Controls expected = p.controls;
        expected.keyboardVelocity();
        EXPECT_EQ(p.controls.velocityX, expected.velocityX) << "the keys' own velocity";
        EXPECT_EQ(p.controls.velocityY, expected.velocityY);
        EXPECT_EQ(p.controls.holds(D::Left), c.x < 320);
    }
}

TEST(DemoPilot, TurnsNoFasterThanEightAndFromRestWhenItTurnsBack) {
    struct Case {
        const char* what;
        bool heldLeft;
        int16_t multX, multY;
        int16_t expectedX, expectedY;
    } cases[] = {
        {"ramps above eight come down to it", true, 15, 12, 8, 8},
        {"turning back starts from rest", false, 6, 0, 0, 0},
        {"on its way it keeps its ramp", true, 6, 3, 6, 3},
    };
    for (const Case& c : cases) {
        Pilot p;
        p.flyAt(5, 100, 290); // to the left, level with the sight
        p.play(101);          // chosen, then cooled down
        p.controls.release();
        p.controls.hold(c.heldLeft ? Controls::Left : Controls::Right, true);
        p.controls.keyboardVelocity();
        p.controls.multX = c.multX;
        p.controls.multY = c.multY;
        p.play();
        EXPECT_TRUE(p.controls.holds(Controls::Left)) << c.what;
        EXPECT_EQ(p.controls.multX, c.expectedX) << c.what;
        EXPECT_EQ(p.controls.multY, c.expectedY) << c.what;
    }
}
