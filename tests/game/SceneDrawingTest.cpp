/*
 * Checks that display objects land on the right pixels and are redrawn only when something visible
 * has changed. Several tests share one rhythm through SceneFixture: a first drawChanged call
 * settles the starting state, one thing is altered, and the next call must report just that change
 * in its rectangle. The full drawing, drawScene, is then held against what those incremental
 * drawings build up on the game screen. Text, button and tile tests work without a surface and
 * check picture numbers, positions and visibility.
 */
#include "game/SceneDrawing.h"

#include "ScreenFixture.h"
#include "TestBank.h"
#include "files/AssetNumbers.h"
#include "game/DisplayObject.h"
#include "game/GameRules.h"
#include "game/ImageButton.h"
#include "game/SpriteText.h"
#include "game/TiledPicture.h"
#include "render/RectList.h"
#include "render/Surface.h"
#include "tests/support/PictureComparison.h"

#include <cstring>
#include <gtest/gtest.h>

namespace {

// Picture 0: 10 x 6 red, 1: 40 x 30 blue (a backdrop), 2: 3 x 3 green, 3: 4 x 4 palette-free alpha.
std::unique_ptr<SpriteBank> smallBank() {
    return testbank::makeBank({{0, {10, 6, 0, 0xFF0000}},
                               {1, {40, 30, 0, 0x0000FF}},
                               {2, {3, 3, 0, 0x00FF00}},
                               {3, {4, 4, 2, 0xFFFFFF, 0}}});
}

// Each call to scene() builds a new Scene over the same surface, objects and rectangle list, so
// whatever one drawing remembers for the next has to live in those and not in the Scene. The
// object list holds pointers to objects that the tests keep as locals.
struct SceneFixture {
    SceneFixture() : bank(smallBank()), surface(64, 48), objects(16), dirty(64) {}
    Scene scene() { return Scene{surface, *bank, objects, dirty, false, 0}; }
    bool draw(Rect& u) {
        Scene s = scene();
        return drawChanged(s, u);
    }
    std::unique_ptr<SpriteBank> bank;
    Surface surface;
    PtrList<DisplayObject> objects;
    RectList dirty;
};

} // namespace

// Right and bottom edges are inclusive, so the 10 x 6 picture at (20, 10) ends at 29 and 15.
// Centring subtracts half the size, giving 20 - 5 = 15 and 10 - 3 = 7. With a right or bottom
// anchor the position is the last covered pixel: 20 - 10 + 1 = 11 up to 20.
TEST(DisplayObject, AnchorsPlaceThePicture) {
    auto bank = smallBank();
    struct Case {
        uint8_t anchor;
        Rect expected;
    } cases[] = {
        {AnchorTopLeft, Rect(20, 10, 29, 15)},    {AnchorCentre, Rect(15, 7, 24, 12)},
        {AnchorTopRight, Rect(11, 10, 20, 15)},   {AnchorBottomLeft, Rect(20, 5, 29, 10)},
        {AnchorBottomRight, Rect(11, 5, 20, 10)},
    };
    for (const Case& c : cases) {
        DisplayObject o;
        o.anchor = c.anchor;
        o.setPosition(20, 10);
        EXPECT_EQ(o.coveredRect(*bank), c.expected) << "anchor " << int(c.anchor);
    }
    // A picture number the bank does not hold gives an empty rectangle, not a failure.
    DisplayObject missing;
    missing.setPicture(99);
    EXPECT_EQ(missing.coveredRect(*bank).width(), 0);
}

TEST(SceneDrawing, RedrawsOnlyWhatChanged) {
    SceneFixture f;
    DisplayObject mover;
    mover.visible = true;
    mover.setPosition(5, 5);
    f.objects.add(&mover);
    Rect u;
    ASSERT_TRUE(f.draw(u));
    EXPECT_EQ(u, Rect(5, 5, 14, 10));
    EXPECT_FALSE(f.draw(u)) << "nothing changed";

    // Positions keep their fraction but changes count in whole pixels: 5.75 still draws at 5. The
    // quarter added next completes the step to 6, and the reported area joins 5..14 with 6..15.
    mover.x += fraction(3, 4);
    EXPECT_FALSE(f.draw(u)) << "less than a pixel";

    mover.x += fraction(1, 4);
    ASSERT_TRUE(f.draw(u));
    EXPECT_EQ(u, Rect(5, 5, 15, 10)) << "old and new place";

    // Hiding counts as a change because the place last drawn must be repainted; only that old
    // place is reported.
    mover.visible = false;
    ASSERT_TRUE(f.draw(u));
    EXPECT_EQ(u, Rect(6, 5, 15, 10));
    mover.setPosition(30, 30);
    EXPECT_FALSE(f.draw(u)) << "a hidden object that moves adds nothing";
}

TEST(SceneDrawing, UnchangedObjectsArePaintedOnlyInsideTheChangedRectangles) {
    SceneFixture f;
    DisplayObject backdrop, mover;
    backdrop.visible = mover.visible = true;
    mover.setPicture(2);
    backdrop.setPicture(1);
    mover.setPosition(10, 10);
    f.objects.add(&backdrop);
    f.objects.add(&mover);
    Rect u;
    ASSERT_TRUE(f.draw(u));
    // Paint the surface over so that any later write shows.
    f.surface.fill(0x123456);
    // The reported rectangle spans both places, 10..22, yet the columns 13..19 between them must
    // keep the marker colour. The changed areas therefore have to stay separate while painting.
    // The backdrop comes first in the list, so it restores the old place and lies under the mover
    // at the new one.
    mover.setPosition(20, 10);
    ASSERT_TRUE(f.draw(u));
    EXPECT_EQ(u, Rect(10, 10, 22, 12));
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            const bool oldPlace = x >= 10 && x <= 12 && y >= 10 && y <= 12;
            const bool newPlace = x >= 20 && x <= 22 && y >= 10 && y <= 12;
            const uint32_t expected = newPlace ? 0x00FF00 : oldPlace ? 0x0000FF : 0x123456;
            ASSERT_EQ(f.surface.getPixel(x, y), expected) << "at " << x << "," << y;
        }
}

TEST(SceneDrawing, AReplacedColourTableRedrawsAPaletteObject) {
    SceneFixture f;
    uint32_t tableA[256] = {}, tableB[256] = {};
    DisplayObject o;
    o.visible = true;
    o.drawKind = 12;
    o.colourTable = tableA;
    f.objects.add(&o);
    Rect u;
    ASSERT_TRUE(f.draw(u));
    EXPECT_FALSE(f.draw(u));
    // Both tables hold the same zeros, so it is the changed pointer that triggers the redraw, not
    // the contents.
    o.colourTable = tableB;
    EXPECT_TRUE(f.draw(u));
    // Other draw kinds do not look at the table.
    o.drawKind = 0;
    // Switching the draw kind does not by itself count as a change either.
    EXPECT_FALSE(f.draw(u));
    o.colourTable = tableA;
    EXPECT_FALSE(f.draw(u));
}

TEST(SceneDrawing, FullDrawingPaintsEveryVisibleObjectAndForgetsNothing) {
    SceneFixture f;
    DisplayObject a, hidden;
    a.visible = true;
    a.setPosition(2, 2);
    hidden.setPicture(1);
    f.objects.add(&a);
    f.objects.add(&hidden);
    Scene s = f.scene();
    s.backgroundFill = true;
    s.backgroundColour = 0xFFFFFF;
    drawScene(s);
    EXPECT_EQ(f.surface.getPixel(2, 2), 0xFF0000u);
    EXPECT_EQ(f.surface.getPixel(30, 30), 0xFFFFFFu);
    EXPECT_FALSE(f.surface.isLocked());
    Rect u;
    // The object still counts as never drawn, so the next incremental drawing reports it although
    // its pixels are already there.
    EXPECT_TRUE(f.draw(u)) << "the full drawing does not count as the last drawing";
}

// A display object the game set up so that it cannot be drawn stops a debug build; a release build
// draws nothing for it.
TEST(DisplayObject, AnObjectThatCannotBeDrawnStopsADebugBuild) {
    SceneFixture f;
    // The objects are drawn directly here, without a scene drawing around them, so the test holds
    // the lock itself.
    SurfaceLock lock(f.surface);
    struct Case {
        const char* what;
        uint8_t drawKind;
        bool subPixel;
        int picture;
    } cases[] = {
        {"a draw kind without a blitter", 7, false, 0},
        {"a palette draw without a colour table", 12, false, 3},
        {"a sub-pixel draw kind without a blitter", 0, true, 0},
        {"a negative picture number", DrawKindOwnType, false, -1},
    };
    for (const Case& c : cases) {
        DisplayObject o;
        o.visible = true;
        o.drawKind = c.drawKind;
        o.subPixel = c.subPixel;
        o.setPicture(c.picture);
        // In a debug build the draw runs in a child process and the case's text must match what it
        // prints on dying, so these strings are tied to the messages in the drawing code. In a
        // release build the draw runs in this process, and the pixel check below shows that
        // nothing was painted.
        EXPECT_DEBUG_DEATH(o.draw(f.surface, *f.bank), c.what);
        EXPECT_EQ(f.surface.getPixel(1, 1), 0u) << c.what;
    }
}

// What stands behind the dialogs is the game screen's full drawing: it must show exactly what the
// frames' changed-only drawings built up, or a dialog opening or closing would change the picture.
TEST(SceneDrawing, TheGameScreensFullDrawingShowsWhatItsFramesDrew) {
    ScreenFixture f(GameType::Crossfire, 0);
    Surface& back = f.services.back;
    // The frame is copied before the back surface is blanked, so any pixel the full drawing fails
    // to paint shows up as a difference. Afterwards the surface holds the full drawing, and later
    // ticks build on that.
    auto fullDrawingMatches = [&](const char* when) {
        Surface framed(back.width(), back.height());
        std::memcpy(framed.bits(), back.bits(), back.byteCount());
        back.fill(0);
        f.screen.drawScene();
        EXPECT_FALSE(back.isLocked());
        EXPECT_TRUE(samePicture(pictureOf(framed), pictureOf(back), when)) << when;
    };
    f.tick();
    fullDrawingMatches("the title");
    f.startPlaying();
    // The key is never released in this test, so it stays down through all 75 ticks.
    f.screen.onKeyDown(vk::Left);
    for (int round = 0; round < 3; ++round) {
        if (f.screen.world().shellsLoaded() > 0) f.screen.fire();
        for (int i = 0; i < 25; ++i) {
            f.tick();
            if (i == 3) fullDrawingMatches("the shot's flash");
        }
        fullDrawingMatches("turning");
    }
}

TEST(SpriteText, HudDigitsStandOnePixelCloserThanTheirWidth) {
    auto bank = testbank::makeBank(
        {{sprite::HudDigits, {15, 30}}, {sprite::HudDigits + 1, {9, 30}}, {sprite::HudDigits + 2, {15, 30}}});
    SpriteFont font;
    font.firstGlyph = sprite::HudFont;
    font.letterGap = -1;
    font.bank = bank.get();
    SpriteText text;
    text.create(0, 5);
    text.setPosition(157, 406);
    text.setNumber(10, font);
    EXPECT_EQ(text.glyph(0).pictureNumber(), sprite::HudDigits + 1);
    EXPECT_EQ(text.glyph(1).pictureNumber(), sprite::HudDigits);
    EXPECT_EQ(text.glyph(0).x.toInt(), 157);
    // The second digit starts at 157 + 9 - 1 = 165: the width of the narrow 1, less the one-pixel
    // overlap from letterGap.
    EXPECT_EQ(text.glyph(1).x.toInt(), 157 + 9 - 1);
    EXPECT_TRUE(text.glyph(1).visible);
    EXPECT_FALSE(text.glyph(2).visible);

    // Slots follow character positions, so the 2 lands in slot 2 and not in slot 1. The 0 advances
    // 15 - 1 = 14 pixels and the space 4, which puts the 2 at 175.
    text.setText("0 2", font);
    EXPECT_FALSE(text.glyph(1).visible) << "a space hides its slot";
    EXPECT_EQ(text.glyph(2).x.toInt(), 157 + 14 + 4);
    text.setState(1);
    EXPECT_FALSE(text.glyph(0).visible);
    // Showing the text again must not bring back the slot of the space.
    text.setState(0);
    EXPECT_TRUE(text.glyph(0).visible);
    EXPECT_FALSE(text.glyph(1).visible);
    // Moving the text lays it out again with the same spacing, 14 + 4 = 18, without being given
    // the font again.
    text.setPosition(0, 0);
    EXPECT_EQ(text.glyph(2).x.toInt(), 18);
    EXPECT_EQ(text.glyph(2).y.toInt(), 0);
}

// Letters take 0 to 25 in either case and digits 26 to 35. Some signs share a digit's glyph: '!'
// gives 30, the same as '4'. The '#' falls back to 0, which is also the glyph of 'A'.
TEST(SpriteFont, MapsCharactersToGlyphs) {
    struct Case {
        char c;
        int glyph;
    } cases[] = {{'A', 0},   {'z', 25}, {'0', 26}, {'9', 35}, {'-', 36}, {':', 40},
                 {'\\', 46}, {'!', 30}, {'$', 31}, {'#', 0},  {'@', 41}, {'"', 42}};
    for (const Case& c : cases)
        EXPECT_EQ(SpriteFont::glyphOf(static_cast<unsigned char>(c.c)), c.glyph) << c.c;
    EXPECT_EQ(SpriteFont::glyphOf('a', false), 0) << "outside the table without folding";
}

TEST(ImageButton, ShowsItsLookAndHitTestsItsCurrentPicture) {
    auto bank = testbank::makeBank({{5, {20, 10}}, {6, {20, 10}}});
    ImageButton b;
    b.create(5, 100, 50);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.pictureNumber(), 5);
    EXPECT_TRUE(b.contains(100, 50, *bank));
    // A 20 x 10 picture at (100, 50) covers 100..119 and 50..59, so x = 120 is the first column
    // outside.
    EXPECT_TRUE(b.contains(119, 59, *bank));
    EXPECT_FALSE(b.contains(120, 59, *bank));
    b.setKind(ImageButton::Pressed);
    EXPECT_EQ(b.pictureNumber(), 6);
    // A hidden button rejects even a point inside its former area.
    b.setKind(ImageButton::Hidden);
    EXPECT_FALSE(b.contains(105, 55, *bank));
}

TEST(TiledPicture, CutsThePictureIntoTiles) {
    TiledPicture title;
    title.create(sprite::Title, 4, 4, 640, 480);
    // Tiles are numbered row by row and each measures 640 / 4 by 480 / 4, or 160 x 120. Tile 5 is
    // therefore the second in the second row, at (160, 120), and tile 15 starts at 3 * 160 = 480.
    ASSERT_EQ(title.tileCount(), 16);
    EXPECT_EQ(title.tile(5).pictureNumber(), sprite::Title + 5);
    EXPECT_EQ(title.tile(5).x.toInt(), 160);
    EXPECT_EQ(title.tile(5).y.toInt(), 120);
    EXPECT_EQ(title.tile(15).x.toInt(), 480);
    title.setShown(true);
    EXPECT_TRUE(title.tile(15).visible);
}
