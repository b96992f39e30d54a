/*
 * Checks how a help font picks and measures glyphs and how a painter clips what it draws, using a
 * bank whose glyph sizes let the expected numbers be worked out by hand. PagePainter adds a
 * surface larger than the painter's area, so that drawing past the area leaves pixels the tests
 * can find. Positions handed to the painter are relative to its origin (4, 2); the rectangles
 * expected back are in surface pixels, both corners included.
 */
#include "text/HelpFont.h"

#include "../support/TestBank.h"
#include "text/Painter.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Paper = 0xFFFFFF;
constexpr uint32_t Ink = 0x102030;

// Normal glyphs (22..) are 2 wide and 4 high; bold glyphs (245..) 3 wide and 6 high.
std::unique_ptr<SpriteBank> pageBank() {
    testbank::Pictures p;
    // The space, 32, gets no picture, so the width of 5 the tests expect for it cannot come from
    // the bank. 'A' is 65 and lands in slots 22 + 32 = 54 and 245 + 32 = 277.
    for (int c = 33; c <= 126; ++c) {
        p.set(22 + c - 33, testbank::glyph(2, 4));
        p.set(245 + c - 33, testbank::glyph(3, 6));
    }
    p.set(800, testbank::solid(6, 6, 0x0000FF));
    return p.bank();
}

struct PageFont : ::testing::Test {
    std::unique_ptr<SpriteBank> holder = pageBank();
    // Refers into holder, so it has to stay declared after it: members are initialised in
    // declaration order.
    const SpriteBank& bank = *holder;
};

TEST_F(PageFont, BoldSelectsTheThemeGlyphsAndItalicChangesNothing) {
    HelpFont font(&bank);
    EXPECT_EQ(font.firstGlyph(), 22);
    font.setItalic(true);
    EXPECT_EQ(font.firstGlyph(), 22);
    for (int face : {0, 1, 3, 7}) {
        font.setFace(face);
        font.setBold(true);
        EXPECT_EQ(font.firstGlyph(), 245) << "face " << face;
        EXPECT_EQ(font.glyph('A'), bank.get(245 + 'A' - 33));
        font.setBold(false);
        EXPECT_EQ(font.firstGlyph(), 22) << "face " << face;
    }
}

TEST_F(PageFont, MeasureAddsALetterGapBetweenCharacters) {
    HelpFont font(&bank);
    EXPECT_EQ(font.measure(""), (HelpFont::Extent{0, 0}));
    EXPECT_EQ(font.measure("A"), (HelpFont::Extent{2, 4}));
    // Three characters have two gaps and none after the last: 9 + 4 = 13.
    EXPECT_EQ(font.measure("A B"), (HelpFont::Extent{2 + 5 + 2 + 2 * 2, 4}));
    EXPECT_EQ(font.charWidth(' '), 5);
    font.setBold(true);
    EXPECT_EQ(font.measure("AB"), (HelpFont::Extent{3 + 3 + 2, 6}));
    EXPECT_EQ(font.charWidth(0x7F + 100), 0) << "a character without a picture";
}

struct PagePainter : PageFont {
    Surface surface{30, 12};
    SurfaceLock lock{surface};
    Painter painter{&surface, &bank};
    PagePainter() {
        surface.fill(Paper);
        // The area covers surface columns 4..23 and rows 2..9, which leaves a border of paper on
        // all four sides.
        painter.setOrigin(4, 2);
        painter.setSize(20, 8);
        painter.font().setColour(Ink);
    }
};

TEST_F(PagePainter, TextIsPlacedFromTheOriginAndCutToTheClip) {
    painter.drawText("AA B", 1, 1, Rect(0, 0, 11, 7));
    // Pens (relative): A at 1, A at 5, space to 9 + 5 + 2 = 16 -> B at 16, outside the clip at 11.
    const auto e = testbank::extentOf(surface, Ink);
    ASSERT_TRUE(e.found);
    EXPECT_EQ(e.rect, Rect(5, 3, 10, 6));
    // The A's fill columns 5..6 and 9..10, so column 8 lies in the gap between them.
    EXPECT_EQ(surface.getPixel(8, 3), Paper);
}

TEST_F(PagePainter, LinesAreCutToTheClipAndThePainterArea) {
    struct Case {
        int x1, y1, x2, y2;
        Rect clip;
        bool drawn;
        Rect expected;
    } cases[] = {
        {0, 3, 40, 3, Rect(2, 0, 10, 7), true, Rect(6, 5, 14, 5)},    // cut to the clip
        {-5, 3, 40, 3, Rect(-9, 0, 99, 99), true, Rect(4, 5, 23, 5)}, // cut to the area
        {0, 9, 10, 9, Rect(0, 0, 30, 8), false, {}},                  // below the clip
        {3, -4, 3, 30, Rect(0, 1, 10, 5), true, Rect(7, 3, 7, 7)},
        {12, 0, 12, 5, Rect(0, 0, 10, 7), false, {}}, // left of the clip's right
        // Wholly outside the clip along their own axis: nothing, not a dot at the clip's edge.
        {3, -9, 3, -2, Rect(0, 0, 10, 7), false, {}},             // above
        {3, 20, 3, 9, Rect(0, 0, 10, 7), false, {}},              // below, drawn upward
        {-9, 3, -1, 3, Rect(0, 0, 10, 7), false, {}},             // left
        {15, 3, 11, 3, Rect(0, 0, 10, 7), false, {}},             // right, drawn leftward
        {8, 3, 2, 3, Rect(4, 0, 10, 7), true, Rect(8, 5, 12, 5)}, // drawn leftward, cut
        {3, 0, 3, 0, Rect(0, 0, 10, 7), true, Rect(7, 2, 7, 2)},  // a one-pixel line inside
        {0, 0, 5, 5, Rect(0, 0, 20, 20), false, {}},              // diagonal
    };
    for (const auto& c : cases) {
        // The cases share one surface, and ink left by the case before would widen the extent.
        surface.fill(Paper);
        painter.drawLine(c.x1, c.y1, c.x2, c.y2, c.clip, Ink);
        const auto e = testbank::extentOf(surface, Ink);
        EXPECT_EQ(e.found, c.drawn) << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2;
        if (c.drawn && e.found) {
            EXPECT_EQ(e.rect, c.expected) << c.x1 << ',' << c.y1 << ' ' << c.x2 << ',' << c.y2;
        }
    }
}

TEST_F(PagePainter, BoxAndFillStayInsideTheArea) {
    painter.fill(0x00FF00);
    EXPECT_EQ(testbank::coverage(surface, Rect(4, 2, 23, 9), Paper).unchangedInside, 0);
    EXPECT_EQ(testbank::coverage(surface, Rect(4, 2, 23, 9), Paper).changedOutside, 0);
    // The last two numbers are the far corner, not a size: the box runs from (1, -1) to (14, 7) on
    // the surface. Only its right and bottom sides show, yet the extent still starts at (4, 2),
    // since the bottom side enters at column 4 and the right side at row 2.
    painter.drawBox(-3, -3, 10, 5, Ink);
    const auto e = testbank::extentOf(surface, Ink);
    EXPECT_EQ(e.rect, Rect(4, 2, 14, 7));
    EXPECT_EQ(surface.getPixel(4, 2), 0x00FF00u) << "the box's top and left sides lie outside the area";
}

TEST_F(PagePainter, PictureIsClippedToTheAreaWithoutAClip) {
    // Uncut, the picture would cover columns 21..26 and rows 7..12.
    painter.drawPicture(800, 17, 5);
    EXPECT_EQ(testbank::extentOf(surface, 0x0000FF).rect, Rect(21, 7, 23, 9));
    surface.fill(Paper);
    const Rect clip(0, 0, 18, 5);
    // The clip ends at (22, 7) on the surface, which leaves two pixels of the picture's top row.
    painter.drawPicture(800, 17, 5, &clip);
    EXPECT_EQ(testbank::extentOf(surface, 0x0000FF).rect, Rect(21, 7, 22, 7));
    EXPECT_EQ(painter.pictureWidth(800), 6);
    EXPECT_EQ(painter.pictureHeight(9999), 0);
}

} // namespace
