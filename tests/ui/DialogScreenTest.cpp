/*
 * Drives dialogs through a test host and checks opening, closing, focus, pressing, redrawing,
 * radio groups, the clipboard and grid layout. A dialog goes from Opening to Active, and from
 * Closing to Closed, only inside tick, so the tests call it once per step and inspect the state,
 * the surface and the rects presented. Key and mouse calls act at once, but only on an active
 * dialog, while a changed widget waits for the next tick to be painted. In the dialogs built here
 * widget 0 is the panel, so the buttons count from 1.
 */
#include "ui/screens/DialogScreen.h"

#include "TestHost.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/KeyCommand.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/WindowFrame.h"

#include <functional>

namespace {

using namespace uitest;

// A dialog of a panel and a row of buttons, 40 x 30 each, with 10 pixels between them.
class RowDialog : public DialogScreen {
public:
    RowDialog(Rect rect, int buttons, std::function<std::unique_ptr<Widget>(UiTheme*)> make = {})
        : m_rect(rect), m_buttons(buttons), m_make(std::move(make)) {}

    // Runs as part of init, so the caller gets back a dialog whose widgets are placed. The panel
    // has to be added first: the tests rely on it having index 0 and on the buttons following in
    // order.
    bool build() override {
        DialogScreen::build();
        m_dialogRect = m_rect;
        auto panel = createWindowFrame(m_theme, 5);
        panel->placeFrame(m_dialogRect, {}, m_style, -1);
        add(std::move(panel));
        for (int i = 0; i < m_buttons; ++i) {
            std::unique_ptr<Widget> w = m_make ? m_make(m_theme) : createPushButton(m_theme, 4);
            // Buttons start every 40 + 10 = 50 pixels. In a dialog whose left edge is 100, widget
            // 1 begins at 110, widget 2 at 160 and widget 3 at 210.
            w->place(Rect::fromSize(m_rect.left + 10 + 50 * i, m_rect.top + 10, 40, 30), "B");
            add(std::move(w));
        }
        setState(ScreenOpening);
        return true;
    }

    Rect buttonRect(int i) const { return widget(i)->rect(); }
    // Sends both halves of a key stroke. The release matters twice: it is what chooses a pressed
    // widget, and until it comes further key-downs do not move the focus.
    void press(int key) {
        onKeyDown(key);
        onKeyUp(key);
    }

private:
    Rect m_rect;
    int m_buttons;
    std::function<std::unique_ptr<Widget>(UiTheme*)> m_make;
};

struct Dialogs : ::testing::Test {
    TestHost host;

    std::unique_ptr<RowDialog> open(int buttons, const FrameStyle* style,
                                    Rect rect = Rect(100, 100, 299, 199),
                                    std::function<std::unique_ptr<Widget>(UiTheme*)> make = {}) {
        auto d = std::make_unique<RowDialog>(rect, buttons, std::move(make));
        d->init(host, 10, Command::About, &host.theme, style);
        // The stack takes a plain pointer, and the returned unique_ptr remains the owner. A test
        // must hold on to it for as long as the host may walk the stack.
        host.stack.push_back(d.get());
        return d;
    }
    std::unique_ptr<RowDialog> active(int buttons) {
        auto d = open(buttons, &host.style);
        // With a style one tick is enough to become active. The rects presented by that first full
        // drawing are then dropped, so a test counts only what it causes itself.
        d->tick();
        host.presented.clear();
        return d;
    }
};

TEST_F(Dialogs, SkinnedDialogIsDrawnAndActiveOnItsFirstTickAndClosedOnTheTickAfterClosing) {
    auto d = open(2, &host.style);
    EXPECT_EQ(d->state(), ScreenOpening);
    // A dialog counts as cancelled from the start, before anything has been chosen.
    EXPECT_TRUE(d->cancelled());
    d->tick();
    EXPECT_EQ(d->state(), ScreenActive);
    EXPECT_EQ(d->focus(), 1) << "the open sequence focuses the first widget after the panel";
    EXPECT_EQ(host.surface.getPixel(150, 150), 0xFFFF66u) << "the panel is drawn";
    EXPECT_EQ(d->widget(1)->state(), WidgetState::Focused);
    d->setState(ScreenClosing);
    d->tick();
    EXPECT_EQ(d->state(), ScreenClosed);
}

TEST_F(Dialogs, WithoutAStyleNineGreyOutlinesGrowBeforeTheDialogShows) {
    auto d = open(1, nullptr); // 200 x 100: steps of 10 and 5
    for (int i = 0; i < 9; ++i) {
        // The steps are a twentieth of the size: 200 / 20 = 10 and 100 / 20 = 5. The first outline
        // is (190, 145) to (209, 154), the ninth (110, 105) to (289, 194), and the tenth tick
        // shows the dialog itself.
        const Rect expected(100 + 10 * (9 - i), 100 + 5 * (9 - i), 299 - 10 * (9 - i), 199 - 5 * (9 - i));
        host.surface.fill(Background);
        d->tick();
        ASSERT_EQ(d->state(), ScreenOpening) << "tick " << i;
        EXPECT_EQ(host.surface.getPixel(expected.left, expected.top), 0x606060u) << "tick " << i;
        EXPECT_EQ(host.surface.getPixel(expected.right, expected.bottom), 0x606060u) << "tick " << i;
        // The pixel just inside the corner keeps the background, which proves that an outline was
        // drawn and not a filled box.
        EXPECT_EQ(host.surface.getPixel(expected.left + 1, expected.top + 1), Background) << "tick " << i;
        EXPECT_EQ(host.presented.back(), Rect(0, 0, 639, 479));
    }
    d->tick();
    EXPECT_EQ(d->state(), ScreenActive);
    EXPECT_EQ(d->focus(), 1);
}

TEST_F(Dialogs, NarrowDialogOutlinesCoincide) {
    // 19 / 20 is 0 in integer division, so left and right stay at the dialog's own edges
    // throughout the sequence.
    auto d = open(0, nullptr, Rect(10, 10, 28, 60)); // 19 wide: horizontal step 0
    for (int i = 0; i < 9; ++i) {
        d->tick();
        EXPECT_EQ(d->animRect().left, 10) << "tick " << i;
        EXPECT_EQ(d->animRect().right, 28) << "tick " << i;
    }
}

TEST_F(Dialogs, CloseSequenceShrinksFromTheEdgeAndEndsOnTheTenthTick) {
    auto d = open(1, nullptr);
    // Nine outlines and the tick that activates the dialog.
    for (int i = 0; i < 10; ++i) d->tick();
    ASSERT_EQ(d->state(), ScreenActive);
    d->setState(ScreenClosing);
    for (int i = 0; i < 9; ++i) {
        host.surface.fill(Background);
        d->tick();
        // Closing runs the other way: the first outline has the dialog's full size and the ninth
        // starts at (180, 140). Only the dialog's own rect is presented here, whereas opening
        // presents the full 640 x 480.
        EXPECT_EQ(host.surface.getPixel(100 + 10 * i, 100 + 5 * i), 0x606060u) << "tick " << i;
        EXPECT_EQ(host.presented.back(), Rect(100, 100, 299, 199));
    }
    EXPECT_EQ(d->state(), ScreenClosing);
    d->tick();
    EXPECT_EQ(d->state(), ScreenClosed);
}

TEST_F(Dialogs, ArrowsWrapAndNeverFocusThePanel) {
    auto d = active(3);
    // Down and Right go forward, Up and Left back, starting from widget 1. Forward from 3 gives 1
    // and back from 1 gives 3, so the panel at 0 is passed over in both directions.
    struct Step {
        int key;
        int focus;
    } steps[] = {{vk::Down, 2}, {vk::Right, 3}, {vk::Down, 1}, {vk::Up, 3},
                 {vk::Left, 2}, {vk::Up, 1},    {vk::Left, 3}};
    for (const auto& s : steps) {
        d->press(s.key);
        EXPECT_EQ(d->focus(), s.focus) << "key " << s.key;
        EXPECT_EQ(d->widget(s.focus)->state(), WidgetState::Focused);
    }
    // Adds up the comparisons as 0 or 1. A total of 1 shows that the widget losing the focus was
    // reset when the next one gained it.
    int focused = 0;
    for (int i = 0; i < d->widgetCount(); ++i) focused += d->widget(i)->state() == WidgetState::Focused;
    EXPECT_EQ(focused, 1);
}

TEST_F(Dialogs, DisabledWidgetsAreSkipped) {
    auto d = active(3);
    d->widget(2)->setState(WidgetState::Disabled);
    d->press(vk::Right);
    EXPECT_EQ(d->focus(), 3);
    d->press(vk::Left);
    EXPECT_EQ(d->focus(), 1);
}

TEST_F(Dialogs, HoldingAnArrowMovesTheFocusOnce) {
    auto d = active(3);
    d->onKeyDown(vk::Down);
    d->onKeyDown(vk::Down);  // auto-repeat
    // The second key is ignored as well, not only the repeat of the first. After the release
    // below, the next key-down moves the focus again.
    d->onKeyDown(vk::Right); // a second key while one is down
    EXPECT_EQ(d->focus(), 2);
    d->onKeyUp(vk::Down);
    d->onKeyDown(vk::Down);
    EXPECT_EQ(d->focus(), 3);
}

TEST_F(Dialogs, FirePressesOnKeyDownAndChoosesOnRelease) {
    auto d = active(2);
    d->onKeyDown(vk::Return);
    EXPECT_EQ(d->widget(1)->state(), WidgetState::Pressed);
    EXPECT_EQ(d->chosen(), nullptr);
    d->onKeyUp(vk::Return);
    EXPECT_EQ(d->chosen(), d->widget(1));
    EXPECT_EQ(d->widget(1)->state(), WidgetState::Focused);
}

TEST_F(Dialogs, MousePressThenReleaseOverAnotherWidgetOnlyMovesTheFocus) {
    auto d = active(3);
    const Rect b2 = d->buttonRect(2), b3 = d->buttonRect(3);
    EXPECT_TRUE(d->onMouseDown(b2.left + 1, b2.top + 1));
    EXPECT_EQ(d->focus(), 2);
    EXPECT_EQ(d->widget(2)->state(), WidgetState::Pressed);
    // The release lands on a widget other than the pressed one, so nothing is chosen. The pressed
    // widget goes back to Normal and the one under the pointer takes the focus.
    d->onMouseUp(b3.left + 1, b3.top + 1);
    EXPECT_EQ(d->chosen(), nullptr);
    EXPECT_EQ(d->focus(), 3);
    for (int i = 0; i < d->widgetCount(); ++i) EXPECT_NE(d->widget(i)->state(), WidgetState::Pressed) << i;
    EXPECT_EQ(d->widget(2)->state(), WidgetState::Normal);
    // Press and release use opposite corners of the button, which shows that its right and bottom
    // pixels belong to it.
    d->onMouseDown(b3.left, b3.top);
    d->onMouseUp(b3.right, b3.bottom);
    EXPECT_EQ(d->chosen(), d->widget(3)) << "releasing over the pressed widget chooses it";
    EXPECT_FALSE(d->onMouseDown(0, 0)) << "a press outside every widget";
}

// A fast second press arrives as a double click in place of its button-down.
TEST_F(Dialogs, ADoubleClickPressesLikeAClickAndItsReleaseChooses) {
    auto d = active(3);
    const Rect b2 = d->buttonRect(2), b3 = d->buttonRect(3);
    d->onMouseDown(b2.left + 1, b2.top + 1);
    d->onMouseUp(b2.left + 1, b2.top + 1);
    EXPECT_EQ(d->chosen(), d->widget(2));
    // No button-down precedes this call, so the double click itself has to press the widget.
    // Otherwise the release that follows would find nothing pressed, and widget 2 would remain the
    // chosen one.
    EXPECT_TRUE(d->onDoubleClick(b3.left + 1, b3.top + 1));
    EXPECT_EQ(d->focus(), 3);
    EXPECT_EQ(d->widget(3)->state(), WidgetState::Pressed);
    d->onMouseUp(b3.left + 1, b3.top + 1);
    EXPECT_EQ(d->chosen(), d->widget(3));
    EXPECT_FALSE(d->onDoubleClick(0, 0)) << "outside every widget, as a press";
}

TEST_F(Dialogs, InputIsIgnoredUntilTheDialogIsActive) {
    // Without a style the first tick draws only an outline, so the dialog is still opening when
    // the input arrives. A focus of -1 means that no widget has it.
    auto d = open(2, nullptr);
    d->tick();
    d->onKeyDown(vk::Down);
    EXPECT_FALSE(d->onMouseDown(d->buttonRect(1).left, d->buttonRect(1).top));
    EXPECT_EQ(d->focus(), -1);
}

TEST_F(Dialogs, AFocusedWidgetThatBecomesDisabledPassesTheFocusOnNextTick) {
    auto d = active(3);
    // Disabling the widget does not move the focus by itself; the next tick notices it. Resetting
    // the old widget to Normal, as an ordinary focus change does, would enable it again.
    d->widget(1)->setState(WidgetState::Disabled);
    d->tick();
    EXPECT_EQ(d->focus(), 2);
    EXPECT_EQ(d->widget(1)->state(), WidgetState::Disabled) << "the old focus is not made Normal again";
}

TEST_F(Dialogs, WithoutAnyFocusableWidgetTheSearchEnds) {
    auto d = open(2, &host.style);
    // Both buttons are ruled out before the first tick, so the search made on opening and the one
    // made by the arrow key both have to stop after finding no candidate.
    d->widget(1)->setState(WidgetState::Disabled);
    d->widget(2)->setState(WidgetState::Hidden);
    d->tick();
    EXPECT_EQ(d->state(), ScreenActive);
    d->press(vk::Down);
    d->press(vk::Return);
    EXPECT_EQ(d->chosen(), nullptr);
}

TEST_F(Dialogs, ActiveTickRedrawsAndPresentsOnlyChangedWidgets) {
    auto d = active(3);
    d->widget(2)->setText("C");
    d->tick();
    ASSERT_EQ(host.presented.size(), 1u);
    EXPECT_EQ(host.presented[0], d->buttonRect(2));
    // The first tick has used up the change, so a second one finds nothing to paint or present.
    host.presented.clear();
    d->tick();
    EXPECT_TRUE(host.presented.empty());
}

TEST_F(Dialogs, FullDrawOfAnUpperDialogRedrawsOnlyTheChangedWidgetsBelow) {
    auto lower = active(2);
    auto upper = open(1, &host.style, Rect(300, 300, 400, 400));
    host.surface.fill(Background);
    lower->widget(2)->setText("C");
    // Drawn directly, without a tick, while the upper dialog is still opening. Button 1 below has
    // not changed, so its area keeps the fill; a full redraw of the lower dialog would have
    // covered it.
    upper->draw(true);
    EXPECT_EQ(host.surface.getPixel(lower->buttonRect(2).left, lower->buttonRect(2).top), CornerColour[0]);
    EXPECT_EQ(host.surface.getPixel(lower->buttonRect(1).left, lower->buttonRect(1).top), Background);
    EXPECT_EQ(host.surface.getPixel(350, 350), 0xFFFF66u);
}

TEST_F(Dialogs, OnlyTheLowestDialogDrawsTheScene) {
    host.sceneColour = 0x336699;
    // With no style the opening takes several ticks, so the scene can be counted behind an
    // outline. The pixel (190, 145) tested below is the corner of the first one: 100 + 90 and 100
    // + 45.
    auto lower = open(1, nullptr);
    lower->tick();
    EXPECT_EQ(host.scenesDrawn, 1) << "each step of the open sequence";
    EXPECT_EQ(host.surface.getPixel(0, 0), 0x336699u);
    EXPECT_EQ(host.surface.getPixel(190, 145), 0x606060u) << "the outline over the scene";
    for (int i = 0; i < 9; ++i) lower->tick();
    ASSERT_EQ(lower->state(), ScreenActive);
    host.scenesDrawn = 0;
    lower->draw(true);
    EXPECT_EQ(host.scenesDrawn, 1);
    EXPECT_EQ(host.surface.getPixel(150, 150), 0xFFFF66u) << "the panel over the scene";
    auto upper = open(1, &host.style, Rect(300, 300, 400, 400));
    upper->draw(true);
    EXPECT_EQ(host.scenesDrawn, 1) << "an upper dialog redraws the one below instead";
}

TEST_F(Dialogs, PressingARadioButtonMovesTheCheckWithinItsGroup) {
    auto d = open(3, &host.style, Rect(100, 100, 299, 199), [](UiTheme* t) {
        auto r = createRadioButton(t, 4);
        r->setGroup(2);
        return r;
    });
    d->tick();
    // The second argument is a position within the group, not a widget index. Position 2 is the
    // third radio button, which is widget 3 because the panel comes first.
    d->checkInGroup(2, 2);
    EXPECT_EQ(d->checkedInGroup(2), 2);
    EXPECT_TRUE(d->widget(3)->isChecked());
    d->press(vk::Space); // the first radio button has the focus
    EXPECT_EQ(d->checkedInGroup(2), 0);
    EXPECT_FALSE(d->widget(3)->isChecked());
    EXPECT_EQ(d->uncheckGroup(0), -1);
    // The button at position 0 was checked, yet the answer is 1, so the result must not be used as
    // a position in the group.
    EXPECT_EQ(d->uncheckGroup(2), 1);
    EXPECT_EQ(d->checkedInGroup(2), -1);
}

// A widget that copies, cuts and pastes its text, as a text field does.
class Editable : public PushButton {
public:
    using PushButton::PushButton;
    bool copy(std::span<char> dst) override {
        // One place is kept for the closing zero and longer text is cut. The buffer must hold at
        // least one character, since size() - 1 on an empty span would wrap to a huge number.
        const size_t n = std::min(dst.size() - 1, m_text.size());
        std::copy_n(m_text.begin(), n, dst.begin());
        dst[n] = 0;
        return true;
    }
    bool cut(std::span<char> dst) override {
        // The copy has to come first, because setText then empties the text it reads from.
        copy(dst);
        setText("");
        return true;
    }
    // setText returns 0 when it has accepted the text, and only then is the paste reported as
    // done.
    bool paste(std::string_view text) override { return setText(text) == 0; }
};

TEST_F(Dialogs, ClipboardCommandsGoThroughTheHostsBuffer) {
    auto d = open(2, &host.style, Rect(100, 100, 299, 199),
                  [](UiTheme* t) -> std::unique_ptr<Widget> { return std::make_unique<Editable>(t, 8); });
    d->tick();
    EXPECT_TRUE(d->onKeyDown(KEY_COPY));
    EXPECT_EQ(host.systemClipboard, "B");
    host.systemClipboard = "Pasted";
    EXPECT_TRUE(d->onKeyDown(KEY_PASTE));
    EXPECT_EQ(d->widget(1)->text(), "Pasted");
    EXPECT_TRUE(d->onKeyDown(KEY_CUT));
    EXPECT_EQ(host.systemClipboard, "Pasted");
    EXPECT_EQ(d->widget(1)->text(), "");

    auto plain = active(1);
    host.systemClipboard = "kept";
    // A refusal must leave the system clipboard as it was, which the check for "kept" below
    // confirms.
    EXPECT_FALSE(plain->onKeyDown(KEY_COPY)) << "a button refuses to copy";
    EXPECT_FALSE(plain->onKeyDown(KEY_PASTE));
    EXPECT_EQ(host.systemClipboard, "kept");
    EXPECT_EQ(plain->widget(1)->text(), "B");
}

TEST(DialogLayout, GridPlacesItemsInItsModes) {
    std::vector<std::unique_ptr<Widget>> owned;
    std::vector<Widget*> items;
    for (int i = 0; i < 5; ++i) {
        owned.push_back(createPushButton(nullptr, 0));
        // Widths alternate between 20 and 30 and heights run 10, 12, 14, 16, 18, so a row's height
        // comes from its last item. No theme is needed, as the layout works on rects alone.
        owned.back()->place(Rect::fromSize(0, 0, 20 + 10 * (i % 2), 10 + 2 * i));
        items.push_back(owned.back().get());
    }
    const Rect area(0, 0, 199, 99);
    // Rows of three: heights 14 and 18; extra = (100 - (4 + 14) - (4 + 18) - 8) / 2 = 26.
    DialogScreen::layoutGrid(items, area, 2, 3, DialogScreen::GridLayout::Packed, 4);
    EXPECT_EQ(items[0]->rect().left, 4);
    EXPECT_EQ(items[1]->rect().left, 4 + 20 + 4);
    EXPECT_EQ(items[2]->rect().left, 4 + 20 + 4 + 30 + 4);
    // The second row starts below the margin of 4, the first row's 14, the gap of 4 and the extra
    // 26, at 48.
    EXPECT_EQ(items[3]->rect().top, 4 + 4 + 26 + 14);
    EXPECT_EQ(items[3]->rect().width(), 30) << "sizes stay";
    DialogScreen::layoutGrid(items, area, 2, 3, DialogScreen::GridLayout::EvenColumns, 4);
    // Cells of (200 - 8) / 3 = 64.
    EXPECT_EQ(items[1]->rect().left, 4 + 64);
    EXPECT_EQ(items[2]->rect().left, 4 + 128);
    DialogScreen::layoutGrid(std::span(items).first(3), area, 1, 3, DialogScreen::GridLayout::PackedNoRowGap,
                             4);
    // One row: extra = (100 - (4 + 14) - 8) / 1 = 74; columns as wide as their item plus the gap.
    EXPECT_EQ(items[1]->rect().left, 4 + 24);
    EXPECT_EQ(items[2]->rect().left, 4 + 24 + 34);
    // Two rows with the same extra of 26, but no gap between them.
    DialogScreen::layoutGrid(items, area, 2, 3, DialogScreen::GridLayout::PackedNoRowGap, 4);
    // The row starts at 44, the gap of 4 less than the 48 of Packed.
    EXPECT_EQ(items[3]->rect().top, 4 + 26 + 14);
}

} // namespace
