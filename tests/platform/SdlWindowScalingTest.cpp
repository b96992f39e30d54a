#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/WindowSettings.h"
#include "render/Surface.h"
#include "tests/support/TempDirectory.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The window at other sizes than the picture's, on SDL's dummy video driver (a 1024x768 desktop)
// unless the environment picks another one.
class SdlWindowScaling : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    std::unique_ptr<SdlPlatform> open(SdlWindowSizing sizing) {
        auto platform = std::make_unique<SdlPlatform>(std::move(sizing));
        EXPECT_TRUE(platform->started());
        EXPECT_TRUE(platform->createWindow("Marshfire", 640, 480));
        return platform;
    }

    static PixelSize windowSize(const SdlPlatform& platform) {
        PixelSize size;
        SDL_GetWindowSize(platform.window(), &size.w, &size.h);
        return size;
    }

    // The window surface as 0xRRGGBB values.
    static std::vector<uint32_t> shown(const SdlPlatform& platform, PixelSize& size) {
        SDL_Surface* window = SDL_GetWindowSurface(platform.window());
        EXPECT_NE(window, nullptr);
        if (!window) return {};
        size = {window->w, window->h};
        std::vector<uint32_t> argb(size_t(window->w) * size_t(window->h));
        SDL_ConvertPixels(window->w, window->h, window->format->format, window->pixels, window->pitch,
                          SDL_PIXELFORMAT_ARGB8888, argb.data(), window->w * 4);
        for (uint32_t& v : argb) v &= 0xFFFFFF;
        return argb;
    }

    // What the platform makes of a motion to window point (x, y).
    static Event moveTo(SdlPlatform& platform, int x, int y) {
        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.windowID = SDL_GetWindowID(platform.window());
        motion.motion.x = x;
        motion.motion.y = y;
        SDL_PushEvent(&motion);
        Event e, last;
        while (platform.pollEvent(e))
            if (e.type == Event::Type::MouseMove) last = e;
        return last;
    }

    static void pump(SdlPlatform& platform) {
        Event e;
        while (platform.pollEvent(e)) {
        }
    }

    // A picture whose every pixel differs from its neighbours in each channel.
    static void paint(Surface& s) {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) {
                uint8_t* p = s.bits() + size_t(y) * size_t(s.pitch()) + size_t(x) * 3;
                p[0] = uint8_t(x);
                p[1] = uint8_t(y);
                p[2] = uint8_t(x / 4 + y / 4 + 1);
            }
    }

    // Window pixels whose colour is not the picture pixel they show (black on the bars).
    static int wrongPixels(const SdlPlatform& platform, const Surface& picture) {
        PixelSize size;
        const std::vector<uint32_t> got = shown(platform, size);
        const PictureView& view = platform.view();
        const PixelArea a = view.area();
        int wrong = 0;
        for (int y = 0; y < size.h; ++y)
            for (int x = 0; x < size.w; ++x) {
                const bool inside = x >= a.x && x < a.x + a.w && y >= a.y && y < a.y + a.h;
                const PixelPos p = view.toPicture({x, y});
                wrong +=
                    got[size_t(y) * size_t(size.w) + size_t(x)] != (inside ? picture.getPixel(p.x, p.y) : 0u);
            }
        return wrong;
    }
};

TEST_F(SdlWindowScaling, AtEachWholeScaleThePictureIsSharpAndThePointerLandsOnItsPixel) {
    Surface picture(640, 480);
    paint(picture);
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        auto platform = open({scale, {}});
        EXPECT_EQ(windowSize(*platform), (PixelSize{640 * scale, 480 * scale}));
        EXPECT_EQ(platform->view().wholeScale(), scale);
        platform->showWindow();
        platform->present(picture, Rect(0, 0, 639, 479));
        EXPECT_EQ(wrongPixels(*platform, picture), 0);
        // A small rectangle reaches its block of window pixels only.
        Surface changed(640, 480);
        changed.fill(0x405060);
        platform->present(changed, Rect(13, 7, 20, 9));
        PixelSize size;
        const std::vector<uint32_t> got = shown(*platform, size);
        EXPECT_EQ(got[size_t(7 * scale) * size_t(size.w) + size_t(13 * scale)], 0x405060u);
        EXPECT_EQ(got[size_t(10 * scale - 1) * size_t(size.w) + size_t(21 * scale - 1)], 0x405060u);
        EXPECT_EQ(got[size_t(10 * scale) * size_t(size.w) + size_t(21 * scale)], picture.getPixel(21, 10));

        // The last window point of a block is still its picture pixel.
        const Event e = moveTo(*platform, 320 * scale + scale - 1, 11 * scale - 1);
        EXPECT_EQ(e.x, 320);
        EXPECT_EQ(e.y, 10);
        // Warping puts the pointer on the picture pixel asked for, and it is read back there.
        const Point window = {100, 50};
        platform->moveWindow(window.x, window.y);
        platform->setCursorPos(window.x + 17, window.y + 479);
        EXPECT_EQ(platform->cursorPos(), (Point{window.x + 17, window.y + 479}));
        // The desktop counts picture pixels: moving the window by 10 moves it 10 blocks.
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        SDL_GetWindowPosition(platform->window(), &x0, &y0);
        platform->moveWindow(window.x + 10, window.y - 3);
        SDL_GetWindowPosition(platform->window(), &x1, &y1);
        EXPECT_EQ(x1 - x0, 10 * scale);
        EXPECT_EQ(y1 - y0, -3 * scale);
        EXPECT_EQ(platform->desktopSize(), (Point{1024 / scale, 768 / scale}));
    }
}

TEST_F(SdlWindowScaling, AResizedWindowKeepsTheShapeWithBlackBars) {
    auto platform = open({1, {}});
    platform->showWindow();
    Surface picture(640, 480);
    paint(picture);
    platform->present(picture, Rect(0, 0, 639, 479));
    SDL_SetWindowSize(platform->window(), 1000, 700);
    pump(*platform);
    const PixelArea area = platform->view().area();
    EXPECT_EQ(area, (PixelArea{33, 0, 933, 700}));
    EXPECT_EQ(platform->view().wholeScale(), 0);
    EXPECT_EQ(wrongPixels(*platform, picture), 0);
    // A later rectangle is scaled to the same pixels.
    platform->present(picture, Rect(100, 100, 300, 200));
    EXPECT_EQ(wrongPixels(*platform, picture), 0);

    // The bars give the picture's nearest edge; the middle of the window is the picture's.
    EXPECT_EQ(moveTo(*platform, 5, 350).x, 0);
    EXPECT_EQ(moveTo(*platform, 995, 350).x, 639);
    const Event middle = moveTo(*platform, 500, 350);
    EXPECT_EQ(middle.x, 320);
    EXPECT_EQ(middle.y, 240);

    // Close to twice the picture, the picture snaps to exactly twice.
    SDL_SetWindowSize(platform->window(), 1300, 980);
    pump(*platform);
    EXPECT_EQ(platform->view().area(), (PixelArea{10, 10, 1280, 960}));
    EXPECT_EQ(wrongPixels(*platform, picture), 0);
}

TEST_F(SdlWindowScaling, FullScreenCoversTheDesktopInItsOwnModeAndGivesTheWindowBack) {
    auto platform = open({2, {}});
    platform->showWindow();
    SDL_DisplayMode before{};
    SDL_GetDesktopDisplayMode(0, &before);
    ASSERT_TRUE(platform->enterFullScreen());
    EXPECT_EQ(SDL_GetWindowFlags(platform->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP,
              SDL_WINDOW_FULLSCREEN_DESKTOP);
    SDL_DisplayMode during{};
    SDL_GetCurrentDisplayMode(0, &during);
    EXPECT_EQ(during.w, before.w);
    EXPECT_EQ(during.h, before.h);
    // The dummy desktop is 1024x768: the picture at 1.6 times covers all of it.
    EXPECT_EQ(platform->view().area(), (PixelArea{0, 0, 1024, 768}));
    platform->leaveFullScreen();
    EXPECT_EQ(windowSize(*platform), (PixelSize{1280, 960}));
    EXPECT_EQ(platform->view().wholeScale(), 2);
}

TEST_F(SdlWindowScaling, ThePlayersSizeIsKeptForTheNextRunAndABadFileGivesTheDefault) {
    const TempDirectory config("window-scaling");
    const std::filesystem::path file = config.path() / "marshfire" / "window.conf";
    {
        // The kept size is the one the player gives the window: nothing is written before that.
        auto platform = open({std::nullopt, file});
        EXPECT_EQ(windowSize(*platform), (PixelSize{640, 480})) << "the dummy desktop has room for 1x";
        platform->destroyWindow();
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    {
        auto platform = open({std::nullopt, file});
        platform->showWindow();
        SDL_Delay(350); // past the echoes of the program's own sizing
        SDL_SetWindowSize(platform->window(), 900, 700);
        pump(*platform);
        platform->destroyWindow();
    }
    EXPECT_EQ(WindowSettings::load(file), (WindowSettings{0, 900, 700}));
    EXPECT_EQ(windowSize(*open({std::nullopt, file})), (PixelSize{900, 700}));
    // The command line's scale wins over the kept size.
    EXPECT_EQ(windowSize(*open({2, file})), (PixelSize{1280, 960}));
    EXPECT_EQ(windowSize(*open({SdlWindowSizing::AutoScale, file})), (PixelSize{640, 480}));
    // A kept whole scale, and one too large for this desktop.
    ASSERT_TRUE((WindowSettings{1, 640, 480}).save(file));
    EXPECT_EQ(windowSize(*open({std::nullopt, file})), (PixelSize{640, 480}));
    ASSERT_TRUE((WindowSettings{3, 1920, 1440}).save(file));
    EXPECT_EQ(windowSize(*open({std::nullopt, file})), (PixelSize{640, 480}));

    std::ofstream(file, std::ios::binary | std::ios::trunc) << "scale=2\nsize=garbage\n";
    testing::internal::CaptureStderr();
    EXPECT_EQ(windowSize(*open({std::nullopt, file})), (PixelSize{640, 480}));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("window.conf: line 2: size is not WIDTHxHEIGHT; the window takes its default size"),
              std::string::npos)
        << said;
}

} // namespace
