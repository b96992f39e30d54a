#include "platform/PictureView.h"

#include <gtest/gtest.h>

namespace {

constexpr PixelSize Picture{640, 480};

// Every picture pixel's window point maps back to that pixel.
int pixelsNotComingBack(const PictureView& view) {
    int wrong = 0;
    for (int y = 0; y < Picture.h; ++y)
        for (int x = 0; x < Picture.w; ++x) wrong += view.toPicture(view.toWindow({x, y})) != PixelPos{x, y};
    return wrong;
}

TEST(PictureView, WholeScalesFillTheWindowAndMapEachBlockToItsPixel) {
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        const PictureView view(Picture, {640 * scale, 480 * scale});
        EXPECT_EQ(view.area(), (PixelArea{0, 0, 640 * scale, 480 * scale}));
        EXPECT_EQ(view.wholeScale(), scale);
        EXPECT_DOUBLE_EQ(view.pointsPerPixelX(), scale);
        // The first and the last window pixel of a picture pixel's block.
        EXPECT_EQ(view.toPicture({0, 0}), (PixelPos{0, 0}));
        EXPECT_EQ(view.toPicture({scale - 1, scale - 1}), (PixelPos{0, 0}));
        EXPECT_EQ(view.toPicture({scale, 2 * scale}), (PixelPos{1, 2}));
        EXPECT_EQ(view.toPicture({320 * scale + scale - 1, 240 * scale}), (PixelPos{320, 240}));
        EXPECT_EQ(view.toPicture({640 * scale - 1, 480 * scale - 1}), (PixelPos{639, 479}));
        EXPECT_EQ(view.toWindow({639, 479}),
                  (PixelPos{639 * scale + (scale - 1) / 2, 479 * scale + (scale - 1) / 2}));
        EXPECT_EQ(pixelsNotComingBack(view), 0);
    }
}

TEST(PictureView, AnOddSizeKeepsTheShapeWithBarsAndSnapsToAWholeScaleWhenClose) {
    struct Case {
        PixelSize output;
        PixelArea area;
        int wholeScale;
    };
    const Case cases[] = {
        // 1.46 times: too far from 1, scaled to fit, bars left and right.
        {{1000, 700}, {33, 0, 933, 700}, 0},
        // Wider than 4:3 by far: bars at the sides; taller: bars above and below.
        {{1600, 480}, {480, 0, 640, 480}, 1},
        {{700, 1000}, {0, 237, 700, 525}, 0},
        // 2.08 times: 2 is close enough, thin bars all round.
        {{1500, 1000}, {110, 20, 1280, 960}, 2},
        {{1300, 980}, {10, 10, 1280, 960}, 2},
        // A full-HD screen: 2.25 times is kept.
        {{1920, 1080}, {240, 0, 1440, 1080}, 0},
        // Smaller than the picture: shrunk to fit.
        {{320, 240}, {0, 0, 320, 240}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.output.w << "x" << c.output.h);
        const PictureView view(Picture, c.output);
        EXPECT_EQ(view.area(), c.area);
        EXPECT_EQ(view.wholeScale(), c.wholeScale);
        if (c.area.w >= Picture.w) {
            EXPECT_EQ(pixelsNotComingBack(view), 0);
        }
    }

    const PictureView barred(Picture, {1000, 700});
    // Points on the bars, or beyond the window, give the nearest picture pixel...
    EXPECT_EQ(barred.toPicture({0, 350}), (PixelPos{0, 240}));
    EXPECT_EQ(barred.toPicture({999, -5}), (PixelPos{639, 0}));
    EXPECT_EQ(barred.toPicture({32, 699}), (PixelPos{0, 479}));
    EXPECT_EQ(barred.toPicture({33, 0}), (PixelPos{0, 0}));
    // ... or, unclamped, count on past the edge as a drag of the window needs.
    EXPECT_EQ(barred.toPicture({0, 0}, false).x, -23);
    EXPECT_EQ(barred.toPicture({1032, 0}, false).x, 685);
    // The middle of the window is the middle of the picture, which mouse steering measures from.
    EXPECT_EQ(barred.toPicture({500, 350}), (PixelPos{320, 240}));
    EXPECT_EQ(barred.windowArea(), barred.area());
}

TEST(PictureView, OnAHiDpiWindowPointsArePairsOfPixels) {
    // A 640x480-point window with a drawable twice as large: the picture covers every pixel, and
    // each point is one picture pixel.
    const PictureView view(Picture, {1280, 960}, {640, 480});
    EXPECT_EQ(view.area(), (PixelArea{0, 0, 1280, 960}));
    EXPECT_EQ(view.wholeScale(), 2);
    EXPECT_EQ(view.windowArea(), (PixelArea{0, 0, 640, 480}));
    EXPECT_DOUBLE_EQ(view.pointsPerPixelX(), 1.0);
    EXPECT_EQ(view.toPicture({0, 0}), (PixelPos{0, 0}));
    EXPECT_EQ(view.toPicture({320, 240}), (PixelPos{320, 240}));
    EXPECT_EQ(view.toPicture({639, 479}), (PixelPos{639, 479}));
    EXPECT_EQ(pixelsNotComingBack(view), 0);

    // The same window resized to 1000x700 points: bars in pixels and in points alike.
    const PictureView barred(Picture, {2000, 1400}, {1000, 700});
    EXPECT_EQ(barred.area(), (PixelArea{67, 0, 1866, 1400}));
    EXPECT_EQ(barred.windowArea(), (PixelArea{33, 0, 933, 700}));
    EXPECT_EQ(barred.toPicture({500, 350}), (PixelPos{320, 240}));
    EXPECT_EQ(pixelsNotComingBack(barred), 0);
}

TEST(PictureView, TheOpeningScaleIsTheLargestThatSuitsTheDesktop) {
    struct Case {
        PixelSize screen;
        PixelSize usable;
        int scale;
    };
    const Case cases[] = {
        {{1024, 768}, {1024, 740}, 1},   {{1366, 768}, {1366, 740}, 1},   {{1280, 1024}, {1280, 994}, 1},
        {{1920, 1080}, {1920, 1050}, 2}, {{2560, 1440}, {2560, 1410}, 3}, {{3840, 2160}, {3840, 2120}, 4},
        {{7680, 4320}, {7680, 4280}, 8}, {{600, 400}, {600, 400}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(largestWindowScale(Picture, c.screen, c.usable), c.scale)
            << c.screen.w << "x" << c.screen.h;
}

} // namespace
