/*
 * Paints text, frames and group boxes into small surfaces and reads the pixels back, using sprite
 * banks whose pictures have known sizes and colours. One fixture supplies a font and the other the
 * frame pieces; both build the bank, then a theme on it, then a locked surface filled with a
 * background colour that the theme is not told to paint. Measuring and drawing are checked against
 * the same glyph widths, so a change to one shows up against the other. The last test needs no
 * bank, because it reads only the values that the two set-up calls store.
 */
#include "text/UiTheme.h"

#include "../support/TestBank.h"
#include "files/AssetNumbers.h"
#include "render/Blitters.h"
#include "render/Drawing.h"

#include <gtest/gtest.h>

namespace {

constexpr uint32_t Paper = 0xFFFFFF;
constexpr uint32_t Ink = 0x112233;
constexpr uint32_t FocusInk = 0x445566;

// Glyphs 5 high: '!' 2 wide, 'W' 6, 'i' 1, '-' (also the inline picture ^012) 7, all others 3.
int glyphWidth(int c) {
    // The widths differ on purpose: '!' sets the width of a space, 'W' sets the monospace cell,
    // and 'i' is narrow enough to show centring inside that cell.
    switch (c) {
    case '!': return 2;
    case 'W': return 6;
    case 'i': return 1;
    case '-': return 7;
    default: return 3;
    }
}

std::unique_ptr<SpriteBank> fontBank() {
    testbank::Pictures p;
    // The space, code 32, gets no picture, so its width has to be derived from '!'. Inline
    // pictures share the bank with the letters: the digits after a caret count from 245, so ^012
    // is 245 + 12 = 257, the index also used for '-'.
    for (int c = 33; c <= 255; ++c) p.set(UiTheme::glyphIndex(uint8_t(c)), testbank::glyph(glyphWidth(c), 5));
    return p.bank();
}

// Members are built in the order declared and destroyed in reverse. The bank must therefore stand
// before the theme that receives its pointer, and the surface before the lock that refers to it.
struct FontTheme : ::testing::Test {
    std::unique_ptr<SpriteBank> bank = fontBank();
    UiTheme theme{bank.get()};
    Surface surface{40, 16};
    SurfaceLock lock{surface};

    FontTheme() {
        // The arguments after the colour are state and row. Giving states 0 and 2 different inks
        // lets a test tell which entry a drawing call used.
        theme.setTextColour(Ink, 0, 0);
        theme.setTextColour(FocusInk, 2, 0);
        surface.fill(Paper);
    }

    // Columns of the surface's first text row that carry ink, as a string of '#' and '.'.
    std::string inkRow(int y = 0, uint32_t colour = Ink) const {
        // Trailing dots are cut off, so a row without this colour gives an empty string and an
        // expected pattern needs to reach only its last inked column.
        std::string s;
        for (int x = 0; x < surface.width(); ++x) s += surface.getPixel(x, y) == colour ? '#' : '.';
        while (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
};

TEST_F(FontTheme, MeasuresSpacesGlyphsAndInlinePictures) {
    // A glyph counts its width plus one, a space exactly 3 * 2 = 6. So "A B" is (3 + 1) + 6 + (3 +
    // 1) = 14, and in "x^999x" the absent picture takes its caret and digits with it, leaving 4 +
    // 4 = 8.
    struct Case {
        const char* text;
        int width;
    } cases[] = {
        {"", 0},
        {"!", 3}, // every glyph carries one extra pixel
        {"AB", 3 + 3 + 2},
        {" ", 6}, // three widths of '!', no extra pixel
        {"A B", 4 + 6 + 4},
        {"^012", 8},     // picture 257, which is 7 wide
        {"^01", 4 * 3},  // fewer than three characters follow: ordinary glyphs
        {"^0a1", 4 * 4}, // not three digits: ordinary glyphs
        {"^999", 0},     // picture 1244 is not in the bank: skipped
        {"x^999x", 8},
    };
    for (const auto& c : cases) EXPECT_EQ(theme.measureString(c.text), c.width) << '"' << c.text << '"';
}

TEST_F(FontTheme, PrefixMeasureTreatsCaretAsAGlyph) {
    // A count of 0 measures the whole string, and a count past the end, such as 10 for "AB", stops
    // at the end. The prefix "AB " is 4 + 4 + 6 = 14.
    EXPECT_EQ(theme.measureStringPrefix("^012", 0), 4 * 4);
    EXPECT_EQ(theme.measureStringPrefix("AB C", 2), 8);
    EXPECT_EQ(theme.measureStringPrefix("AB C", 3), 14);
    EXPECT_EQ(theme.measureStringPrefix("AB", 10), 8);
}

TEST_F(FontTheme, DrawStringAdvancesByWidthPlusOneAndSpacesByThreeBangs) {
    theme.drawString(surface, "A! A", 1, 0, 0, 0);
    // The first 'A' covers columns 1 to 3 and moves the pen to 5, '!' covers 5 and 6 and moves it
    // to 8, and the space adds 6, so the last 'A' starts at 14.
    EXPECT_EQ(inkRow(), ".###.##.......###");
    EXPECT_EQ(inkRow(5), "") << "glyphs are 5 high";
}

TEST_F(FontTheme, DrawStringUsesTheColourOfStateAndRow) {
    theme.drawString(surface, "A", 0, 0, 2, 0);
    EXPECT_EQ(inkRow(0, FocusInk), "###");
    EXPECT_EQ(inkRow(0, Ink), "");
}

TEST_F(FontTheme, CaretDigitsDrawTheInlinePicture) {
    theme.drawString(surface, "^012A", 0, 0, 0, 0);
    EXPECT_EQ(inkRow(), "#######.###");
}

TEST_F(FontTheme, PlainStringsDrawACaretAndDigitsAsTheLettersTyped) {
    // Here the caret has no special meaning, so five characters of 3 + 1 pixels each give the 20
    // measured below. Text that must appear exactly as typed needs this pair of methods for both
    // drawing and measuring.
    theme.drawPlainString(surface, "^012A", 0, 0, 0, 0);
    EXPECT_EQ(inkRow(), "###.###.###.###.###") << "five glyphs, no picture";
    EXPECT_EQ(theme.measurePlainString("^012A"), 20) << "the width the glyphs take";
    surface.fill(Paper);
    theme.drawPlainString(surface, "^999", 0, 0, 0, 0);
    EXPECT_EQ(inkRow(), "###.###.###.###") << "a picture the bank lacks does not swallow the name";
    surface.fill(Paper);
    theme.drawPlainString(surface, "A A\nA", 1, 0, 0, 0);
    EXPECT_EQ(inkRow(), ".###.......###") << "spaces and lines as drawString's";
    EXPECT_EQ(inkRow(6), ".###");
}

TEST_F(FontTheme, PicturesOutsideTheBankAreSkipped) {
    // ^999 names picture 1244, far past this bank; the next glyph takes its place.
    theme.drawString(surface, "^999A", 0, 0, 0, 0);
    EXPECT_EQ(inkRow(), "###");
    auto empty = testbank::Pictures().bank();
    UiTheme bare(empty.get());
    bare.drawString(surface, "AB", 0, 8, 0, 0);
    // With no '!' in the bank the space has no width to borrow either, so the whole string
    // measures 0.
    EXPECT_EQ(bare.measureString("AB ^123"), 0);
}

TEST_F(FontTheme, NewlineReturnsToTheStartOneLineDown) {
    // The second line starts at the x passed in, 2, and not at the surface's edge. Its y is 5 + 1
    // = 6.
    theme.drawString(surface, "AA\nA", 2, 0, 0, 0);
    EXPECT_EQ(inkRow(0), "..###.###");
    EXPECT_EQ(inkRow(6), "..###") << "line step is the height of '!' plus one";
}

TEST_F(FontTheme, ClipStopsAtTheFirstGlyphReachingItsRightEdge) {
    const Rect clip(0, 0, 8, 15);
    theme.drawString(surface, "AAAA", 0, 0, 0, 0, &clip);
    // Pens at 0 and 4 are inside; the pen at 8 reaches the right edge and drawing stops there.
    EXPECT_EQ(inkRow(), "###.###");
    surface.fill(Paper);
    const Rect low(0, 0, 39, 3);
    theme.drawString(surface, "A\nA", 0, 0, 0, 0, &low);
    EXPECT_EQ(inkRow(6), "") << "the second line starts below the clip's bottom";
}

TEST_F(FontTheme, StyledMeasureAddsGapsAndUsesTheWCellForMonospace) {
    TextStyle style;
    EXPECT_EQ(theme.measureStyled("A B", style), 4 + 6 + 4);
    // The gap follows spaces and the last character too. A letter takes 3 + 1 + 2 = 6 and the
    // space 1 + 2 = 3, since spaceWidth replaces the usual 6, which makes 15 for "A B".
    style.letterGap = 2;
    style.spaceWidth = 1;
    EXPECT_EQ(theme.measureStyled("A B", style), 6 + 3 + 6);
    // Monospace gives 'i' and 'W' the same advance, the 6 of 'W' plus the gap of 2 and the extra
    // pixel: 9 each, 18 together.
    style.monospace = true;
    EXPECT_EQ(theme.measureStyled("iW", style), 2 * (6 + 2 + 1));
}

TEST_F(FontTheme, StyledTextFollowsItsAlignment) {
    // "AA" measures 8; the box is 30 wide and 14 high; H = height of 'W' + 1 = 6.
    const Rect box(4, 1, 33, 14);
    // Centring halves in integers: 37 / 2 - 4 = 14. Justified lands where TopLeft does because
    // "AA" has no space to stretch.
    struct Case {
        TextAlign align;
        int x, y;
    } cases[] = {
        {TextAlign::TopLeft, 4, 1},       {TextAlign::TopCentre, (4 + 33) / 2 - 4, 1},
        {TextAlign::TopRight, 33 - 8, 1}, {TextAlign::BottomLeft, 4, 14 - 6},
        {TextAlign::BottomRight, 25, 8},  {TextAlign::Justified, 4, 1},
    };
    for (const auto& c : cases) {
        surface.fill(Paper);
        TextStyle style;
        style.align = c.align;
        theme.drawStyledText(surface, "AA", box, style, 0, 0);
        const auto e = testbank::extentOf(surface, Ink);
        ASSERT_TRUE(e.found) << int(c.align);
        // Rects include their right and bottom pixels. The ink of "AA" spans columns 0 to 6 and
        // rows 0 to 4, while the eighth measured column is the blank one after the last glyph.
        EXPECT_EQ(e.rect, Rect(c.x, c.y, c.x + 6, c.y + 4)) << "align " << int(c.align);
    }
}

TEST_F(FontTheme, JustifiedTextStretchesItsSpacesToTheBox) {
    // Two spaces: each advances by (right + 6 * 2 - left - W) / 2, so the line reaches the right edge.
    TextStyle style;
    style.align = TextAlign::Justified;
    const Rect box(0, 0, 31, 5);
    theme.drawStyledText(surface, "A A A", box, style, 0, 0);
    const int w = theme.measureStyled("A A A", style); // 4 + 6 + 4 + 6 + 4 = 24
    ASSERT_EQ(w, 24);
    // The measured width already contains both spaces, so their 12 pixels are added back before
    // the room is shared: 31 + 12 - 24 = 19, halved to 9 with the remainder dropped. The letters
    // then start at 0, 4 + 9 = 13 and 17 + 9 = 26.
    const int advance = (31 + 6 * 2 - 0 - w) / 2; // 9
    std::string expected = "###";
    expected += std::string(size_t(1 + advance), '.') + "###" + std::string(size_t(1 + advance), '.') + "###";
    EXPECT_EQ(inkRow(), expected);
}

TEST_F(FontTheme, MonospaceCentresNarrowGlyphsInTheWCell) {
    TextStyle style;
    style.monospace = true;
    theme.drawStyledText(surface, "iA", Rect(0, 0, 39, 15), style, 0, 0);
    // 'i' (1 wide) sits at (6 - 1) / 2 = 2; 'A' (3 wide) in the next cell at 7 + (6 - 3) / 2 = 8.
    EXPECT_EQ(inkRow(), "..#.....###");
}

TEST_F(FontTheme, StyledTextStopsAtTheBoxRightEdge) {
    // Pens at 0, 4 and 8 lie left of the edge at 9; the pen at 12 has passed it.
    theme.drawStyledText(surface, "AAAAAAAA", Rect(0, 0, 9, 15), TextStyle{}, 0, 0);
    EXPECT_EQ(inkRow(), "###.###.###");
}

// Frames and pictures: a 24 x 16 surface, corners 3 x 3.
std::unique_ptr<SpriteBank> frameBank() {
    testbank::Pictures p;
    // The default frame corners are palette pictures drawn through the ramps; index 7 of ramp 0 is red.
    for (int i = sprite::FrameCorners; i <= sprite::FrameCorners + 3; ++i)
        p.set(i, testbank::solid(3, 3, 0, SpritePalette, 7));
    for (int i = sprite::GroupBoxTopLeft; i <= sprite::GroupBoxBottomRight; ++i)
        p.set(i, testbank::solid(2, 2, 0, SpritePalette, 7));
    // Custom corners and pieces: 10..13 are 4 x 2 type-2 pictures in green.
    for (int i = 10; i <= 13; ++i) p.set(i, testbank::solid(4, 2, 0x00FF00, SpriteAlpha));
    p.set(20, testbank::solid(5, 3, 0x0000FF, SpriteAlpha));
    // This picture is in the bank but has a palette type, which drawThemeSprite leaves undrawn.
    // Its index is valid, so only the type can be the reason.
    p.set(21, testbank::solid(2, 2, 0xFF00FF, SpritePalette));
    for (int c = 33; c <= 126; ++c) p.set(UiTheme::glyphIndex(uint8_t(c)), testbank::glyph(3, 5));
    return p.bank();
}

struct FrameTheme : ::testing::Test {
    std::unique_ptr<SpriteBank> bank = frameBank();
    UiTheme theme{bank.get()};
    Surface surface{24, 16};
    SurfaceLock lock{surface};
    static constexpr uint32_t Background = 0x010203;

    FrameTheme() {
        // Both ramps hold a different colour at the index the corners use, so a pixel shows which
        // ramp the state selected.
        theme.ramps[0][7] = 0xFF0000;
        theme.ramps[2][7] = 0x00FFFF;
        surface.fill(Background);
    }
};

TEST_F(FrameTheme, DefaultPiecesCoverTheWholeRect) {
    const Rect r(2, 3, 20, 13);
    theme.drawFrame(r, 0, surface);
    const auto c = testbank::coverage(surface, r, Background);
    EXPECT_EQ(c.unchangedInside, 0);
    EXPECT_EQ(c.changedOutside, 0);
    EXPECT_EQ(surface.getPixel(10, 8), 0xFF0000u) << "the centre takes the colour of the bottom-right corner";
}

TEST_F(FrameTheme, FocusedFrameDrawsItsDefaultCornersThroughItsOwnRamp) {
    theme.drawFrame(Rect(0, 0, 9, 9), 2, surface);
    EXPECT_EQ(surface.getPixel(0, 0), 0x00FFFFu);
    EXPECT_EQ(surface.getPixel(5, 5), 0x00FFFFu);
}

TEST_F(FrameTheme, DisabledFrameDrawsCustomPiecesAtAlpha110) {
    // States 0 and 1 share piece set 0. The two drawings below therefore use the same pictures and
    // differ only in opacity.
    theme.frames[0][FramePieces::TopLeft] = 10;
    theme.frames[0][FramePieces::TopRight] = 11;
    theme.frames[0][FramePieces::BottomLeft] = 12;
    theme.frames[0][FramePieces::BottomRight] = 13;
    // Black makes the blend easy to check, as the background then contributes nothing to the sum.
    surface.fill(0x000000);
    theme.drawFrame(Rect(0, 0, 11, 7), 1, surface);
    // Kind 3 with opacity 110 over black: 0 + (255 * (255 * 110) >> 16) = 109.
    EXPECT_EQ(surface.getPixel(0, 0), 0x006D00u);
    surface.fill(0x000000);
    theme.drawFrame(Rect(0, 0, 11, 7), 0, surface);
    EXPECT_EQ(surface.getPixel(0, 0), 0x00FF00u) << "Normal draws at full strength";
}

TEST_F(FrameTheme, BorderSizesComeFromTheTopLeftAndBottomRightPieces) {
    EXPECT_EQ(theme.frameBorderSizes(0), (BorderSizes{3, 3, 3, 3}));
    EXPECT_EQ(theme.frameInnerRect(Rect(0, 0, 19, 9), 3), Rect(3, 3, 16, 6));
    // State 2 reads piece set 1. Its top-left piece of 5 x 3 gives the left and top borders, its
    // bottom-right piece of 4 x 2 the right and bottom ones, so the inner rect ends at 19 - 4 = 15
    // and 9 - 2 = 7.
    theme.frames[1][FramePieces::TopLeft] = 20;
    theme.frames[1][FramePieces::BottomRight] = 10;
    EXPECT_EQ(theme.frameBorderSizes(2), (BorderSizes{5, 3, 4, 2}));
    EXPECT_EQ(theme.frameInnerRect(Rect(0, 0, 19, 9), 2), Rect(5, 3, 15, 7));
}

TEST_F(FrameTheme, CustomCentreIsDrawnOnceCentredAndClipped) {
    theme.frameCentre[0] = 20; // 5 x 3 blue
    theme.drawFrame(Rect(0, 0, 16, 10), 0, surface);
    // Inner rect (3, 3, 13, 7), 11 x 5: the picture sits at (3 + 3, 3 + 1).
    const auto e = testbank::extentOf(surface, 0x0000FF);
    ASSERT_TRUE(e.found);
    EXPECT_EQ(e.rect, Rect(6, 4, 10, 6));
}

TEST_F(FrameTheme, ThemeSpriteSkipsBadIndicesMissingClipsAndPaletteTypes) {
    const Rect all(0, 0, 23, 15);
    theme.drawThemeSprite(surface, 0, 0, -1, &all, 255);
    theme.drawThemeSprite(surface, 0, 0, 10, nullptr, 255);
    theme.drawThemeSprite(surface, 0, 0, 21, &all, 255);
    theme.drawThemeSprite(surface, 0, 0, 5000, &all, 255);
    EXPECT_EQ(testbank::coverage(surface, all, Background).changedInside, 0);
    // The clip cuts the 5 x 3 picture at the left and top, leaving columns 2 to 4 and rows 1 to 2.
    // It may reach past the 24 x 16 surface without harm to the result.
    const Rect part(2, 1, 30, 30);
    theme.drawThemeSprite(surface, 0, 0, 20, &part, 255);
    const auto e = testbank::extentOf(surface, 0x0000FF);
    EXPECT_EQ(e.rect, Rect(2, 1, 4, 2));
}

TEST_F(FrameTheme, TileCoversTheRectAndNothingElse) {
    const Rect r(1, 2, 12, 9); // 12 x 8 from 5 x 3 tiles: partial tiles at the right and bottom
    // The columns divide as 5 + 5 + 2 and the rows as 3 + 3 + 2, so the last tile in both
    // directions has to be cut.
    theme.tileSprite(surface, 20, r, 255);
    const auto c = testbank::coverage(surface, r, Background);
    EXPECT_EQ(c.unchangedInside, 0);
    EXPECT_EQ(c.changedOutside, 0);
}

TEST_F(FrameTheme, GroupBoxTitleSitsOnAPanelStripOverTheTopEdge) {
    theme.setPanelColour(0xFFFF66);
    theme.setTextColour(Ink, 0, 0);
    theme.setTextColour(FocusInk, 1, 0);
    theme.drawGroupBox(Rect(1, 7, 22, 15), 0, surface, 0, "A");
    // Strip at (1 + width of the bottom-right corner (2) + 2, 7 - 6), 4 + 4 wide, 14 high.
    EXPECT_EQ(surface.getPixel(5, 1), 0xFFFF66u);
    EXPECT_EQ(surface.getPixel(12, 14), 0xFFFF66u);
    EXPECT_EQ(surface.getPixel(13, 1), Background);
    EXPECT_EQ(testbank::extentOf(surface, Ink).rect, Rect(7, 1, 9, 5));
    EXPECT_EQ(surface.getPixel(16, 7), 0xFF0000u) << "the default top edge is a line in the corner colour";
    theme.drawGroupBox(Rect(1, 7, 22, 15), 1, surface, 0, "A");
    EXPECT_TRUE(testbank::extentOf(surface, FocusInk).found) << "emphasis draws the title Disabled";
}

TEST(UiThemeValues, StartUpWritesTheValuesInForce) {
    UiTheme theme(nullptr);
    theme.setFirstValues();
    EXPECT_EQ(theme.panelColour, 0xFFFFFFu);
    EXPECT_EQ(theme.checkBoxSprite, -1);
    EXPECT_EQ(theme.rampBase[2], 0x40FF40u);
    EXPECT_EQ(theme.textColourFor(0, 0), withBrightness(0x4040FF, 128));
    // The second call overwrites values of the first, so the order matters: panel colour, ramp
    // bases and the check box sprite read differently afterwards. A sprite index of -1 names no
    // picture.
    theme.setStartupValues();
    EXPECT_EQ(theme.panelColour, 0xFFFF66u);
    EXPECT_EQ(theme.rampBase[2], 0xF5E158u);
    EXPECT_EQ(theme.rampBase[3], 0xF5E158u);
    EXPECT_EQ(theme.textColourFor(1, 0), 0xCCCCCCu);
    EXPECT_EQ(theme.textColourFor(3, 0), withBrightness(0xF5E158, 32));
    EXPECT_EQ(theme.checkBoxSprite, 18);
    EXPECT_EQ(theme.radioSprite, 20);
    EXPECT_EQ(theme.groupBox.pieces, (std::array<int16_t, 8>{5, 0, 4, 1, 5, 3, 4, 2}));
    EXPECT_EQ(theme.frames[2].pieces, (std::array<int16_t, 8>{-1, 14, -1, 15, -1, 17, -1, 16}));
    EXPECT_EQ(theme.frameCentre[1], -1);
}

} // namespace
