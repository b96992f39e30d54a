/*
 * Checks the loop's timing, the activation and closing of the window, dragging, full-screen and
 * painting, on a clock that the platform simulates. Ticks are due 45 ms apart; a timing test runs
 * a number of intervals and compares the times the probe noted. Where a slow frame is needed,
 * onTick moves the clock itself, so the result does not depend on the speed of the machine.
 */
#include "AppFixture.h"
#include "platform/VirtualKeys.h"

namespace {
using MainLoop = AppFixture;

TEST_F(MainLoop, TicksOncePerIntervalAndNeverCatchesUp) {
    runIntervals(1);
    ASSERT_EQ(probe->tickTimes.size(), 1u);
    // One slow frame: the tick after it comes 100 ms late.
    probe->onTick = [this] {
        if (probe->tickTimes.size() == 2) platform.advance(100);
    };
    runIntervals(4);
    ASSERT_EQ(probe->tickTimes.size(), 5u);
    // Tick 2 is stamped before its hook adds 100 ms, so the delay lands in the second gap: 100 +
    // 45 = 145. Catching up would show as gaps shorter than 45 after it.
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < probe->tickTimes.size(); ++i)
        gaps.push_back(probe->tickTimes[i] - probe->tickTimes[i - 1]);
    // The late tick is a single tick, and the next one is measured from it.
    EXPECT_EQ(gaps, (std::vector<uint32_t>{45, 145, 45, 45}));
}

TEST_F(MainLoop, InputDuringTheWaitDoesNotPutTheTickOff) {
    // A held key repeats every 33 ms; each repeat ends a wait early, and the loop must still tick
    // every 45 ms (waiting afresh after each repeat would tick only every 66 ms).
    runIntervals(1);
    const uint32_t start = probe->tickTimes.back();
    // Repeats fall at 33, 66 and so on up to 396 ms after the last tick. Eight intervals last 360
    // ms, so the ten up to 330 are handled, which is the least number accepted below.
    for (uint32_t t = start + 33; t < start + 400; t += 33) platform.pushAt(t, Event::keyDown(vk::Left));
    runIntervals(8);
    ASSERT_EQ(probe->tickTimes.size(), 9u);
    for (size_t i = 1; i < probe->tickTimes.size(); ++i)
        EXPECT_EQ(probe->tickTimes[i] - probe->tickTimes[i - 1], 45u) << "tick " << i;
    EXPECT_GE(probe->callsNamed("keyDown").size(), 10u) << "every repeat was handled on the way";
}

TEST_F(MainLoop, ShowsTheAverageFrameTimeInTheTitleAfterTheEleventhTick) {
    app->loop().setStatsEnabled(true);
    // Eleven frames of 12.34 ms make 135.74 ms, well under half a second, so it is the number of
    // ticks that brings the average here.
    probe->onTick = [this] { platform.advanceMicros(12340); };
    runIntervals(10);
    EXPECT_EQ(platform.title(), "0.00 ms");
    runIntervals(1);
    EXPECT_EQ(platform.title(), "12.34 ms");
    EXPECT_DOUBLE_EQ(app->loop().averageFrameMs(), 12.34);
}

TEST_F(MainLoop, AverageComesAtOnceWhenAFrameTakesMoreThanHalfASecond) {
    app->loop().setStatsEnabled(true);
    probe->onTick = [this] { platform.advance(600); };
    runIntervals(1);
    EXPECT_EQ(platform.title(), "600.00 ms");
}

TEST_F(MainLoop, StatisticsOffLeaveTheTitleAlone) {
    probe->onTick = [this] { platform.advance(600); };
    runIntervals(3);
    EXPECT_EQ(platform.title(), "Marshfire");
}

TEST_F(MainLoop, InactiveWindowHandlesMessagesButDoesNotTick) {
    runIntervals(1);
    deliver(Event::activate(false));
    EXPECT_TRUE(app->window().inactive());
    // Intervals go on being counted while the window is inactive; otherwise this run would not
    // end. The tick count stays at 1, and the two intervals after activation bring it to 3.
    runIntervals(5);
    EXPECT_EQ(probe->tickTimes.size(), 1u);
    deliver(Event::keyDown(65));
    EXPECT_EQ(probe->callsNamed("keyDown"), (std::vector<ProbeScreen::Call>{{"keyDown", 65, 0}}));
    deliver(Event::activate(true));
    runIntervals(2);
    EXPECT_EQ(probe->tickTimes.size(), 3u);
}

TEST_F(MainLoop, MinimisingThroughActivationChangesNothing) {
    deliver(Event::activate(false, true));
    EXPECT_FALSE(app->window().inactive());
    // The argument false minimises, and true makes the window active again.
    app->window().minimize(false);
    EXPECT_TRUE(app->window().inactive());
    EXPECT_TRUE(platform.minimized());
    EXPECT_FALSE(platform.cursorConfined());
    app->window().minimize(true);
    EXPECT_FALSE(app->window().inactive());
}

TEST_F(MainLoop, ClosingEndsTheLoopWritesTheOptionsAndExitsWithZero) {
    app->options().setLevel(2);
    app->window().close();
    while (app->loop().step()) {
    }
    EXPECT_TRUE(platform.windowDestroyed());
    EXPECT_EQ(app->loop().end(), 0);
    // Read from the directory given to the application in SetUp, so level 2 must have been written
    // there by the time end() has returned.
    OptionsRecord stored;
    ASSERT_TRUE(stored.load(RecordStore(records.path())));
    EXPECT_EQ(stored.level(), 2);
    EXPECT_FALSE(platform.cursorConfined());
}

TEST_F(MainLoop, DraggingTheTopRowsMovesTheWindowWithTheCursor) {
    const Point start = platform.windowPos();
    deliverMouse(Event::Type::LeftDown, 50, 5);
    ASSERT_TRUE(app->window().dragging());
    // Cursor positions are on the desktop while the press was in client coordinates, hence start
    // is added. Moving the cursor by (20, 10) moves the window as much, which puts the cursor at
    // client (50, 5) again.
    platform.setCursorPos(start.x + 50 + 20, start.y + 5 + 10);
    drain();
    runIntervals(1);
    EXPECT_EQ(platform.windowPos(), (Point{start.x + 20, start.y + 10}));
    runIntervals(1); // the cursor moved with the window: no further motion
    EXPECT_EQ(platform.windowPos(), (Point{start.x + 20, start.y + 10}));
    deliverMouse(Event::Type::LeftUp, 50, 5);
    platform.setCursorPos(0, 0);
    drain();
    runIntervals(1);
    EXPECT_EQ(platform.windowPos(), (Point{start.x + 20, start.y + 10}));
}

TEST_F(MainLoop, NoDraggingInFullScreen) {
    app->window().setDisplayMode(1);
    ASSERT_TRUE(app->window().fullScreen());
    const Point start = platform.windowPos();
    deliverMouse(Event::Type::LeftDown, 50, 5);
    platform.setCursorPos(300, 200);
    drain();
    runIntervals(1);
    EXPECT_EQ(platform.windowPos(), start);
    EXPECT_TRUE(probe->callsNamed("mouseDown").empty());
}

TEST_F(MainLoop, StartsCentredAndFullScreenNeedsAPlatformThatHasIt) {
    EXPECT_EQ(platform.windowPos(), (Point{(1024 - 640) / 2, (768 - 480) / 2}));
    struct Case {
        const char* what;
        bool capable;
        bool switchWorks;
        bool fullScreen;
    };
    const Case cases[] = {
        {"full-screen", true, true, true},
        {"no full-screen on this platform", false, true, false},
        {"the switch fails", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform.setCapabilities({.fullScreen = c.capable});
        platform.setFullScreenAvailable(c.switchWorks);
        app->window().setDisplayMode(1);
        EXPECT_EQ(app->window().fullScreen(), c.fullScreen);
        EXPECT_EQ(platform.fullScreen(), c.fullScreen);
        // Back to a window after each case, so that the next one starts from the same state.
        app->window().setDisplayMode(0);
        EXPECT_FALSE(platform.fullScreen());
        EXPECT_EQ(platform.windowPos(), (Point{(1024 - 640) / 2, (768 - 480) / 2}));
    }
}

TEST_F(MainLoop, PaintPresentsItsRectangleOfTheBackSurface) {
    app->window().backSurface()->fill(0x00FF00);
    deliver(Event::paint(Rect(10, 20, 29, 39)));
    EXPECT_EQ(platform.framePixel(10, 20), 0x00FF00u);
    EXPECT_EQ(platform.framePixel(29, 39), 0x00FF00u);
    // The rectangle includes its right and bottom edges: x from 10 to 29 is 20 pixels, and 30 is
    // the first one left alone.
    EXPECT_NE(platform.framePixel(30, 39), 0x00FF00u);
    EXPECT_FALSE(app->window().backSurface()->isLocked());
}
} // namespace
