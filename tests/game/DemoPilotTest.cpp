#include "game/DemoPilot.h"

#include "ScreenFixture.h"

namespace {

// A demo with every target out of the way, so each case places its own.
struct DemoFixture : ScreenFixture {
    DemoFixture() {
        screen.startDemo();
        clearTargets();
    }
    Target& flyingAt(int i, int sx, int sy) {
        GameWorld& w = screen.world();
        Target& t = w.targets()[i];
        t.setKind(TargetFlyRight);
        t.velocityX = Fixed::fromInt(12);
        t.timer = 1000;
        t.worldX = sx - w.cameraX();
        t.worldY = sy - w.cameraY();
        t.followCamera(w.cameraX(), w.cameraY());
        t.visible = true;
        return t;
    }
    int shots() const { return screen.hits() + screen.misses(); }
};

} // namespace

TEST(DemoPilot, WithoutEligibleTargetsItOnlyReloads) {
    DemoFixture f;
    const int camera = f.screen.world().cameraX();
    for (int i = 0; i < 50; ++i) {
        DemoPilot::run(f.screen);
        f.screen.world().frame();
    }
    EXPECT_EQ(f.shots(), 0);
    EXPECT_EQ(f.screen.world().cameraX(), camera);

    f.screen.world().setShells(0);
    DemoPilot::run(f.screen);
    EXPECT_TRUE(f.screen.world().gunBusy()) << "an empty gun is reloaded";
    EXPECT_EQ(f.screen.countdown(), -1);
}

TEST(DemoPilot, ShootsWhatIsInTheSightAndCoolsDownByTheTargetsInTheAir) {
    DemoFixture f;
    f.flyingAt(0, 320, 290);
    f.flyingAt(1, 2000, 100); // eligible but far away
    DemoPilot::run(f.screen);
    EXPECT_EQ(f.screen.hits(), 1);
    EXPECT_EQ(f.screen.countdown(), 100);
    f.screen.world().frame();
    f.flyingAt(2, 300, 100);
    DemoPilot::run(f.screen);
    // Targets 1 and 2 are eligible (the first one is falling now): one step each.
    EXPECT_EQ(f.screen.countdown(), 98);
}

TEST(DemoPilot, FiresWhenItsTargetCrossesTheReferenceColumnWhateverItsHeight) {
    DemoFixture f;
    f.flyingAt(3, 323, 60);
    DemoPilot::run(f.screen); // chooses it: the countdown starts at 5 x 20
    ASSERT_EQ(f.screen.countdown(), 100);
    for (int i = 0; i < 100; ++i) DemoPilot::run(f.screen); // one eligible target: one step a tick
    ASSERT_EQ(f.screen.countdown(), 0);
    EXPECT_EQ(f.shots(), 0);
    DemoPilot::run(f.screen);
    EXPECT_EQ(f.shots(), 1) << "3 pixels off the column, 230 above the sight";
    EXPECT_EQ(f.screen.countdown(), 100);
}

TEST(DemoPilot, SteersTowardsItsTarget) {
    struct Case {
        int x, y;
        int cameraDx; // sign of the view's turn
    } cases[] = {{100, 290, +1}, {560, 290, -1}};
    for (const Case& c : cases) {
        DemoFixture f;
        f.flyingAt(5, c.x, c.y);
        for (int i = 0; i < 101; ++i) DemoPilot::run(f.screen);
        const int before = f.screen.world().cameraX();
        f.tick();
        const int moved = f.screen.world().cameraX() - before;
        EXPECT_EQ((moved > 0) - (moved < 0), c.cameraDx) << "target at " << c.x;
    }
}
