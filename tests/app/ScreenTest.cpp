#include "AppFixture.h"
#include "files/SpriteBank.h"
#include "game/DisplayObject.h"
#include "platform/VirtualKeys.h"
#include "render/Sprite.h"
#include "ui/screens/Command.h"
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
    const int expected[29] = {0,        vk::Home,   0,        vk::Prior, vk::Left,   vk::Right,
                              vk::End,  0,          vk::Next, vk::Space, vk::Return, vk::Escape,
                              vk::Back, vk::Delete, 'W',      'A',       'D',        'S',
                              'X',      'C',        'B',      'O',       'P',        vk::Control,
                              vk::Home, vk::End,    KEY_COPY, KEY_PASTE, KEY_CUT};
    for (int command = 0; command < 29; ++command)
        EXPECT_EQ(keyOfCommand(command), expected[command]) << "command " << command;
    EXPECT_EQ(keyOfCommand(29), 0);
    EXPECT_EQ(keyOfCommand(255), 0);
    // The key the inverse gives maps back to its command, except where commands share a key
    // (Home, End) or the key means Fire (Space, Enter).
    for (int command : {3, 4, 5, 8, 11, 12, 13, 14, 18, 22, 23, 24, 25, 26, 27, 28})
        EXPECT_EQ(int(keyCommand(keyOfCommand(command))), command) << "command " << command;
}

TEST(Command, OnlyTheLowByteCounts) {
    EXPECT_EQ(commandOf(300), 44);
    EXPECT_EQ(commandOf(0x1FF), 0xFF);
    EXPECT_EQ(commandOf(5), 5);
}

TEST(GameScreenBase, DefaultsSetThePlayMode) {
    GameScreenBase s;
    EXPECT_EQ(s.getMode(), PlayIdle);
    EXPECT_EQ(s.state(), 0);
    struct Case {
        void (*act)(GameScreenBase&);
        int mode;
    };
    const Case cases[] = {
        {[](GameScreenBase& g) { g.newGame(); }, PlayGame},
        {[](GameScreenBase& g) { g.startDemo(); }, PlayDemo},
        {[](GameScreenBase& g) { g.enterModeThree(); }, 3},
        {[](GameScreenBase& g) { g.endGame(); }, PlayOver},
        {[](GameScreenBase& g) { EXPECT_FALSE(g.loadGame(10000)); }, PlayGame},
    };
    for (const Case& c : cases) {
        s.setMode(PlayIdle);
        c.act(s);
        EXPECT_EQ(s.getMode(), c.mode);
    }
    s.setMode(PlayDemo);
    EXPECT_FALSE(s.saveGame(0));
    s.pause();
    s.resume();
    s.applyOptions();
    EXPECT_EQ(s.getMode(), PlayDemo);
}

using ScreenOnApp = AppFixture;

TEST_F(ScreenOnApp, ClearBackgroundFillsOnlyWhenTheFillIsOn) {
    Surface& surface = *app->backSurface();
    surface.fill(0x123456);
    probe->setBackgroundColour(0xFF0000);
    EXPECT_EQ(probe->backgroundFill(), 1);
    probe->setBackgroundFill(0);
    probe->clearBackground(true);
    EXPECT_EQ(surface.getPixel(5, 5), 0x123456u);
    probe->setBackgroundFill(1);
    probe->clearBackground(true);
    EXPECT_EQ(surface.getPixel(5, 5), 0xFF0000u);
    EXPECT_EQ(surface.getPixel(639, 479), 0xFF0000u);
    EXPECT_FALSE(surface.isLocked());
    probe->setBackgroundColour(0x00FF00);
    probe->drawScene();
    EXPECT_EQ(surface.getPixel(0, 0), 0x00FF00u);
    EXPECT_FALSE(surface.isLocked());
}

TEST_F(ScreenOnApp, ClosedDialogIsPoppedOnTheNextTickAndTheMainScreenIsCurrentAgain) {
    EXPECT_EQ(app->activeScreen(), probe);
    probe->setState(ScreenClosed);
    runIntervals(1);
    EXPECT_EQ(app->dialogCount(), 0);
    EXPECT_EQ(app->activeScreen(), static_cast<Screen*>(app->mainScreen()));
}

TEST_F(ScreenOnApp, TheStackHoldsFiveDialogs) {
    for (int i = 1; i < ScreenApp::MaxDialogs; ++i)
        EXPECT_TRUE(app->pushDialog(std::make_unique<ProbeScreen>()));
    Screen* top = app->activeScreen();
    EXPECT_FALSE(app->pushDialog(std::make_unique<ProbeScreen>()));
    EXPECT_EQ(app->dialogCount(), ScreenApp::MaxDialogs);
    EXPECT_EQ(app->activeScreen(), top);
}

TEST_F(ScreenOnApp, GenericCommandsDriveTheMainScreen) {
    struct Case {
        int code;
        int handled;
        int mode;
    };
    const Case cases[] = {
        {1, 1, PlayGame}, {2, 1, PlayDemo}, {0, 1, PlayDemo}, {257, 1, PlayGame}, {44, 0, PlayGame}};
    for (const Case& c : cases) {
        EXPECT_EQ(app->command(c.code), c.handled) << "command " << c.code;
        EXPECT_EQ(app->mainScreen()->getMode(), c.mode) << "command " << c.code;
    }
    EXPECT_EQ(app->command(5), 1);
    while (app->step()) {
    }
    EXPECT_TRUE(platform.windowDestroyed());
}
} // namespace

namespace {
struct CountingObject : DisplayObject {
    std::vector<int>* order = nullptr;
    int id = 0;
    void tick() override { order->push_back(id); }
};

std::unique_ptr<SpriteBank> oneRedSquare() {
    std::vector<std::unique_ptr<Sprite>> sprites;
    auto sprite = Sprite::create(2, 2, 0, SpriteOpaque);
    uint8_t* p = sprite->pixelData();
    for (int i = 0; i < 4; ++i) {
        p[i * 3] = 0x00;
        p[i * 3 + 1] = 0x00;
        p[i * 3 + 2] = 0xFF;
    }
    sprites.push_back(std::move(sprite));
    return SpriteBank::fromSprites(std::move(sprites));
}

TEST_F(ScreenOnApp, RootTickTicksEveryDisplayObjectInListOrder) {
    std::vector<int> order;
    CountingObject a, b, c;
    a.order = b.order = c.order = &order;
    a.id = 1;
    b.id = 2;
    c.id = 3;
    PtrList<DisplayObject> list(4);
    list.add(&b);
    list.add(&a);
    list.add(&c);
    RectList dirty(4);
    Screen screen;
    ASSERT_TRUE(screen.init(app->backSurface(), app->bank(), &list, &dirty));
    EXPECT_TRUE(screen.tick());
    EXPECT_EQ(order, (std::vector<int>{2, 1, 3}));
}

TEST_F(ScreenOnApp, DrawSceneDrawsTheVisibleObjectsOverTheBackground) {
    auto bank = oneRedSquare();
    DisplayObject shown, hidden;
    shown.setPicture(0);
    shown.setPosition(5, 6);
    shown.show();
    hidden.setPicture(0);
    hidden.setPosition(20, 20);
    PtrList<DisplayObject> list(4);
    list.add(&shown);
    list.add(&hidden);
    RectList dirty(4);
    Screen screen;
    ASSERT_TRUE(screen.init(app->backSurface(), bank.get(), &list, &dirty));
    screen.setBackgroundColour(0x0000FF);
    screen.drawScene();
    const Surface& s = *app->backSurface();
    EXPECT_EQ(s.getPixel(5, 6), 0xFF0000u);
    EXPECT_EQ(s.getPixel(6, 7), 0xFF0000u);
    EXPECT_EQ(s.getPixel(7, 7), 0x0000FFu);
    EXPECT_EQ(s.getPixel(20, 20), 0x0000FFu);
    EXPECT_FALSE(s.isLocked());
}
} // namespace
