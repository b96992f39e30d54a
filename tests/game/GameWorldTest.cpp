#include "WorldFixture.h"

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
    EXPECT_TRUE(f.sounds.heard(39));
    EXPECT_EQ(f.world.shellsLoaded(), 0);
    std::vector<int> shells, busy;
    for (int tick = 1; tick <= 11; ++tick) {
        f.world.frame();
        shells.push_back(f.world.shellsLoaded());
        busy.push_back(f.world.gunBusy());
    }
    EXPECT_EQ(shells, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2}));
    EXPECT_EQ(busy, (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(f.world.gun().pictureNumber(), 507);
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
    EXPECT_TRUE(f.sounds.heard(38));
    EXPECT_FALSE(f.sounds.heard(37));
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
    EXPECT_TRUE(f.sounds.heard(37));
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
    const std::vector<int> expected = {0,   0,   512, 513, 514, 515, 516, 517, 518, 519,
                                       520, 521, 522, 523, 524, 525, 0,   0,   0,   0};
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
    EXPECT_FALSE(f.sounds.heard(54));
    f.world.setShown(true);
    for (int i = 0; i < 3; ++i) f.world.frame();
    EXPECT_TRUE(f.sounds.heard(54));
}

TEST(GameWorld, FreeCrosshairMovesInsideItsAreaAndScrollsAtTheEdge) {
    WorldFixture f(3);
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
