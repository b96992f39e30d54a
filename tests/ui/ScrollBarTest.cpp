/*
 * Tests a scroll bar by placing it on a small surface, feeding it mouse, key and tick calls and
 * reading back its value, its rectangles and the drawn pixels. Holding an arrow or a key sets a
 * movement going, tick() carries it on frame by frame, and the release ends it. The value is held
 * within the range throughout.
 */
#include "ui/widgets/ScrollBar.h"

#include "WidgetFixture.h"
#include "platform/VirtualKeys.h"

namespace {

using uitest::Background;
using uitest::TextColour;

// A vertical bar with arrows, 22 x 80 at x 90: arrows 22, travel 80 - 44 - 22 = 14, so over the
// range 0..14 the thumb's top is 22 + value.
struct Bar : uitest::WidgetFixture {
    std::unique_ptr<ScrollBar> bar = createScrollBar(&theme, 0);
    // The right and bottom edges belong to the rectangle: 111 - 90 + 1 = 22 wide and 79 - 0 + 1 =
    // 80 high.
    const Rect area{90, 0, 111, 79};

    Bar() { bar->placeBar(area, ScrollBar::Vertical | ScrollBar::WithArrows, 0, 14, 0, 1); }
    [[nodiscard]] int countColour(const Rect& r, uint32_t c) const {
        int n = 0;
        for (int y = r.top; y <= r.bottom; ++y)
            for (int x = r.left; x <= r.right; ++x) n += surface.getPixel(x, y) == c;
        return n;
    }
};

TEST_F(Bar, GeometryFollowsTheValueAndValuesStayInRange) {
    EXPECT_EQ(bar->arrowSize(), 22);
    EXPECT_EQ(bar->travel(), 14);
    EXPECT_EQ(bar->decreaseButton(), Rect(90, 0, 111, 20));
    EXPECT_EQ(bar->increaseButton(), Rect(90, 59, 111, 79));
    // The track overlaps each button by two rows: 19 and 20 at the top, 59 and 60 at the bottom.
    EXPECT_EQ(bar->trackRect(), Rect(90, 19, 111, 60));
    struct Case {
        int set, value, thumbTop;
    } cases[] = {{0, 0, 22}, {7, 7, 29}, {14, 14, 36}, {99, 14, 36}, {-3, 0, 22}};
    for (const Case& c : cases) {
        bar->setValue(c.set);
        EXPECT_EQ(bar->value(), c.value) << c.set;
        EXPECT_EQ(bar->thumbRect(), Rect::fromSize(91, c.thumbTop, 20, 22)) << c.set;
    }
    bar->setValue(14);
    bar->setRange(0, 5);
    EXPECT_EQ(bar->value(), 5) << "a new range limits the value";
    bar->setStep(-2);
    EXPECT_EQ(bar->step(), 1) << "a negative step is ignored";

    // Without arrows the track is the whole bar; horizontally the thumb runs along x.
    bar->placeBar(Rect(0, 0, 99, 9), 0, 0, 80, 40, 1);
    EXPECT_EQ(bar->trackRect(), Rect(0, 0, 99, 9));
    // The thumb is 10 long, as the bar is 10 high, which leaves 100 - 10 = 90 to travel: 40 x 90 /
    // 80 = 45.
    EXPECT_EQ(bar->thumbRect(), Rect::fromSize(45, 1, 10, 8));
}

TEST_F(Bar, AnArrowStepsAtOnceAndEveryFrameWhileHeld) {
    bar->setValue(7);
    ASSERT_TRUE(bar->onMouseDown(100, 3));
    EXPECT_EQ(bar->value(), 6);
    bar->tick();
    bar->tick();
    EXPECT_EQ(bar->value(), 4);
    EXPECT_TRUE(bar->onMouseUp(100, 3));
    bar->tick();
    EXPECT_EQ(bar->value(), 4) << "released";

    ASSERT_TRUE(bar->onMouseDown(100, 75));
    EXPECT_EQ(bar->value(), 5);
    // Twenty steps from 5 would reach 25.
    for (int i = 0; i < 20; ++i) bar->tick();
    EXPECT_EQ(bar->value(), 14) << "stops at the maximum";
    bar->onMouseUp(100, 75);
}

TEST_F(Bar, UpAndDownKeysRepeatUntilReleased) {
    bar->setValue(5);
    EXPECT_FALSE(bar->onKeyDown(vk::Left));
    ASSERT_TRUE(bar->onKeyDown(vk::Down));
    EXPECT_EQ(bar->value(), 5) << "the key moves on the next frame";
    bar->tick();
    bar->tick();
    EXPECT_EQ(bar->value(), 7);
    // The release returns false although it does end the repeat, as the next tick shows.
    EXPECT_FALSE(bar->onKeyUp(vk::Down));
    bar->tick();
    EXPECT_EQ(bar->value(), 7);
    ASSERT_TRUE(bar->onKeyDown(vk::Up));
    bar->tick();
    EXPECT_EQ(bar->value(), 6);
}

TEST_F(Bar, TheTrackAndTheThumbFollowThePointer) {
    // A click into the track below the thumb jumps to the pointer: 14 x (45 - 19) / 14 = 26 -> 14.
    ASSERT_TRUE(bar->onMouseDown(100, 45));
    EXPECT_EQ(bar->value(), 14);
    EXPECT_TRUE(bar->onDrag(100, 24));
    // 14 x (24 - 19) / 14 = 5: a drag counts from the top of the track at 19.
    EXPECT_EQ(bar->value(), 5);
    bar->onMouseUp(100, 24);
    // The thumb itself is grabbed without a jump.
    bar->setValue(5);
    // At value 5 the thumb covers rows 27 to 48, so 30 is on it.
    ASSERT_TRUE(bar->onMouseDown(100, 30));
    EXPECT_EQ(bar->value(), 5);
    EXPECT_TRUE(bar->grabbed());
    // Once the thumb is dragged, the pointer's place on the track decides, not the distance moved:
    // 29 - 19 = 10, so moving up one row raises the value from 5 to 10.
    bar->onDrag(100, 29);
    EXPECT_EQ(bar->value(), 10);
    // Outside everything the press is not handled.
    EXPECT_FALSE(bar->onMouseDown(10, 10));

    // With minimum = maximum the thumb stays at the start and dragging yields the minimum.
    bar->setRange(3, 3);
    EXPECT_EQ(bar->thumbRect().top, 22);
    bar->onMouseDown(100, 45);
    bar->onDrag(100, 50);
    EXPECT_EQ(bar->value(), 3);
}

TEST_F(Bar, DisabledIgnoresInputAndDrawsItsButtonsDisabled) {
    bar->setValue(5);
    bar->setState(WidgetState::Disabled);
    // Each handler returns false, so the caller can tell that the input was not taken.
    EXPECT_FALSE(bar->onKeyDown(vk::Down));
    EXPECT_FALSE(bar->onMouseDown(100, 3));
    EXPECT_FALSE(bar->onDrag(100, 40));
    EXPECT_FALSE(bar->onMouseUp(100, 3));
    bar->tick();
    EXPECT_EQ(bar->value(), 5);

    bar->draw(surface);
    const Rect inner = theme.frameInnerRect(bar->decreaseButton(), 1);
    EXPECT_GT(countColour(inner, TextColour[1]), 0) << "the arrow in the disabled text colour";
    EXPECT_EQ(countColour(inner, TextColour[0]), 0);
    EXPECT_EQ(countColour(Rect(0, 0, 89, 79), theme.panelColour), 0) << "nothing outside the bar";
}

TEST_F(Bar, DrawsArrowsTrackAndThumbAndHiddenOnlyClears) {
    bar->setValue(0);
    bar->draw(surface);
    EXPECT_FALSE(bar->isChanged());
    EXPECT_GT(countColour(theme.frameInnerRect(bar->decreaseButton(), 0), TextColour[0]), 0);
    EXPECT_GT(countColour(theme.frameInnerRect(bar->increaseButton(), 0), TextColour[0]), 0);
    // At value 0 the thumb covers rows 22 to 43, but it is inset by one column on each side, so
    // the edges at x 90 and 111 stay visible at row 40.
    EXPECT_EQ(surface.getPixel(90, 40), TextColour[0]) << "the track's left edge";
    EXPECT_EQ(surface.getPixel(111, 40), TextColour[0]) << "and its right edge";
    EXPECT_EQ(countColour(area, Background), 0);

    bar->setState(WidgetState::Hidden);
    bar->draw(surface);
    EXPECT_EQ(countColour(area, theme.panelColour), area.width() * area.height());
}

} // namespace
