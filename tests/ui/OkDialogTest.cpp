/*
 * Checks the dialogs that show a help page above an Ok button, and the tips that add a "Don't show
 * again" box. Tests write their page files before opening a dialog and tick it once to make it
 * active. Escape counts as Ok here, so both end accepted, and on that path a tip stores its box in
 * the host's options.
 */
#include "ui/screens/OkDialog.h"

#include "PageFixture.h"
#include "files/AssetNumbers.h"
#include "platform/VirtualKeys.h"
#include "ui/help/HelpView.h"
#include "ui/screens/TipDialog.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/PushButton.h"

namespace {

using namespace uitest;

struct PageDialogs : ::testing::Test {
    PageHost host;

    // The stack keeps the raw pointer. Moving the unique_ptr out does not move the dialog itself,
    // so that pointer stays good while the caller holds the result.
    template <typename D> std::unique_ptr<D> opened(std::unique_ptr<D> d) {
        host.stack = {d.get()};
        d->tick();
        return d;
    }
    static void press(DialogScreen& d, int key) {
        d.onKeyDown(key);
        d.onKeyUp(key);
    }
    static void finish(DialogScreen& d) {
        for (int i = 0; i < 3; ++i) d.tick();
    }
};

TEST_F(PageDialogs, TheHelpDialogCentresItsPageAndButton) {
    host.files.write(0, linesPage(80));
    auto help =
        opened(createOkDialog(host, Command::None, 0, "Help", 450, 450, &host.style, sprite::HelpTitle));
    // The page is 450 wide and gets 10 on each side, which makes 470, centred at (640 - 470) / 2 =
    // 85.
    EXPECT_EQ(help->dialogRect(), Rect::fromSize(85, 15, 470, 450));
    ASSERT_NE(help->page(), nullptr);
    EXPECT_EQ(help->page()->rect(), Rect(95, 53, 544, 410));
    EXPECT_EQ(help->page()->layout().lines().size(), 80u);
    EXPECT_TRUE(help->page()->scrollBarShown());
    // "Cancel" is the wider button text: 6 glyphs of 3 and gaps make 33, the button 53 x 34.
    const Rect ok = help->okButton()->rect();
    EXPECT_EQ(ok.right, 554 - 10 - 1);
    // The bottom is 453, so with a height of 34 the button starts at 420, ten below the page's
    // last row, 410.
    EXPECT_EQ(ok.bottom, 464 - 10 - 1);
    EXPECT_EQ(ok.height(), 34);
    EXPECT_EQ(help->okButton()->text(), "Ok");
    EXPECT_EQ(help->focusedWidget(), help->okButton());
}

TEST_F(PageDialogs, EscapeAndOkBothCloseAccepted) {
    host.files.write(9, "<BODY>about");
    for (const int key : {vk::Escape, vk::Return}) {
        auto about = opened(
            createOkDialog(host, Command::About, 9, "About", 280, 346, &host.style, sprite::AboutTitle));
        press(*about, key);
        finish(*about);
        EXPECT_EQ(about->state(), ScreenClosed) << key;
        EXPECT_FALSE(about->cancelled()) << key;
        EXPECT_EQ(about->command(), Command::About) << key;
    }
}

TEST_F(PageDialogs, TheFocusedPageScrollsWithTheKeys) {
    host.files.write(0, linesPage(80));
    auto help =
        opened(createOkDialog(host, Command::None, 0, "Help", 450, 450, &host.style, sprite::HelpTitle));
    // The Ok button has the focus on opening, so the page must be given it before the arrow keys
    // scroll.
    help->focusWidget(help->page());
    help->onKeyDown(vk::Down);
    help->tick();
    help->onKeyUp(vk::Down);
    EXPECT_EQ(help->page()->scrollBar().value(), 20);
    EXPECT_EQ(help->state(), ScreenActive);
}

TEST_F(PageDialogs, DontShowAgainWritesTheTipFlags) {
    host.files.write(7, "<BODY>controls");
    host.files.write(10, "<BODY>showcase");
    struct Case {
        bool showcase;
        // The flag is the opposite of the box: 0 opens it ticked, 1 opens it clear.
        int flagBefore;
        bool clickBox;
        int flagAfter;
    } cases[] = {
        {false, 1, false, 1}, {false, 1, true, 0}, {false, 0, false, 0},
        {false, 0, true, 1},  {true, 1, true, 0},  {true, 0, false, 0},
    };
    for (const Case& c : cases) {
        // Both flags are set in each round, the one not under test to 1, so nothing carries over
        // from the round before.
        host.options.setControlsTip(c.showcase ? 1 : c.flagBefore);
        host.options.setShowcase(c.showcase ? c.flagBefore : 1);
        std::unique_ptr<TipDialog> tip;
        if (c.showcase)
            tip = opened<TipDialog>(createShowcaseDialog(host, Command::CloseAfterShowcase, 10,
                                                         "Check this out", 500, 460, &host.style));
        else
            tip = opened<TipDialog>(
                createControlsTipDialog(host, Command::Continue, 7, "Controls", 450, 450, &host.style));
        ASSERT_NE(tip->dontShow(), nullptr);
        EXPECT_EQ(tip->dontShow()->isChecked(), c.flagBefore == 0);
        EXPECT_EQ(tip->dontShow()->text(), "Don't show again");
        // Beside the Ok button, 10 below the page and 10 from the dialog's left edge.
        EXPECT_EQ(tip->dontShow()->rect().left, tip->dialogRect().left + 10);
        EXPECT_EQ(tip->dontShow()->rect().top, tip->page()->rect().bottom + 10);
        if (c.clickBox) {
            const Rect box = tip->dontShow()->rect();
            tip->onMouseDown(box.left + 2, box.top + 2);
            tip->onMouseUp(box.left + 2, box.top + 2);
            // Lets the click change the box before Escape closes the dialog and the flag is taken
            // from it. From flag 0 the box opens ticked, the click clears it and the flag becomes
            // 1.
            tip->tick();
        }
        press(*tip, vk::Escape);
        finish(*tip);
        EXPECT_EQ(tip->state(), ScreenClosed);
        EXPECT_FALSE(tip->cancelled());
        EXPECT_EQ(c.showcase ? host.options.showcase() : host.options.controlsTip(), c.flagAfter)
            << (c.showcase ? "showcase" : "controls") << " from " << c.flagBefore;
        EXPECT_EQ(tip->command(), c.showcase ? Command::CloseAfterShowcase : Command::Continue)
            << "each tip keeps the command it was opened with";
    }
}

} // namespace
