/*
 * Checks the simple widgets in two ways: state, text and check changes without drawing, and the
 * exact pixels they leave on a small surface. The bank gives its pictures flat colours, so looking
 * for a colour's extent tells which picture was drawn and where. The fixture fills the surface
 * with the background colour, and coverage compares against that to find missed or stray pixels.
 * Rects include their right and bottom edges. Glyphs have 3 columns of ink in an advance of 4, so
 * two letters measure 8 but leave ink 7 wide.
 */
#include "WidgetFixture.h"
#include "files/AssetNumbers.h"
#include "render/Blitters.h"
#include "render/Drawing.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/CheckMark.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/PictureItem.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/StyledLabel.h"
#include "ui/widgets/WindowFrame.h"

namespace {

using namespace uitest;

TEST(Widget, StartsHiddenAndChangedAndPlaceMakesItNormal) {
    // The tests without the fixture pass no theme, which works here because they never draw.
    Label w(nullptr, 8);
    EXPECT_EQ(w.state(), WidgetState::Hidden);
    EXPECT_TRUE(w.isChanged());
    w.place(Rect(1, 2, 30, 16), "Ok");
    EXPECT_EQ(w.state(), WidgetState::Normal);
    EXPECT_EQ(w.text(), "Ok");
    // A new widget starts out changed, so the flag has to be cleared before the next check can
    // show anything.
    w.setChanged(false);
    w.setState(WidgetState::Normal);
    EXPECT_FALSE(w.isChanged()) << "the same state again changes nothing";
    w.setState(WidgetState::Focused);
    EXPECT_TRUE(w.isChanged());
    w.placeDisabled(Rect(1, 2, 30, 16));
    EXPECT_EQ(w.state(), WidgetState::Disabled);
    EXPECT_EQ(w.text(), "") << "placing without a text empties it";
}

TEST(Widget, SetTextRefusesTextsBeyondTheCapacity) {
    Label w(nullptr, 4);
    EXPECT_EQ(w.setText("Four"), 0);
    w.setChanged(false);
    // A refused text returns its length, 5 here, and leaves both the old text and the changed flag
    // alone.
    EXPECT_EQ(w.setText("Fives"), 5);
    EXPECT_EQ(w.text(), "Four");
    EXPECT_FALSE(w.isChanged());
    Label none(nullptr, 0);
    // With capacity 0 the result is 0 although nothing is kept, so a 0 does not prove that the
    // text was stored.
    EXPECT_EQ(none.setText("x"), 0);
    EXPECT_EQ(none.text(), "");
}

TEST(Widget, CheckBoxTogglesOnEveryPressAndRadioStaysChecked) {
    CheckBox box(nullptr, 0);
    RadioButton radio(nullptr, 0);
    box.place(Rect());
    radio.place(Rect());
    const WidgetState steps[] = {WidgetState::Pressed, WidgetState::Focused, WidgetState::Pressed,
                                 WidgetState::Pressed, WidgetState::Normal,  WidgetState::Pressed};
    // The box toggles on entering Pressed: on at step 0, off at step 2. Step 3 sets Pressed again
    // without leaving it and toggles nothing; after Normal, step 5 turns it on. The radio button
    // is checked from the first press and no later state clears it.
    const bool boxChecked[] = {true, true, false, false, false, true};
    for (size_t i = 0; i < std::size(steps); ++i) {
        box.setState(steps[i]);
        radio.setState(steps[i]);
        EXPECT_EQ(box.isChecked(), boxChecked[i]) << "step " << i;
        EXPECT_TRUE(radio.isChecked()) << "step " << i;
    }
}

using Widgets = WidgetFixture;

TEST_F(Widgets, HiddenButtonOnlyClearsItsRect) {
    auto button = createPushButton(&theme, 4);
    button->place(Rect(10, 10, 40, 30), "Ok");
    button->setState(WidgetState::Hidden);
    button->draw(surface);
    EXPECT_FALSE(button->isChanged());
    // Every pixel of the rect must change and none outside it; the extent of the panel colour then
    // shows that the rect holds the plain panel.
    const auto c = testbank::coverage(surface, Rect(10, 10, 40, 30), Background);
    EXPECT_EQ(c.unchangedInside, 0);
    EXPECT_EQ(c.changedOutside, 0);
    EXPECT_EQ(testbank::extentOf(surface, Panel).rect, Rect(10, 10, 40, 30));
}

TEST_F(Widgets, ButtonDrawsItsFrameAndTextInTheColumnOfItsState) {
    struct Case {
        WidgetState state;
        uint32_t corner;
        uint32_t text;
    } cases[] = {
        {WidgetState::Normal, CornerColour[0], TextColour[0]},
        // Disabled: the custom corner at alpha 110 over the panel colour, kind 3 blending.
        {WidgetState::Disabled, 0, TextColour[1]},
        {WidgetState::Focused, CornerColour[1], TextColour[2]},
        {WidgetState::Pressed, CornerColour[2], TextColour[3]},
    };
    for (const auto& c : cases) {
        // Without a fresh background, colours of the button drawn before could be found in place
        // of this one's.
        surface.fill(Background);
        auto button = createPushButton(&theme, 4);
        button->place(Rect(10, 10, 49, 29), "Ok");
        button->setState(c.state);
        button->draw(surface);
        if (c.state == WidgetState::Disabled) {
            const int v = (255 - 0) * 110;
            // Worked through with v = 28050: red and green go from 255 towards 0 by -7152750 >> 16
            // = -110, giving 145; blue goes from 102 towards 192 by 2524500 >> 16 = 38, giving
            // 140. The shift rounds down, so a falling channel drops by 110 and not 109.
            const auto blend = [&](int d, int s) { return uint32_t(uint8_t(d + (((s - d) * v) >> 16))); };
            const uint32_t expected = blend(0xFF, 0) << 16 | blend(0xFF, 0) << 8 | blend(0x66, 0xC0);
            EXPECT_EQ(surface.getPixel(10, 10), expected);
        } else {
            EXPECT_EQ(surface.getPixel(10, 10), c.corner) << int(c.state);
        }
        // "Ok" is 8 wide; inner rect (13, 13, 46, 26): x = 13 + (34 - 8) / 2, y = 13 + (14 - 14) / 2 + 1.
        const auto e = testbank::extentOf(surface, c.text);
        ASSERT_TRUE(e.found) << int(c.state);
        // Centring uses the measured width of 8, but the last gap has no ink, so the columns run
        // from 26 to 32.
        EXPECT_EQ(e.rect, Rect(26, 14, 32, 18)) << int(c.state);
    }
}

TEST_F(Widgets, CheckMarksAndTextsStandWhereTheLayoutExpects) {
    auto box = createCheckBox(&theme, 8);
    box->place(Rect(0, 0, 59, 19), "A");
    box->setChecked(true);
    // The box is checked and shows picture 19; the radio button below is not and shows 20. Their
    // colours carry the picture number, so a wrong choice of mark would not be found.
    box->draw(surface);
    // Custom 4 x 4 mark 19 at x = 2, y = (19 - 4) / 2 + 1 = 8; text at x = 0 + 4 + 6, y = (20 - 14) / 2.
    EXPECT_EQ(testbank::extentOf(surface, 0x0A0B00 + 19u).rect, Rect(2, 8, 5, 11));
    EXPECT_EQ(testbank::extentOf(surface, TextColour[0]).rect, Rect(10, 3, 12, 7));
    auto radio = createRadioButton(&theme, 8);
    radio->place(Rect(0, 30, 59, 49), "A");
    radio->draw(surface);
    // Same layout as the check box, 30 rows lower: 30 + 8 = 38.
    EXPECT_EQ(testbank::extentOf(surface, 0x0A0B00 + 20u).rect, Rect(2, 38, 5, 41));
    // Whole-number division gives 7 / 2 = 3, so the radio text starts at row 34.
    EXPECT_EQ(CheckMark::textY(CheckMark::Radio, Rect(0, 30, 59, 49)), 30 + (20 - 13) / 2 + 1);
}

TEST_F(Widgets, FocusedCheckBoxFillsAGradientBehindItsMark) {
    auto box = createCheckBox(&theme, 0);
    box->place(Rect(0, 0, 59, 19));
    box->setState(WidgetState::Focused);
    box->draw(surface);
    // Column 30 is clear of the mark at columns 2 to 5. Row 0 is an end of the gradient and row 9
    // is next to its middle, where the colour is away from the panel's.
    EXPECT_EQ(surface.getPixel(30, 0), Panel) << "the mirrored gradient starts at the panel colour";
    EXPECT_NE(surface.getPixel(30, 9), Panel);
}

TEST_F(Widgets, LabelsDrawInTheNormalColumnWhateverTheirState) {
    auto label = createLabel(&theme, 8);
    label->placeDisabled(Rect(5, 5, 50, 20), "AB");
    label->draw(surface);
    EXPECT_EQ(testbank::extentOf(surface, TextColour[0]).rect, Rect(5, 5, 11, 9));
    auto styled = createStyledLabel(&theme, 8);
    TextStyle right;
    right.align = TextAlign::TopRight;
    styled->placeStyled(Rect(0, 40, 59, 59), "AB", right);
    EXPECT_EQ(styled->state(), WidgetState::Disabled);
    styled->draw(surface);
    // The first label is still on the surface in the same colour, so the extent spans both: left
    // and top come from it, right and bottom from this one. Right-aligned, the text starts at 59 -
    // 8 = 51 and its ink ends at 57.
    EXPECT_EQ(testbank::extentOf(surface, TextColour[0]).rect, Rect(5, 5, 59 - 8 + 6, 44));
}

TEST_F(Widgets, PictureItemGrowsToItsPicturesAndShowsTheIconWhenFocused) {
    auto item = createPictureItem(&theme, 0);
    // The rect is a single pixel to begin with; the 20 x 6 pictures stretch it to (49, 25). The
    // first picture number is the one shown with the focus, the second the normal one.
    item->placeItem(Rect(30, 20, 30, 20), {}, sprite::NewGameEntry, sprite::NewGameEntry + 1, -1, Align::Left,
                    false);
    EXPECT_EQ(item->rect(), Rect(30, 20, 49, 25));
    EXPECT_EQ(item->group(), 1);
    item->draw(surface);
    EXPECT_EQ(surface.getPixel(30, 20), menuPictureColour(sprite::NewGameEntry + 1));
    item->setState(WidgetState::Focused);
    item->draw(surface);
    EXPECT_EQ(surface.getPixel(49, 25), menuPictureColour(sprite::NewGameEntry));
}

TEST_F(Widgets, PictureItemDrawsItsBackgroundPictureOnlyOnce) {
    auto item = createPictureItem(&theme, 0);
    item->placeItem(Rect(0, 0, 0, 0), {}, -1, -1, sprite::ContinueEntry + 1, Align::Left, false);
    item->draw(surface);
    EXPECT_EQ(surface.getPixel(5, 3), menuPictureColour(sprite::ContinueEntry + 1));
    // Wiping the surface makes a second painting visible: the pixel stays background, so another
    // draw does not bring the picture back.
    surface.fill(Background);
    item->draw(surface);
    EXPECT_EQ(surface.getPixel(5, 3), Background);
}

TEST_F(Widgets, SeparatorItemIsALineAcrossItsMiddle) {
    auto item = createPictureItem(&theme, 4);
    // The text "-" makes the item a separator. The rect covers x 10 to 49 from row 10, so the line
    // lies at 10 + 18 / 2 = 19 and starts 2 pixels in from the left.
    item->placeItem(Rect::fromSize(10, 10, 40, 18), "-", -1, -1, -1, Align::Left, false);
    EXPECT_TRUE(item->isSeparator());
    item->draw(surface);
    EXPECT_EQ(testbank::extentOf(surface, theme.rampBase[0]).rect, Rect(12, 19, 49, 19));
}

TEST_F(Widgets, SkinnedFrameGrowsByItsEdgesAndCentresItsTitlePicture) {
    const FrameStyle style = FrameStyle::standard();
    auto frame = createWindowFrame(&theme, 5);
    frame->placeFrame(Rect(20, 10, 79, 49), {}, &style, 752);
    EXPECT_EQ(frame->state(), WidgetState::Disabled);
    // The frame reaches 1 pixel further on the left and top and 2 on the right and bottom. getRect
    // returns this larger rect, the area the drawing has to fill.
    EXPECT_EQ(frame->getRect(), Rect(19, 9, 81, 51));
    frame->draw(surface);
    const auto c = testbank::coverage(surface, frame->getRect(), Background);
    EXPECT_EQ(c.unchangedInside, 0);
    EXPECT_EQ(c.changedOutside, 0);
    EXPECT_EQ(surface.getPixel(50, 30), 0xFFFF66u);
    // The title picture is 20 wide in a placed width of 60, so 20 pixels stay free on either side:
    // x = 20 + 20 = 40.
    EXPECT_EQ(testbank::extentOf(surface, menuPictureColour(752)).rect, Rect(40, 15, 59, 20));
    EXPECT_EQ(surface.getPixel(19, 9), 0x00F000u + sprite::DialogTopLeft) << "top-left corner";
    EXPECT_EQ(surface.getPixel(81, 51), 0x00F000u + sprite::DialogBottomRight) << "bottom-right corner";
    EXPECT_EQ(surface.getPixel(50, 9), 0x00F000u + sprite::DialogTopEdge) << "top edge";
}

TEST_F(Widgets, InvisibleFrameDrawsNothingAndAFrameWithoutStyleIsATitleBar) {
    FrameStyle invisible;
    invisible.kind = FrameStyle::Invisible;
    auto frame = createWindowFrame(&theme, 5);
    frame->placeFrame(Rect(20, 10, 79, 49), "AB", &invisible, -1);
    frame->draw(surface);
    // Drawing still clears the changed flag, though no pixel of the 120 x 80 surface changes.
    EXPECT_FALSE(frame->isChanged());
    EXPECT_EQ(testbank::coverage(surface, Rect(0, 0, 119, 79), Background).changedInside, 0);
    auto bar = createWindowFrame(&theme, 5);
    // Without a style there are no edge pictures, so the rect stays as placed.
    bar->placeFrame(Rect(20, 10, 79, 49), "AB", nullptr, -1);
    bar->draw(surface);
    EXPECT_EQ(bar->getRect(), Rect(20, 10, 79, 49));
    EXPECT_EQ(surface.getPixel(20, 10), withBrightness(theme.rampBase[0], 96));
    // The title's ink starts 4 pixels right of and 3 below the bar's corner.
    EXPECT_EQ(testbank::extentOf(surface, TextColour[0]).rect, Rect(24, 13, 30, 17));
}

} // namespace
