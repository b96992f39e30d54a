#include "platform/sdl/SdlPlatform.h"

#include "platform/VirtualKeys.h"
#include "render/Surface.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {
// Runs on SDL's dummy video driver unless the environment picks another one.
class SdlPlatformTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_VIDEODRIVER", "dummy", 0); }

    void SetUp() override {
        platform = std::make_unique<SdlPlatform>();
        ASSERT_TRUE(platform->started());
        ASSERT_TRUE(platform->createWindow("Marshfire", 640, 480));
    }

    // The window's picture as 0x00RRGGBB values, read back from the renderer while there is one,
    // else from the window surface.
    std::vector<uint32_t> readBack() {
        std::vector<uint32_t> argb(640 * 480);
        if (platform->renderer()) {
            SDL_RenderReadPixels(platform->renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                                 640 * 4);
        } else {
            SDL_Surface* window = SDL_GetWindowSurface(platform->window());
            EXPECT_NE(window, nullptr);
            if (!window) return argb;
            SDL_ConvertPixels(640, 480, window->format->format, window->pixels, window->pitch,
                              SDL_PIXELFORMAT_ARGB8888, argb.data(), 640 * 4);
        }
        for (uint32_t& v : argb) v &= 0xFFFFFF;
        return argb;
    }

    // Pushes ev into SDL's queue and returns what the platform makes of it.
    std::vector<Event> deliver(SDL_Event ev) {
        SDL_PushEvent(&ev);
        std::vector<Event> got;
        Event e;
        while (platform->pollEvent(e)) got.push_back(e);
        return got;
    }

    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlPlatformTest, PresentUploadsOnlyTheRectangle) {
    Surface s(640, 480);
    s.fill(0x102030);
    platform->present(s, Rect(0, 0, 639, 479));
    s.fill(0x405060);
    platform->present(s, Rect(13, 7, 113, 61));
    const std::vector<uint32_t> got = readBack();
    EXPECT_EQ(got[7 * 640 + 13], 0x405060u);
    EXPECT_EQ(got[61 * 640 + 113], 0x405060u);
    EXPECT_EQ(got[7 * 640 + 12], 0x102030u);
    EXPECT_EQ(got[62 * 640 + 113], 0x102030u);
    EXPECT_EQ(got[479 * 640 + 639], 0x102030u);
}

TEST_F(SdlPlatformTest, WindowedPresentWritesTheRectangleIntoTheWindowSurfaceOnly) {
    // Windowed the picture goes into the window surface, without a renderer in between.
    ASSERT_EQ(platform->renderer(), nullptr);
    Surface s(640, 480);
    s.fill(0x0a0b0c);
    platform->present(s, Rect(0, 0, 639, 479));
    // Distinct channels and a pattern that changes with x and y show a swapped or shifted copy.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            s.bits()[size_t(y) * size_t(s.pitch()) + size_t(x) * 3 + 0] = uint8_t(x); // blue
    for (int y = 0; y < 480; ++y)
        s.bits()[size_t(y) * size_t(s.pitch()) + 1] = uint8_t(y); // green of column 0
    const Rect rect(1, 3, 638, 200);
    platform->present(s, rect);
    // Rectangles outside the picture, or partly outside, are clipped to it.
    platform->present(s, Rect(-50, 470, 0, 600));
    platform->present(s, Rect(700, 10, 800, 20));
    const std::vector<uint32_t> got = readBack();
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const bool inside = (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom) ||
                                (x == 0 && y >= 470);
            const uint32_t want = inside ? s.getPixel(x, y) : 0x0a0b0cu;
            wrong += got[size_t(y) * 640 + size_t(x)] != want;
        }
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(got[5 * 640 + 200], s.getPixel(200, 5));
}

TEST_F(SdlPlatformTest, SeveralRectanglesArePresentedTogetherAndNothingBetweenThem) {
    Surface s(640, 480);
    s.fill(0x102030);
    platform->present(s, Rect(0, 0, 639, 479));
    s.fill(0x405060);
    const Rect rects[] = {Rect(0, 0, 9, 9), Rect(600, 400, 639, 479), Rect(300, 5, 300, 5),
                          Rect(-20, 470, 5, 500)};
    platform->present(s, rects);
    const std::vector<uint32_t> got = readBack();
    int wrong = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bool inside = false;
            for (const Rect& r : rects) inside = inside || r.contains(x, y);
            wrong += got[size_t(y) * 640 + size_t(x)] != (inside ? 0x405060u : 0x102030u);
        }
    EXPECT_EQ(wrong, 0);
}

TEST_F(SdlPlatformTest, KeysTextAndClicksBecomeTheProgramsEvents) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(platform->window());
    key.key.keysym.scancode = SDL_SCANCODE_LEFT;
    key.key.keysym.sym = SDLK_LEFT;
    auto got = deliver(key);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, Event::Type::KeyDown);
    EXPECT_EQ(got[0].key, vk::Left);

    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    SDL_strlcpy(text.text.text, "a\xc3\xa9 b", sizeof text.text.text);
    got = deliver(text);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].ch, 'a');
    EXPECT_EQ(got[1].ch, ' ');
    EXPECT_EQ(got[2].ch, 'b');

    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.x = 700; // beyond the picture: clamped to its edge
    click.button.y = 20;
    click.button.clicks = 2;
    got = deliver(click);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, Event::Type::LeftDouble);
    EXPECT_EQ(got[0].x, 639);
    EXPECT_EQ(got[0].y, 20);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    got = deliver(quit);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, Event::Type::Close);
}

TEST_F(SdlPlatformTest, DestroyingTheWindowQueuesDestroyThenQuit) {
    platform->destroyWindow();
    platform->postQuit(0);
    Event e;
    ASSERT_TRUE(platform->pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::Destroy);
    ASSERT_TRUE(platform->pollEvent(e));
    EXPECT_EQ(e.type, Event::Type::Quit);
    EXPECT_EQ(e.code, 0);
    Surface s(640, 480);
    platform->present(s, Rect(0, 0, 639, 479)); // no window left: nothing happens
}

TEST_F(SdlPlatformTest, FullScreenAndBackKeepThePictureSize) {
    platform->showWindow();
    Surface s(640, 480);
    s.fill(0x123456);
    platform->present(s, Rect(0, 0, 639, 479));
    EXPECT_TRUE(platform->enterFullScreen());
    // Full-screen scales into the window surface: no renderer, so no OpenGL context either.
    EXPECT_EQ(platform->renderer(), nullptr);
    int fw = 0, fh = 0;
    SDL_GetWindowSize(platform->window(), &fw, &fh);
    // The picture is scaled to the screen; the mouse comes back in picture pixels.
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = SDL_GetWindowID(platform->window());
    motion.motion.x = fw - 1;
    motion.motion.y = fh / 2;
    auto got = deliver(motion);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_GT(fw, 640);
    EXPECT_EQ(got[0].x, 639) << "screen " << fw << "x" << fh;
    EXPECT_NEAR(got[0].y, 240, 1);
    platform->leaveFullScreen();
    int w = 0, h = 0;
    SDL_GetWindowSize(platform->window(), &w, &h);
    EXPECT_EQ(w, 640);
    EXPECT_EQ(h, 480);
    // Back in the window surface, the picture presented before full-screen is shown again.
    EXPECT_EQ(platform->renderer(), nullptr);
    const std::vector<uint32_t> shown = readBack();
    EXPECT_EQ(shown[0], 0x123456u);
    EXPECT_EQ(shown[479 * 640 + 639], 0x123456u);
}

TEST_F(SdlPlatformTest, FullScreenShowsEachPresentedRectangleScaledToItsNearestPixels) {
    platform->showWindow();
    Surface s(640, 480);
    s.fill(0x0a0b0c);
    platform->present(s, Rect(0, 0, 639, 479));
    ASSERT_TRUE(platform->enterFullScreen());
    SDL_Surface* window = SDL_GetWindowSurface(platform->window());
    ASSERT_NE(window, nullptr);
    const SDL_Rect area = platform->pictureArea();
    ASSERT_GT(area.w, 640);
    // The picture keeps its shape and sits in the middle.
    EXPECT_NEAR(area.w * 480, area.h * 640, 640);
    EXPECT_EQ(area.x, (window->w - area.w) / 2);
    EXPECT_EQ(area.y, (window->h - area.h) / 2);

    // Distinct channels, changing with x and y, show a swapped, shifted or stretched copy; only the
    // presented rectangle (edges included) may change.
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            uint8_t* p = s.bits() + size_t(y) * size_t(s.pitch()) + size_t(x) * 3;
            p[0] = uint8_t(x);
            p[1] = uint8_t(y);
            p[2] = uint8_t(x / 4 + y / 4);
        }
    const Rect rect(0, 3, 321, 479);
    platform->present(s, rect);
    std::vector<uint32_t> shown(size_t(window->w) * size_t(window->h));
    SDL_ConvertPixels(window->w, window->h, window->format->format, window->pixels, window->pitch,
                      SDL_PIXELFORMAT_ARGB8888, shown.data(), window->w * 4);
    int wrong = 0;
    for (int sy = 0; sy < window->h; ++sy)
        for (int sx = 0; sx < window->w; ++sx) {
            uint32_t want = 0;
            if (sx >= area.x && sx < area.x + area.w && sy >= area.y && sy < area.y + area.h) {
                const int x = (sx - area.x) * 640 / area.w, y = (sy - area.y) * 480 / area.h;
                want = rect.contains(x, y) ? s.getPixel(x, y) : 0x0a0b0cu;
            }
            wrong += (shown[size_t(sy) * size_t(window->w) + size_t(sx)] & 0xFFFFFF) != want;
        }
    EXPECT_EQ(wrong, 0);

    // The pointer is put on the middle of the pixels that show the asked picture pixel.
    platform->setCursorPos(639, 0);
    int mx = 0, my = 0;
    SDL_PumpEvents();
    SDL_GetMouseState(&mx, &my);
    EXPECT_EQ(platform->cursorPos(), (Point{639, 0})) << "pointer at " << mx << "," << my;
}

TEST_F(SdlPlatformTest, ClipboardAndTitleRoundTrip) {
    ASSERT_TRUE(platform->setClipboardText("abcdefgh"));
    std::string text;
    ASSERT_TRUE(platform->clipboardText(text));
    EXPECT_EQ(text, "abcdefgh");
    platform->setTitle("12.34 ms");
    EXPECT_EQ(platform->title(), "12.34 ms");
}
} // namespace
