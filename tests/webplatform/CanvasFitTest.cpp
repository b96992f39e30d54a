/*
 * Checks two sides of showing a 640 by 480 picture on a page: the size chosen for the room at
 * hand, and the way back from a pointer position on the shown picture to a picture pixel. The size
 * cases run through one table, the pointer cases stand alone. Both sides take the picture size as
 * an argument, so the tests keep it in one constant.
 */
#include "platform/web/CanvasFit.h"

#include <gtest/gtest.h>

namespace {
constexpr Point kPicture{640, 480};
} // namespace

TEST(CanvasFit, TheLargestWholeMultipleThatFitsElseTheLargestSizeWithTheAspectKept) {
    struct Case {
        Point room;
        int width, height;
    };
    // Whole multiples need both sides to fit: 3000x1000 has room for four widths but only two
    // heights, so it gives 1280x960, and 1279 is one short of two widths. Below one multiple the
    // tighter side decides: a width of 320 gives a height of 320 * 480 / 640 = 240.
    const Case cases[] = {
        {{640, 480}, 640, 480},     {{1279, 1000}, 640, 480},
        {{1280, 960}, 1280, 960},   {{3000, 1000}, 1280, 960},
        {{1920, 1440}, 1920, 1440}, {{320, 480}, 320, 240},
        {{640, 240}, 320, 240},     {{0, 0}, 0, 0},
        {{-5, 100}, 0, 0},
    };
    for (const Case& c : cases) {
        const CanvasFit fit = CanvasFit::into(c.room, kPicture);
        EXPECT_EQ(fit.width, c.width) << c.room.x << "x" << c.room.y;
        EXPECT_EQ(fit.height, c.height) << c.room.x << "x" << c.room.y;
    }
}

TEST(CanvasFit, APointerOnTheShownPictureFallsOnThePixelUnderIt) {
    // Shown twice as large: each picture pixel is two page pixels wide.
    EXPECT_EQ(pictureFromDisplay(0, 0, 1280, 960, kPicture), (Point{0, 0}));
    // 1.9 * 640 / 1280 is 0.95, which falls to pixel 0 and is not rounded up to 1.
    EXPECT_EQ(pictureFromDisplay(1.9, 1.9, 1280, 960, kPicture), (Point{0, 0}));
    EXPECT_EQ(pictureFromDisplay(2, 3, 1280, 960, kPicture), (Point{1, 1}));
    EXPECT_EQ(pictureFromDisplay(1279.5, 959.5, 1280, 960, kPicture), (Point{639, 479}));
    // Shown smaller than the picture, at a scale that is not whole.
    EXPECT_EQ(pictureFromDisplay(100, 75, 400, 300, kPicture), (Point{160, 120}));
}

TEST(CanvasFit, APointerOffThePictureIsHeldAtItsEdge) {
    EXPECT_EQ(pictureFromDisplay(-20, -1, 640, 480, kPicture), (Point{0, 0}));
    // The last pixel is the size less one, so a pointer exactly on the lower edge, 480, already
    // reads as 479.
    EXPECT_EQ(pictureFromDisplay(700, 480, 640, 480, kPicture), (Point{639, 479}));
    EXPECT_EQ(pictureFromDisplay(10, 10, 0, 480, kPicture), (Point{0, 0})) << "a canvas not laid out yet";
}
