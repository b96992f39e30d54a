/*
 * Drives the main menu and the message box through key, mouse and tick calls and checks their
 * entries, layout, focus and the way they close. A fixture builds a screen, puts it on the host's
 * stack and ticks it once so that it takes input. A choice takes effect over later ticks: the
 * first starts the closing and the second ends it. Host options must be set before the menu is
 * built, since they decide its entries.
 */
#include "TestHost.h"
#include "files/AssetNumbers.h"
#include "platform/VirtualKeys.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MessageDialog.h"
#include "ui/widgets/PictureItem.h"
#include "ui/widgets/PushButton.h"

#include <nlohmann/json.hpp>

namespace {
using C = Command;

using namespace uitest;

struct Menus : ::testing::Test {
    TestHost host;

    // The caller owns the menu; the host's stack keeps only a plain pointer, so the result must be
    // held while the host uses it.
    std::unique_ptr<MainMenu> openMenu() {
        auto menu = createMainMenu(host);
        host.stack = {menu.get()};
        menu->tick();
        return menu;
    }
    // Index i must name a PictureItem: the cast gives null for other widgets.
    static Command itemCommand(const DialogScreen& d, int i) {
        return commandOf(dynamic_cast<PictureItem*>(d.widget(i))->command());
    }
    // Starts at 1 because widget 0 is not an entry; with eight entries the indices run from 1 to
    // 8.
    static std::vector<Command> commands(const DialogScreen& d) {
        std::vector<Command> out;
        for (int i = 1; i < d.widgetCount(); ++i) out.push_back(itemCommand(d, i));
        return out;
    }
    static void press(DialogScreen& d, int key) {
        d.onKeyDown(key);
        d.onKeyUp(key);
    }
};

TEST_F(Menus, AfterStartUpThereIsNoContinueAndNewGameComesFirst) {
    auto menu = openMenu();
    EXPECT_EQ(commands(*menu), (std::vector<Command>{C::NewGame, C::PickGame, C::Demo, C::Options, C::TopTen,
                                                     C::Help, C::About, C::AskQuit}));
    EXPECT_EQ(menu->state(), ScreenActive) << "the standard style shows the menu on its first tick";
    EXPECT_EQ(menu->focus(), 1);
    nlohmann::json report;
    menu->report(report);
    EXPECT_EQ(report["focusEntry"], "New game");
    // The report counts entries from 0, so Exit, widget 8, is entry 7.
    EXPECT_EQ(report["entries"][7]["name"], "Exit");
}

TEST_F(Menus, ContinueAppearsWithTheFlagAndNewGameAsksWhileAGameHasAScore) {
    // Two separate conditions: the flag adds the Resume entry in front, and the score turns
    // NewGame into AskNewGame.
    host.options.setContinueFlag(1);
    host.options.setScore(120);
    auto menu = openMenu();
    EXPECT_EQ(commands(*menu), (std::vector<Command>{C::Resume, C::AskNewGame, C::PickGame, C::Demo,
                                                     C::Options, C::TopTen, C::Help, C::About, C::AskQuit}));
    const auto* item = dynamic_cast<PictureItem*>(menu->widget(1));
    EXPECT_EQ(item->iconPicture(), sprite::ContinueEntry);
    EXPECT_EQ(item->normalPicture(), sprite::ContinueEntry + 1);
    EXPECT_EQ(item->text(), "") << "entries with pictures show no text";
}

TEST_F(Menus, StandardStyleMenuIsAsWideAsItsPicturesAndStacksThemTouching) {
    auto menu = openMenu();
    // Eight items of 20 x 6 pictures, each at least 18 high: 20 x 144, centred on 640 x 480.
    EXPECT_EQ(menu->dialogRect(), Rect::fromSize(310, 168, 20, 144));
    // Item 1 starts at 169, one below the dialog's top, and item 8 at 169 + 18 * 7 = 295.
    for (int i = 1; i < menu->widgetCount(); ++i)
        EXPECT_EQ(menu->widget(i)->rect(), Rect::fromSize(310, 169 + 18 * (i - 1), 20, 18)) << "item " << i;
    EXPECT_EQ(menu->style()->kind, FrameStyle::Skinned);
    EXPECT_EQ(menu->style()->extraFlags, 0u);
}

TEST_F(Menus, FocusWrapsAroundTheColumn) {
    auto menu = openMenu();
    press(*menu, vk::Up);
    EXPECT_EQ(itemCommand(*menu, menu->focus()), Command::AskQuit) << "Up on the first entry wraps to Exit";
    press(*menu, vk::Down);
    EXPECT_EQ(menu->focus(), 1) << "Down on Exit wraps to the first entry";
}

TEST_F(Menus, HoldingEnterPressesAndTheCommandGoesOnRelease) {
    auto menu = openMenu();
    press(*menu, vk::Down); // Pick game
    // Without the release a tick only shows the entry pressed; the first tick after onKeyUp starts
    // the closing and the next ends it.
    menu->onKeyDown(vk::Return);
    menu->tick();
    EXPECT_EQ(menu->widget(2)->state(), WidgetState::Pressed);
    EXPECT_EQ(menu->state(), ScreenActive);
    menu->onKeyUp(vk::Return);
    menu->tick();
    EXPECT_EQ(menu->state(), ScreenClosing);
    menu->tick();
    EXPECT_EQ(menu->state(), ScreenClosed);
    EXPECT_FALSE(menu->cancelled());
    EXPECT_EQ(menu->command(), Command::PickGame);
}

TEST_F(Menus, EscapeOrAClickBesideTheMenuClosesItWithoutACommand) {
    for (const bool click : {false, true}) {
        auto menu = openMenu();
        if (click)
            EXPECT_TRUE(menu->onMouseDown(10, 10));
        else
            menu->onKeyDown(vk::Escape);
        // No tick has run yet: cancelling starts the closing at once, unlike choosing an entry.
        EXPECT_EQ(menu->state(), ScreenClosing);
        menu->tick();
        EXPECT_EQ(menu->state(), ScreenClosed);
        EXPECT_TRUE(menu->cancelled());
    }
}

TEST_F(Menus, ClickingAnEntryChoosesIt) {
    auto menu = openMenu();
    const Rect demo = menu->widget(3)->rect();
    menu->onMouseDown(demo.left + 2, demo.top + 2);
    menu->onMouseUp(demo.left + 2, demo.top + 2);
    EXPECT_EQ(menu->focus(), 3);
    menu->onMouseDown(demo.left + 2, demo.top + 2);
    menu->onMouseUp(demo.left + 2, demo.top + 2);
    menu->tick();
    menu->tick();
    EXPECT_EQ(menu->state(), ScreenClosed);
    EXPECT_EQ(menu->command(), Command::Demo);
}

TEST_F(Menus, MenuWithoutAStyleUsesTheRoomySideBarLayout) {
    // Builds a menu by hand from two text entries and a separator. The entries must be added
    // before layoutMenu, which takes the size from them, and the opening state is set last.
    class Plain : public MenuScreen {
    public:
        bool build() override {
            MenuScreen::build();
            addItem("AB", Command::NewGame, -1, -1, -1, Align::Left, false);
            addItem("-", Command::None, -1, -1, -1, Align::Left, false);
            addItem("ABCD", Command::Demo, -1, -1, -1, Align::Left, false);
            layoutMenu();
            setState(ScreenOpening);
            return true;
        }
    } menu;
    menu.init(host, 20);
    EXPECT_EQ(menu.style()->kind, FrameStyle::SideBar);
    // Texts of 8 and 16 pixels: width 16 + 21, height 3 * (18 + 1) + 12.
    EXPECT_EQ(menu.dialogRect(), Rect::fromSize((640 - 37) / 2, (480 - 69) / 2, 37, 69));
    // Of the 37 pixels across, 12 go to the left and 5 to the right, leaving 20 for the entry.
    // Down, the first entry takes rows 6 to 24 of the dialog, which is 19, the 18 + 1 of the
    // height above.
    EXPECT_EQ(menu.widget(1)->rect(), Rect(menu.dialogRect().left + 12, menu.dialogRect().top + 6,
                                           menu.dialogRect().right - 5, menu.dialogRect().top + 24));
    EXPECT_EQ(menu.widget(2)->state(), WidgetState::Disabled) << "a separator never takes the focus";
    for (int i = 0; i < 10; ++i) menu.tick();
    EXPECT_EQ(menu.state(), ScreenActive);
    // From entry 1 the step passes over the disabled separator at 2 and lands on 3.
    menu.onKeyDown(vk::Down);
    EXPECT_EQ(menu.focus(), 3);
}

struct Messages : Menus {
    std::unique_ptr<MessageDialog> openBox(int kind, std::string_view message = "Start new game?") {
        auto box = createMessageDialog("Confirm", message, kind, host, Command::NewGame, &host.style, -1);
        host.stack = {box.get()};
        box->tick();
        return box;
    }
    static void finish(DialogScreen& d) {
        d.tick();
        d.tick();
    }
};

TEST_F(Messages, StartNewGameOpensOnCancelAndEnterCancels) {
    auto box = openBox(MessageDialog::OkCancel);
    EXPECT_EQ(box->focusedWidget(), box->secondButton());
    EXPECT_EQ(box->secondButton()->text(), "Cancel");
    press(*box, vk::Return);
    finish(*box);
    EXPECT_EQ(box->state(), ScreenClosed);
    EXPECT_TRUE(box->cancelled());
}

TEST_F(Messages, LeftThenEnterAccepts) {
    auto box = openBox(MessageDialog::OkCancel);
    press(*box, vk::Left);
    EXPECT_EQ(box->focusedWidget(), box->firstButton());
    press(*box, vk::Return);
    finish(*box);
    EXPECT_EQ(box->state(), ScreenClosed);
    EXPECT_FALSE(box->cancelled());
    EXPECT_EQ(box->command(), Command::NewGame);
}

TEST_F(Messages, EscapeCancelsButDoesNothingInAnOkOnlyBox) {
    auto box = openBox(MessageDialog::OkCancel);
    box->onKeyDown(vk::Escape);
    finish(*box);
    EXPECT_EQ(box->state(), ScreenClosed);
    EXPECT_TRUE(box->cancelled());

    auto okOnly = openBox(MessageDialog::OkOnly);
    EXPECT_EQ(okOnly->secondButton(), nullptr);
    okOnly->onKeyDown(vk::Escape);
    okOnly->onKeyUp(vk::Escape);
    // More ticks than a closing needs, so a box that had taken the Escape would be closed by now.
    for (int i = 0; i < 5; ++i) okOnly->tick();
    EXPECT_EQ(okOnly->state(), ScreenActive);
    press(*okOnly, vk::Space);
    finish(*okOnly);
    EXPECT_EQ(okOnly->state(), ScreenClosed);
    EXPECT_FALSE(okOnly->cancelled());
}

TEST_F(Messages, ButtonsOfEachKindStandWhereTheLayoutPutsThem) {
    // "Yes" and "Cancel" are 12 and 24 wide: buttons 44 wide, the dialog 2 * 44 + 40 = 128 x 134.
    struct Case {
        int kind;
        const char* first;
        // Null means the box has no such button. Kind 2 has Cancel alone, and it still counts as
        // the second button.
        const char* second;
    } cases[] = {{0, "Ok", nullptr}, {1, "Ok", "Cancel"}, {2, nullptr, "Cancel"}, {3, "Yes", "No"}};
    for (const auto& c : cases) {
        auto box = openBox(c.kind, "AB");
        const Rect d = box->dialogRect();
        // The size is the same with one button or two: (640 - 128) / 2 = 256 and (480 - 134) / 2 =
        // 173.
        EXPECT_EQ(d, Rect::fromSize(256, 173, 128, 134)) << c.kind;
        // A wrong set of buttons must stop the test here, because the checks below use the
        // pointers.
        ASSERT_EQ(box->firstButton() != nullptr, c.first != nullptr) << c.kind;
        ASSERT_EQ(box->secondButton() != nullptr, c.second != nullptr) << c.kind;
        if (c.first && c.second) {
            EXPECT_EQ(box->firstButton()->text(), c.first);
            EXPECT_EQ(box->secondButton()->text(), c.second);
            // 383 is the dialog's right edge, 256 + 128 - 1. The first button starts at 629 / 2 -
            // 44 + 1 = 271 and ends at 314; the second starts at 649 / 2 = 324.
            EXPECT_EQ(box->firstButton()->rect(),
                      Rect::fromSize((256 + 383 - 10) / 2 - 44 + 1, d.bottom - 44, 44, 34));
            EXPECT_EQ(box->secondButton()->rect(),
                      Rect::fromSize((256 + 383 + 10) / 2, d.bottom - 44, 44, 34));
        } else {
            const PushButton* only = c.first ? box->firstButton() : box->secondButton();
            EXPECT_EQ(only->text(), c.first ? c.first : c.second);
            EXPECT_EQ(only->rect(), Rect::fromSize(256 + (128 - 44) / 2, d.bottom - 10 - 34, 44, 34))
                << c.kind;
            EXPECT_EQ(box->focusedWidget(), only);
        }
        // Widget 1 is the message. The 8 wide "AB" lands at 256 + 60 = 316 and, with 27 / 2 cut to
        // 13, at 173 + 38 + 13 = 224.
        EXPECT_EQ(box->widget(1)->rect(),
                  Rect::fromSize(256 + (128 - 8) / 2, 173 + 38 + (42 - 15) / 2, 8, 15));
    }
}

TEST_F(Messages, LongMessageIsClippedToTheScreen) {
    // At 4 pixels a letter, as in "AB" above, the text would be 800 wide; the dialog stops at 636,
    // two pixels in from each side of the screen.
    auto box = openBox(MessageDialog::OkCancel, std::string(200, 'A'));
    EXPECT_EQ(box->dialogRect().width(), 636);
    EXPECT_EQ(box->dialogRect().left, 2);
}

} // namespace
