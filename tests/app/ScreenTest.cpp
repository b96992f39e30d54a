/*
 * Checks how keys and command codes become actions, and how the main screen and the dialogs above
 * it share the window. The first tests call the key and command functions and a bare
 * GameScreenBase, with no application. The ScreenOnApp tests start from the fixture's running
 * application, where probe is the one open dialog and covers the main screen. State changes such
 * as closing a dialog take effect when the loop runs, so those tests let an interval pass before
 * they look.
 */
#include "AppFixture.h"
#include "platform/VirtualKeys.h"
#include "ui/screens/Command.h"
#include "ui/screens/DialogHost.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/widgets/KeyCommand.h"

namespace {
TEST(KeyCommand, MapsEveryKeyOfTheTable) {
    struct Case {
        int key;
        KeyCommand command;
    };
    using K = KeyCommand;
    const Case cases[] = {
        {vk::numpad(7), K::UpLeft},
        {vk::Up, K::Up},
        {vk::numpad(8), K::Up},
        {vk::Prior, K::UpRight},
        {vk::numpad(9), K::UpRight},
        {vk::Left, K::Left},
        {vk::numpad(4), K::Left},
        {vk::Right, K::Right},
        {vk::numpad(6), K::Right},
        {vk::numpad(1), K::DownLeft},
        {vk::Down, K::Down},
        {vk::numpad(2), K::Down},
        {vk::Next, K::DownRight},
        {vk::numpad(3), K::DownRight},
        {vk::Return, K::Fire},
        {vk::Space, K::Fire},
        {vk::Clear, K::Fire},
        {vk::numpad(5), K::Fire},
        {vk::Escape, K::Escape},
        {vk::Back, K::Backspace},
        {vk::Delete, K::Delete},
        {'W', K::W},
        {'A', K::A},
        {'D', K::D},
        {'S', K::S},
        {'X', K::X},
        {'C', K::C},
        {'B', K::B},
        {'O', K::O},
        {'P', K::P},
        {vk::Control, K::Control},
        {vk::Home, K::Home},
        {vk::End, K::End},
        {KEY_COPY, K::Copy},
        {KEY_PASTE, K::Paste},
        {KEY_CUT, K::Cut},
        {vk::numpad(0), K::None},
        {'E', K::None},
        {vk::Shift, K::None},
        {vk::Insert, K::None},
        {0, K::None},
        {vk::F1, K::None},
    };
    for (const Case& c : cases) EXPECT_EQ(keyCommand(c.key), c.command) << "key " << c.key;
}

TEST(KeyCommand, InverseGivesOneKeyPerCommand) {
    // The index is the command code: expected[3] is vk::Prior, and 0 marks a command without a
    // key. Home stands at 1 and 24 and End at 6 and 25; keyCommand maps these keys back to 24 and
    // 25.
    const int expected[29] = {0,        vk::Home,   0,        vk::Prior, vk::Left,   vk::Right,
                              vk::End,  0,          vk::Next, vk::Space, vk::Return, vk::Escape,
                              vk::Back, vk::Delete, 'W',      'A',       'D',        'S',
                              'X',      'C',        'B',      'O',       'P',        vk::Control,
                              vk::Home, vk::End,    KEY_COPY, KEY_PASTE, KEY_CUT};
    for (int command = 0; command < 29; ++command)
        EXPECT_EQ(keyOfCommand(command), expected[command]) << "command " << command;
    // The first code past the table and the largest one-byte code both give no key.
    EXPECT_EQ(keyOfCommand(29), 0);
    EXPECT_EQ(keyOfCommand(255), 0);
    // The key the inverse gives maps back to its command, except where commands share a key
    // (Home, End) or the key means Fire (Space, Enter).
    for (int command : {3, 4, 5, 8, 11, 12, 13, 14, 18, 22, 23, 24, 25, 26, 27, 28})
        EXPECT_EQ(int(keyCommand(keyOfCommand(command))), command) << "command " << command;
}

TEST(Command, OnlyTheLowByteCounts) {
    // 300 is 256 + 44, so 44 is left.
    EXPECT_EQ(commandCode(commandOf(300)), 44);
    EXPECT_EQ(commandCode(commandOf(0x1FF)), 0xFF);
    EXPECT_EQ(commandOf(5), Command::Close);
}

TEST(GameScreenBase, DefaultsSetThePlayMode) {
    GameScreenBase s;
    EXPECT_EQ(s.getMode(), PlayIdle);
    EXPECT_EQ(s.state(), 0);
    struct Case {
        void (*act)(GameScreenBase&);
        int mode;
    };
    // Each row runs one default operation. loadGame reports failure and still leaves the mode at
    // PlayGame.
    const Case cases[] = {
        {[](GameScreenBase& g) { g.newGame(); }, PlayGame},
        {[](GameScreenBase& g) { g.startDemo(); }, PlayDemo},
        {[](GameScreenBase& g) { g.enterModeThree(); }, 3},
        {[](GameScreenBase& g) { g.endGame(); }, PlayOver},
        {[](GameScreenBase& g) { EXPECT_FALSE(g.loadGame(10000)); }, PlayGame},
    };
    for (const Case& c : cases) {
        // Back to idle before each row, or a mode left by the row before could pass for this row's
        // result.
        s.setMode(PlayIdle);
        c.act(s);
        EXPECT_EQ(s.getMode(), c.mode);
    }
    // Demo mode is the marker here: a failed save, pause, resume and applyOptions must all leave
    // it alone.
    s.setMode(PlayDemo);
    EXPECT_FALSE(s.saveGame(0));
    s.pause();
    s.resume();
    s.applyOptions();
    EXPECT_EQ(s.getMode(), PlayDemo);
}

using ScreenOnApp = AppFixture;

TEST_F(ScreenOnApp, ClearBackgroundFillsOnlyWhenTheFillIsOn) {
    Surface& surface = *app->window().backSurface();
    surface.fill(0x123456);
    probe->setBackgroundColour(0xFF0000);
    EXPECT_EQ(probe->backgroundFill(), 1);
    // Has to follow setBackgroundColour, after which the fill is on. With it off, clearBackground
    // leaves the marker colour in place.
    probe->setBackgroundFill(0);
    probe->clearBackground();
    EXPECT_EQ(surface.getPixel(5, 5), 0x123456u);
    probe->setBackgroundFill(1);
    probe->clearBackground();
    EXPECT_EQ(surface.getPixel(5, 5), 0xFF0000u);
    EXPECT_EQ(surface.getPixel(639, 479), 0xFF0000u);
    EXPECT_FALSE(surface.isLocked());
    probe->setBackgroundColour(0x00FF00);
    probe->drawScene();
    EXPECT_EQ(surface.getPixel(0, 0), 0x00FF00u);
    EXPECT_FALSE(surface.isLocked());
}

TEST_F(ScreenOnApp, ClosedDialogIsPoppedOnTheNextTickAndTheMainScreenIsCurrentAgain) {
    EXPECT_EQ(app->screens().activeScreen(), probe);
    // This marks the dialog as closed; the pop comes with the next tick. The stack takes its
    // dialogs over as unique_ptr, so don't use probe once that tick has run.
    probe->setState(ScreenClosed);
    runIntervals(1);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(app->screens().activeScreen(), static_cast<Screen*>(app->screens().mainScreen()));
}

TEST_F(ScreenOnApp, TheStackHoldsFiveDialogs) {
    // Counts from 1 because probe already holds a place: four more dialogs fill the five.
    for (int i = 1; i < ScreenStack::MaxDialogs; ++i)
        EXPECT_TRUE(app->pushDialog(std::make_unique<ProbeScreen>()));
    Screen* top = app->screens().activeScreen();
    EXPECT_FALSE(app->pushDialog(std::make_unique<ProbeScreen>()));
    EXPECT_EQ(app->screens().dialogCount(), ScreenStack::MaxDialogs);
    EXPECT_EQ(app->screens().activeScreen(), top);
}

TEST_F(ScreenOnApp, GenericCommandsDriveTheMainScreen) {
    struct Case {
        int code;
        int handled;
        int mode;
    };
    // The rows build on each other, as the mode carries over. Code 0 is handled but keeps the demo
    // that code 2 started, 257 is 256 + 1 and so starts a game like code 1, and 44 is refused and
    // leaves that game's mode.
    const Case cases[] = {
        {1, 1, PlayGame}, {2, 1, PlayDemo}, {0, 1, PlayDemo}, {257, 1, PlayGame}, {44, 0, PlayGame}};
    for (const Case& c : cases) {
        EXPECT_EQ(app->command(c.code), c.handled) << "command " << c.code;
        EXPECT_EQ(app->screens().mainScreen()->getMode(), c.mode) << "command " << c.code;
    }
    EXPECT_EQ(app->command(Command::Close), 1);
    // The close is carried out by the loop, so it is run until step returns false.
    while (app->loop().step()) {
    }
    EXPECT_TRUE(platform.windowDestroyed());
}
} // namespace

namespace {
TEST_F(ScreenOnApp, TheSceneBehindTheDialogsIsTheGameScreens) {
    // The game screen's background fill makes its scene visible without any pictures.
    Surface& surface = *app->window().backSurface();
    app->screens().mainScreen()->setBackgroundColour(0x00FF00);
    surface.fill(0x123456);
    app->dialogHost().hostDrawScene();
    EXPECT_EQ(surface.getPixel(5, 5), 0x00FF00u) << "what a dialog draws itself over";
    EXPECT_FALSE(surface.isLocked());

    // A second colour tells a new drawing from the old one: blue can get onto the surface only if
    // closing the dialog draws the scene again.
    app->screens().mainScreen()->setBackgroundColour(0x0000FF);
    probe->setState(ScreenClosed);
    runIntervals(1);
    ASSERT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(surface.getPixel(639, 479), 0x0000FFu) << "the last dialog gone, the scene is drawn again";
}
} // namespace
