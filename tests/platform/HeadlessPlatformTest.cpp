/*
 * Drives HeadlessPlatform through its simulated clock, event queue, window and frame, then checks
 * the PNG files made from that frame. Most tests start from makeWindow, act on the platform and
 * read the result back through pollEvent or the query methods. Nothing here sleeps: time moves
 * when waitForInput finds the queue empty. Rectangles include their right and bottom edges, so the
 * whole picture is 0, 0, 639, 479.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/PngWriter.h"
#include "render/Surface.h"

#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {
// The process id in the name keeps test processes running at the same time from sharing a file.
std::filesystem::path tempFile(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("marshfire-") + std::to_string(::getpid()) + "-" + name);
}

// The clock starts at 1000 ms, which the time checks below count from. A failed creation is
// reported with EXPECT because ASSERT needs a function returning void.
HeadlessPlatform makeWindow() {
    HeadlessPlatform p(1000);
    EXPECT_TRUE(p.createWindow("Marshfire", 640, 480));
    return p;
}

TEST(HeadlessPlatform, PresentCopiesOnlyTheRectangleAndClipsIt) {
    HeadlessPlatform p = makeWindow();
    Surface s(640, 480);
    s.fill(0x112233);
    p.present(s, Rect(0, 0, 639, 479));
    EXPECT_EQ(p.presentedPixels(), 640u * 480u);

    s.fill(0xABCDEF);
    p.present(s, Rect(10, 10, 10, 10));
    // The count adds up over calls, and equal edges still cover one pixel: 307200 + 1.
    EXPECT_EQ(p.presentedPixels(), 640u * 480u + 1);
    EXPECT_EQ(p.framePixel(10, 10), 0xABCDEFu);
    EXPECT_EQ(p.framePixel(11, 10), 0x112233u);
    EXPECT_EQ(p.framePixel(10, 9), 0x112233u);

    // Partly outside: only the part on the surface is copied; wholly outside copies nothing.
    p.present(s, Rect(630, 470, 700, 500));
    // Clipping leaves columns 630 to 639 and rows 470 to 479, so the corner changes and column 629
    // keeps the old colour.
    EXPECT_EQ(p.framePixel(639, 479), 0xABCDEFu);
    EXPECT_EQ(p.framePixel(629, 479), 0x112233u);
    const uint64_t before = p.presentedPixels();
    p.present(s, Rect(-20, -20, -1, -1));
    EXPECT_EQ(p.presentedPixels(), before);
}

TEST(HeadlessPlatform, WaitingLetsTimePassOnlyWhenNothingIsQueued) {
    HeadlessPlatform p = makeWindow();
    EXPECT_EQ(p.timeMs(), 1000u);
    p.waitForInput(45);
    EXPECT_EQ(p.timeMs(), 1045u);
    p.push(Event::keyDown(65));
    p.waitForInput(45);
    // The queued key ends the wait at once, so the clock stays at 1045 instead of reaching 1090.
    EXPECT_EQ(p.timeMs(), 1045u);
    Event e;
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::KeyDown);
    EXPECT_FALSE(p.pollEvent(e));
    // Microseconds count from zero, without the starting 1000 ms: only the one 45 ms wait shows.
    EXPECT_EQ(p.timeUs(), 45000u);
}

TEST(HeadlessPlatform, PaintComesAfterTheQueuedInput) {
    HeadlessPlatform p = makeWindow();
    p.invalidate();
    p.push(Event::character('x'));
    Event e;
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::Char);
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::Paint);
    EXPECT_EQ(e.rect, Rect(0, 0, 639, 479));
    EXPECT_FALSE(p.pollEvent(e));
}

TEST(HeadlessPlatform, ARepaintAskedForAfterTheWindowIsGoneDoesNotStopTheClock) {
    HeadlessPlatform p = makeWindow();
    p.destroyWindow();
    Event e;
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::Destroy);
    // A paint left pending here would count as queued input and keep the wait below from moving
    // the clock.
    p.invalidate();
    EXPECT_FALSE(p.pollEvent(e));
    // A loop that waits until its next frame is due must get there.
    p.waitForInput(45);
    EXPECT_EQ(p.timeMs(), 1045u);
}

TEST(HeadlessPlatform, FullScreenPrefersTheDeepestModeElseScalesTheDesktop) {
    struct Case {
        std::vector<int> depths;
        int expected;
    };
    // The order of the list does not matter: {24, 16} gives 24. Depth 0 stands for the scaled
    // desktop, used when there is no mode or only an 8-bit one; entering full screen still
    // succeeds.
    const Case cases[] = {{{16, 24, 32}, 32}, {{24, 16}, 24}, {{16}, 16}, {{8}, 0}, {{}, 0}};
    for (const Case& c : cases) {
        HeadlessPlatform p = makeWindow();
        p.setDisplayModeDepths(c.depths);
        EXPECT_TRUE(p.enterFullScreen());
        EXPECT_EQ(p.fullScreenDepth(), c.expected) << c.depths.size() << " modes";
    }
    HeadlessPlatform p = makeWindow();
    p.setFullScreenAvailable(false);
    EXPECT_FALSE(p.enterFullScreen());
    EXPECT_FALSE(p.fullScreen());
}

TEST(HeadlessPlatform, CursorMovesInScreenCoordinatesAndReportsInsideTheWindow) {
    HeadlessPlatform p = makeWindow();
    p.moveWindow(100, 50);
    p.setCursorPos(110, 70);
    Event e;
    ASSERT_TRUE(p.pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::MouseMove);
    // Events carry window coordinates: 110 - 100 = 10 and 70 - 50 = 20.
    EXPECT_EQ(e.x, 10);
    EXPECT_EQ(e.y, 20);
    p.setCursorPos(5, 5); // outside the window: no message
    EXPECT_FALSE(p.pollEvent(e));
    p.pushMouse(Event::Type::LeftDown, 3, 4);
    // A pushed mouse event also moves the cursor, reported on the screen: 100 + 3 and 50 + 4.
    EXPECT_EQ(p.cursorPos(), (Point{103, 54}));
}

TEST(HeadlessPlatform, CreationCanBeMadeToFail) {
    HeadlessPlatform p;
    p.setFailWindowCreation(true);
    EXPECT_FALSE(p.createWindow("Marshfire", 640, 480));
    EXPECT_FALSE(p.windowCreated());
}

// Returns tightly packed RGB rows, or an empty vector on failure with w and h left alone. A caller
// that starts them at 0 can therefore detect failure by checking the size before indexing.
std::vector<uint8_t> readPngRgb(const std::filesystem::path& path, int& w, int& h) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
    image.format = PNG_FORMAT_RGB;
    // PNG_IMAGE_SIZE depends on the format, so the format has to be set first.
    std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return {};
    w = int(image.width);
    h = int(image.height);
    return rgb;
}

TEST(PngWriter, WritesWhatTheWindowShowsInRgbOrder) {
    HeadlessPlatform p = makeWindow();
    Surface s(640, 480);
    s.fill(0x000000);
    {
        SurfaceLock lock(s);
        // Row 5, column 7, at three bytes a pixel; rows are stepped by pitch, which need not equal
        // 640 * 3.
        uint8_t* px = s.pixels() + 5 * s.pitch() + 7 * 3;
        px[0] = 0x30; // blue
        px[1] = 0x20; // green
        px[2] = 0x10; // red
    }
    p.present(s, Rect(0, 0, 639, 479));
    const auto file = tempFile("frame.png");
    ASSERT_TRUE(p.saveFrame(file));
    int w = 0, h = 0;
    const std::vector<uint8_t> rgb = readPngRgb(file, w, h);
    std::filesystem::remove(file);
    ASSERT_EQ(w, 640);
    ASSERT_EQ(h, 480);
    // The same pixel in the packed copy starts at byte (3200 + 7) * 3 = 9621, with red first.
    const uint8_t* got = rgb.data() + (5 * 640 + 7) * 3;
    EXPECT_EQ(got[0], 0x10);
    EXPECT_EQ(got[1], 0x20);
    EXPECT_EQ(got[2], 0x30);
    EXPECT_EQ(rgb[0], 0);
}

TEST(PngWriter, RefusesAnUnwritablePathAndAShortPicture) {
    const std::vector<uint8_t> bgr(12, 0);
    // Two rows of 6 bytes fill the buffer exactly, so only the path can fail. The next call needs
    // 4 * 12 = 48 bytes and has 12.
    EXPECT_FALSE(writeBgrPng("/nonexistent-dir/x.png", bgr, 2, 2, 6));
    EXPECT_FALSE(writeBgrPng(tempFile("short.png"), bgr, 4, 4, 12));
}
} // namespace
