/*
 * Puts a real GameScreen on top of a fake application, so that a test can step it tick by tick and
 * read back what it asked for. ScreenFixture writes the options into FakeServices, then gives the
 * screen the test bank and the two lists it draws through. From there the test moves the clock,
 * sends input and looks at the public fields, where requests are counted or logged instead of
 * carried out.
 */
#pragma once

#include "WorldFixture.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "game/GameScreen.h"
#include "game/GameServices.h"
#include "platform/VirtualKeys.h"
#include "render/RectList.h"
#include "render/Surface.h"
#include "tests/support/TempDirectory.h"

// The application as the game screen sees it: a clock the test moves, a back surface, records in
// a temporary directory, and a log of what the screen asked for.
class FakeServices : public GameServices {
public:
    FakeServices() : directory("game"), store(directory.path()), back(640, 480), rng(4242) {}

    uint32_t now() const override { return clock; }
    Surface& surface() override { return back; }
    void present(const Rect& r) override {
        ++presents;
        lastPresent = r;
    }
    void setCursorVisible(bool show) override { cursorShown = show; }
    void cursorPosition(int& x, int& y) const override {
        x = mouseX;
        y = mouseY;
    }
    void setCursorPosition(int x, int y) override {
        mouseX = x;
        mouseY = y;
    }
    void command(Command command) override { commands.push_back(command); }
    void minimize() override { ++minimised; }
    void setDisplayMode(bool full) override { fullScreen = full; }
    void openGreetingCard() override { ++cardsOpened; }
    OptionsRecord& options() override { return opts; }
    const RecordStore& records() const override { return store; }
    FixedRandom& random() override { return rng; }
    std::unique_ptr<SoundSink> makeSounds(int) override {
        struct Forward : SoundSink {
            explicit Forward(RecordingSounds& s) : sink(s) {}
            void play(int n) override { sink.play(n); }
            RecordingSounds& sink;
        };
        // The caller owns the sink it gets, so a small forwarder is handed out and the recordings
        // stay in sounds, readable after the screen has dropped its sink.
        return std::make_unique<Forward>(sounds);
    }

    // Must stay declared before store, which is built from its path; the reverse order of
    // destruction also removes the directory last.
    TempDirectory directory;
    RecordStore store;
    Surface back;
    FixedRandom rng;
    OptionsRecord opts;
    RecordingSounds sounds;
    uint32_t clock = 100000;
    int mouseX = 320, mouseY = 240;
    bool cursorShown = true;
    bool fullScreen = false;
    int presents = 0;
    Rect lastPresent;
    std::vector<Command> commands;
    int minimised = 0;
    int cardsOpened = 0;
};

// A game screen built the way the application builds it.
struct ScreenFixture {
    explicit ScreenFixture(GameType gameType = GameType::Crossfire, int controls = 1, int limit = 0,
                           int level = 0)
        : objects(4000), dirty(4000), screen(services) {
        services.opts.setGameType(gameType);
        services.opts.setControls(controls);
        services.opts.setLimit(limit);
        services.opts.setLevel(level);
        // The bank is one static object shared by all tests in the process. The cast only
        // satisfies init's signature: a write through it would show up in later tests.
        screen.init(nullptr, const_cast<SpriteBank*>(&testbank::gameBank()), &objects, &dirty);
        screen.setBackgroundColour(0xFFFFFF);
        screen.setBackgroundFill(0);
        screen.setMode(PlayIdle);
    }
    // One tick of the main loop, 45 ms after the last.
    void tick(int ms = 45) {
        // The clock moves first, so the screen's tick already sees the new time.
        services.clock += uint32_t(ms);
        screen.tick();
    }
    void startPlaying() {
        screen.newGame();
        screen.onKeyDown(vk::Return);
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_EQ(screen.state(), GamePlaying);
    }
    void clearTargets() {
        for (int i = 0; i < screen.world().targetCount(); ++i) {
            Target& t = screen.world().targets()[i];
            t.setKind(TargetWaiting);
            t.timer = 30000;
            t.x = Fixed::fromInt(-20000);
            t.y = Fixed::fromInt(-20000);
        }
    }
    // A target in level flight right on the sight.
    Target& targetOnSight(int i = 0) {
        GameWorld& w = screen.world();
        Target& t = w.targets()[i];
        t.setKind(TargetFlyRight);
        t.velocityX = Fixed::fromInt(12);
        // World position is screen position minus camera: with the camera at -100 this gives 420,
        // and followCamera brings it back to 320 on the screen.
        t.worldX = 320 - w.cameraX();
        t.worldY = 290 - w.cameraY();
        t.followCamera(w.cameraX(), w.cameraY());
        t.visible = true;
        t.timer = 1000;
        return t;
    }
    void waitForIdleGun() {
        // Gives up silently after 30 ticks, so a test that depends on an idle gun should check
        // gunBusy itself.
        for (int i = 0; i < 30 && screen.world().gunBusy(); ++i) tick();
    }

    // The screen is built from services and holds pointers to both lists, so it is declared last
    // and destroyed first.
    FakeServices services;
    PtrList<DisplayObject> objects;
    RectList dirty;
    GameScreen screen;
};
