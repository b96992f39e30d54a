/*
 * Runs the whole application on the headless platform and checks how play, pause, demo, menus and
 * dialogs lead into one another. Input goes in as platform events or as direct command() calls;
 * the loop is then stepped until the events are used up or a number of ticks has passed, and the
 * tests read the game mode, the open dialogs, the options and the stored records. Ticks matter: a
 * dialog that has just opened needs one before it takes keys, and a few more to act on them.
 * TipFlow repeats the setup with the unasked pages switched on.
 */
#include "app/Application.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/TopTenTable.h"
#include "game/GameState.h"
#include "platform/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/DialogScreen.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MessageDialog.h"
#include "ui/screens/NameEntryDialog.h"
#include "ui/screens/OkDialog.h"
#include "ui/screens/TipDialog.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/PushButton.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace {

// The application on the headless platform, with its own game screen and no input yet.
class Flow : public ::testing::Test {
protected:
    // The loop must have begun before anything steps it. A failed create() is fatal here, and
    // GoogleTest then skips the test body, so no test runs on a half-built application.
    void SetUp() override {
        app = std::make_unique<Application>(platform, AppPaths{"no-data-here", records.path()});
        ASSERT_TRUE(app->create("Marshfire", 640, 480));
        app->show();
        app->loop().begin();
        // The pages shown unasked have tests of their own (TipFlow); here they stay away.
        app->options().setControlsTip(tipsShown);
        app->options().setShowcase(tipsShown);
        drain();
    }

    // Stops at a quit as well, since events still queued then might not be taken any more and the
    // wait would not end.
    void drain() {
        while (platform.pendingEvents() > 0 && !app->loop().quitReceived()) app->loop().step();
    }
    // Counts the loop's intervals and not its steps, because one step need not complete an
    // interval. The target is relative to the current count, so calls can follow one another. A
    // quit ends the wait early.
    void ticks(int n) {
        const int64_t target = app->loop().intervals() + n;
        while (app->loop().intervals() < target && !app->loop().quitReceived()) app->loop().step();
    }
    // Both events are queued before the loop runs, so the key is pressed and released within one
    // drain. Tests that need a held key push keyDown on its own.
    void key(int vk) {
        platform.push(Event::keyDown(vk));
        platform.push(Event::keyUp(vk));
        drain();
    }
    // A key, then the ticks a standard-style dialog needs to act on it.
    void keyAndSettle(int vk) {
        key(vk);
        ticks(3);
    }
    GameScreenBase& game() { return *app->screens().mainScreen(); }
    // Null when no dialog is open and also when the top one is not a DialogScreen, so check it
    // before use.
    DialogScreen* top() { return dynamic_cast<DialogScreen*>(app->screens().topDialog()); }
    bool gameIsActive() { return app->screens().activeScreen() == app->screens().mainScreen(); }

    // Declared before app, the directory and the platform outlive the application that uses them.
    TempDirectory records;
    HeadlessPlatform platform{1000};
    std::unique_ptr<Application> app;
    // Read once in SetUp, so a derived fixture has to set it in its constructor.
    int tipsShown = 0;
};

TEST_F(Flow, AKeyAfterStartUpStartsPlayAndTheMenuThenHasNoContinueBeforeAPause) {
    EXPECT_EQ(game().getMode(), PlayIdle);
    EXPECT_TRUE(app->noGameYet());
    EXPECT_EQ(app->options().continueFlag(), 0);
    key(vk::Space);
    EXPECT_EQ(game().getMode(), PlayGame);
    EXPECT_FALSE(app->noGameYet());
    EXPECT_EQ(app->options().continueFlag(), 1);
    EXPECT_TRUE(app->hintShown());
}

TEST_F(Flow, RightAfterStartUpTheMenuHasNoContinue) {
    app->command(Command::MainMenu);
    ASSERT_NE(dynamic_cast<MainMenu*>(top()), nullptr);
    ticks(1);
    const auto* first = top()->widget(1);
    nlohmann::json report;
    top()->report(report);
    EXPECT_EQ(report["entries"][0]["name"], "New game");
    EXPECT_EQ(report["entries"][0]["command"], 1);
    EXPECT_NE(first, nullptr);
}

TEST_F(Flow, FiveIdleSecondsStartPlay) {
    ticks(100); // 4.5 s of 45 ms ticks
    EXPECT_EQ(game().getMode(), PlayIdle);
    // 120 ticks make 5.4 s. The five seconds run out between tick 111 (4.995 s) and tick 112 (5.04
    // s), well inside these twenty.
    ticks(20);
    EXPECT_EQ(game().getMode(), PlayGame);
}

TEST_F(Flow, EscapePausesAndASecondEscapeOpensTheMenuWhichEscapeClosesAgain) {
    key(vk::Space);
    // The key sets the PlayGame mode; the state within that mode is forced here so that Escape
    // finds a game in progress.
    game().setState(GamePlaying);
    key(vk::Escape);
    EXPECT_EQ(game().state(), GamePaused);
    EXPECT_EQ(app->screens().dialogCount(), 0) << "pausing opens no dialog";
    key(vk::Escape);
    ASSERT_EQ(app->screens().dialogCount(), 1);
    EXPECT_NE(dynamic_cast<MainMenu*>(top()), nullptr);
    ticks(1);
    keyAndSettle(vk::Escape);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_TRUE(gameIsActive());
    EXPECT_EQ(app->screens().lastDialogCancelled(), 1);
    EXPECT_EQ(game().state(), GamePaused) << "closing the menu without a command leaves the game paused";
}

TEST_F(Flow, ContinueResumesAPausedGame) {
    key(vk::Space);
    game().setState(GamePaused);
    app->command(Command::Resume);
    EXPECT_EQ(game().state(), GamePlaying);
}

TEST_F(Flow, DeactivatingWhileReadyPauses) {
    key(vk::Space);
    game().setState(GameReady);
    platform.push(Event::activate(false));
    drain();
    EXPECT_EQ(game().state(), GamePaused);
    EXPECT_TRUE(app->window().inactive());
}

TEST_F(Flow, OnlyTheLowByteOfACommandCountsAndUnknownOnesReturnZero) {
    // 300 is 256 + 44, so both calls reach the same command, 44, which nothing handles.
    EXPECT_EQ(app->command(300), app->command(44));
    EXPECT_EQ(app->command(300), 0);
    EXPECT_EQ(app->command(256), 1) << "256 is command 0, which is handled";
    EXPECT_EQ(game().backgroundColour(), 0xFF0000u);
    EXPECT_EQ(game().backgroundFill(), 0);
}

TEST_F(Flow, WithMouseControlsTheCursorHidesInPlayAndShowsWhenPaused) {
    app->options().setControls(1);
    ticks(1);
    EXPECT_TRUE(app->window().cursorShown()) << "shown on the title picture";
    key(vk::Space);
    game().setState(GameReady);
    ticks(1);
    EXPECT_FALSE(app->window().cursorShown());
    game().setState(GamePlaying);
    ticks(1);
    EXPECT_FALSE(app->window().cursorShown());
    game().setState(GamePaused);
    ticks(1);
    EXPECT_TRUE(app->window().cursorShown());
    // The order matters: opening the menu first and then forcing the game to Playing leaves the
    // dialog as the reason for the cursor to show.
    app->command(Command::MainMenu);
    game().setState(GamePlaying);
    ticks(1);
    EXPECT_TRUE(app->window().cursorShown()) << "always shown while a dialog is active";
}

TEST_F(Flow, NewGameDuringAScoredGameAsksFirstAndOkStartsIt) {
    key(vk::Space);
    app->options().setScore(50);
    // Cleared so that a 1 at the end shows that command 1 has run.
    app->options().setContinueFlag(0);
    (void)app->options().save(app->profile().records());
    app->command(Command::MainMenu);
    ticks(1);
    keyAndSettle(vk::Return); // "New game" is focused first
    auto* box = dynamic_cast<MessageDialog*>(top());
    ASSERT_NE(box, nullptr) << "the confirmation question";
    EXPECT_EQ(app->screens().dialogCount(), 1) << "the menu was removed before the question opened";
    // The second button is Cancel, so Return alone would start nothing; Left has to move to Ok
    // first.
    EXPECT_EQ(box->focusedWidget(), static_cast<Widget*>(box->secondButton()));
    EXPECT_EQ(app->options().continueFlag(), 0);
    ticks(1); // the question is shown and takes keys
    key(vk::Left);
    keyAndSettle(vk::Return);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(app->screens().lastDialogCancelled(), 0);
    EXPECT_EQ(app->screens().lastDialogCommand(), 1u);
    EXPECT_EQ(app->options().continueFlag(), 1) << "command 1 ran";
}

TEST_F(Flow, CancellingTheQuestionRunsNoCommand) {
    key(vk::Space);
    // A new game would set the flag to 1, so finding it still 0 shows that none was started.
    app->options().setContinueFlag(0);
    app->command(Command::AskNewGame);
    ticks(1);
    keyAndSettle(vk::Return);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(app->screens().lastDialogCancelled(), 1);
    EXPECT_EQ(app->options().continueFlag(), 0);
}

TEST_F(Flow, ExitAsksAndOkQuits) {
    key(vk::Space);
    app->command(Command::AskQuit);
    auto* box = dynamic_cast<MessageDialog*>(top());
    ASSERT_NE(box, nullptr);
    nlohmann::json report;
    box->report(report);
    EXPECT_EQ(report["message"], "Quit the game?");
    ticks(1);
    key(vk::Left);
    // The plain key is enough, as the ticks below give the dialog time to act; they stop early
    // once the quit arrives.
    key(vk::Return);
    ticks(5);
    EXPECT_TRUE(app->loop().quitReceived());
}

TEST_F(Flow, AFinishedGameWithAGoodScoreEntersTheTableAndStartsANewGame) {
    key(vk::Space);
    app->options().setScore(777);
    app->options().setLastName("Ada");
    app->options().setContinueFlag(0);
    // The score has to be set before the mode changes, because the ticks that follow use it to
    // decide whether to ask for a name.
    game().setMode(PlayOver);
    ticks(2);
    ASSERT_NE(dynamic_cast<NameEntryDialog*>(top()), nullptr) << "the name is asked for";
    EXPECT_EQ(app->profile().nameBuffer(), "Ada");
    keyAndSettle(vk::Return); // Ok has the focus
    EXPECT_TRUE(gameIsActive());
    TopTenTable table;
    // Tables are looked up by game type and level. The new game has already started by now, but it
    // left both as they were, so the current options still lead to the right table.
    ASSERT_TRUE(table.load(app->profile().records(), app->options().gameType(), app->options().level()));
    EXPECT_EQ(table.score(0), 777);
    EXPECT_EQ(table.name(0), "Ada");
    EXPECT_EQ(app->options().score(), 0);
    EXPECT_EQ(game().getMode(), PlayGame);
}

TEST_F(Flow, CancellingTheNameEntryStartsANewGameAndLeavesTheTable) {
    key(vk::Space);
    app->options().setScore(777);
    game().setMode(PlayOver);
    ticks(2);
    ASSERT_NE(dynamic_cast<NameEntryDialog*>(top()), nullptr);
    keyAndSettle(vk::Escape);
    EXPECT_TRUE(gameIsActive());
    EXPECT_EQ(game().getMode(), PlayGame);
    TopTenTable table;
    // The records directory belongs to this one test, so a failed load means that no table was
    // written.
    EXPECT_FALSE(table.load(app->profile().records(), app->options().gameType(), app->options().level()));
}

TEST_F(Flow, AFinishedGameWithoutAScoreLeavesTheTableAndStartsANewGame) {
    key(vk::Space);
    app->options().setScore(0);
    game().setMode(PlayOver);
    ticks(1);
    TopTenTable table;
    EXPECT_FALSE(table.load(app->profile().records(), app->options().gameType(), app->options().level()));
    EXPECT_EQ(game().getMode(), PlayGame);
}

TEST_F(Flow, ADialogCancelledAfterTheGameEndedStartsANewGame) {
    key(vk::Space);
    app->command(Command::AskNewGame);
    // The game ends beneath an open question. Escape then refuses it and no command runs, yet the
    // finished game still has to give way to a new one once the dialog is gone.
    game().setMode(PlayOver);
    ticks(1);
    keyAndSettle(vk::Escape);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(game().getMode(), PlayGame);
}

TEST_F(Flow, DemoIsLeftForTheMenuByAnyKey) {
    key(vk::Space);
    app->command(Command::Demo);
    EXPECT_EQ(game().getMode(), PlayDemo);
    key(vk::A);
    EXPECT_NE(dynamic_cast<MainMenu*>(top()), nullptr);
}

TEST_F(Flow, ClosingDuringTheDemoKeepsThePlayersStoredOptions) {
    key(vk::Space);
    app->options().setGameType(GameType::Blitz);
    app->options().setLevel(2);
    app->command(Command::Demo); // writes the player's options, then plays
    ASSERT_EQ(game().getMode(), PlayDemo);
    // What the demo plays with while it runs.
    app->options().setGameType(GameType::Sniper);
    app->options().setLevel(0);
    app->options().setScore(120);
    // Ending the loop while the demo runs must not let the demo's values (Sniper, level 0, score
    // 120) reach the stored record.
    EXPECT_EQ(app->loop().end(), 0);
    OptionsRecord stored;
    // Read through a new RecordStore, so the result comes from the directory and not from anything
    // the application holds.
    ASSERT_TRUE(stored.load(RecordStore(records.path())));
    EXPECT_EQ(stored.gameType(), GameType::Blitz);
    EXPECT_EQ(stored.level(), 2);
    EXPECT_EQ(stored.score(), 0);
}

TEST_F(Flow, OptionsAppliedDuringTheDemoOutliveIt) {
    key(vk::Space);
    app->options().setGameType(GameType::Blitz);
    app->command(Command::Demo);
    app->command(Command::MainMenu);
    // What the options dialog's Ok leaves in memory, while the demo plays with its own game.
    app->options().setSound(0);
    app->options().setVolume(2);
    app->options().setGameType(GameType::Sniper);
    // Applying has to split what is in memory: sound and volume go into the record, while the
    // Sniper type is the demo's and must not replace Blitz there.
    app->command(Command::ApplyOptions);
    keyAndSettle(vk::Escape);
    ASSERT_EQ(game().getMode(), PlayDemo);
    app->command(Command::MainMenu); // reads the record back
    EXPECT_EQ(app->options().sound(), 0);
    EXPECT_EQ(app->options().volume(), 2);
    EXPECT_EQ(app->options().gameType(), GameType::Blitz) << "the player's game, not the demo's";
}

// The key that leaves the demo is used up whole: its release, and its auto-repeat while it is held,
// must not choose the first entry of the menu it opened.
TEST_F(Flow, TheKeyThatOpensTheMenuFromTheDemoChoosesNothingInIt) {
    key(vk::Space);
    for (const int k : {vk::Space, vk::Return}) {
        SCOPED_TRACE(k);
        app->command(Command::Demo);
        ticks(2);
        ASSERT_EQ(game().getMode(), PlayDemo);
        platform.push(Event::keyDown(k));
        drain();
        ASSERT_NE(dynamic_cast<MainMenu*>(top()), nullptr);
        // Three ticks are what a dialog needs to act on a key, so a wrong choice would have shown
        // by the checks below.
        ticks(3);
        platform.push(Event::keyDown(k)); // auto-repeat
        drain();
        ticks(2);
        platform.push(Event::keyUp(k));
        drain();
        ticks(3);
        ASSERT_EQ(app->screens().dialogCount(), 1) << "the menu stays open";
        EXPECT_EQ(top()->state(), ScreenActive);
        EXPECT_EQ(top()->chosen(), nullptr);
        EXPECT_EQ(game().getMode(), PlayDemo);
        // The next press is the player's own and works as usual.
        keyAndSettle(vk::Escape);
        ASSERT_EQ(app->screens().dialogCount(), 0);
    }
}

TEST_F(Flow, AKeyReleaseLostToADeactivationSwallowsNoLaterPress) {
    key(vk::Space);
    app->command(Command::Demo);
    platform.push(Event::keyDown(vk::Space));
    drain();
    ASSERT_NE(dynamic_cast<MainMenu*>(top()), nullptr);
    ticks(2);
    // Losing the window has to end the wait for the release of Space. Otherwise the press of Space
    // further down would be swallowed as a repeat of the first one and the menu would stay open.
    platform.push(Event::activate(false)); // the release goes to another window
    platform.push(Event::activate(true));
    drain();
    ticks(1);
    keyAndSettle(vk::Down);
    keyAndSettle(vk::Space);
    EXPECT_EQ(app->screens().dialogCount(), 0) << "the second entry was chosen";
    EXPECT_EQ(game().getMode(), PlayGame);
}

TEST_F(Flow, HarnessReportListsEachDialogWithItsFocus) {
    key(vk::Space);
    app->command(Command::MainMenu);
    ticks(1);
    // Sent directly, the command leaves the menu open, so two dialogs are listed, the older one
    // first. Chosen from the menu, the same question would replace it.
    app->command(Command::AskNewGame);
    ticks(1);
    nlohmann::json report;
    app->report(report);
    ASSERT_EQ(report["dialogs"].size(), 2u);
    EXPECT_EQ(report["dialogs"][0]["class"], "MainMenu");
    EXPECT_EQ(report["dialogs"][0]["focusEntry"], "Continue") << "a game has been started";
    EXPECT_EQ(report["dialogs"][1]["class"], "MessageDialog");
    EXPECT_EQ(report["dialogs"][1]["state"], 1);
    EXPECT_EQ(report["dialogs"][1]["focusText"], "Cancel");
    EXPECT_EQ(report["dialogs"][1]["chosen"], -1);
}

} // namespace

namespace {

// The same application with the controls tip and the showcase page switched on.
class TipFlow : public Flow {
protected:
    // Constructors run before SetUp, so SetUp already finds the 1.
    TipFlow() { tipsShown = 1; }
    void click(const Rect& r) {
        // Without pictures the widgets are narrow: their middle is always inside.
        const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
        platform.push(Event::mouse(Event::Type::LeftDown, x, y));
        platform.push(Event::mouse(Event::Type::LeftUp, x, y));
        drain();
    }
};

TEST_F(TipFlow, TheControlsTipComesBeforeTheFirstStartOnly) {
    key(vk::Space);
    auto* tip = dynamic_cast<ControlsTipDialog*>(top());
    ASSERT_NE(tip, nullptr) << "the first start shows the controls page";
    EXPECT_EQ(tip->pageNumber(), 7);
    EXPECT_EQ(tip->title(), "Controls");
    EXPECT_EQ(game().getMode(), PlayIdle);
    ticks(1);
    keyAndSettle(vk::Escape);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(app->screens().lastDialogCancelled(), 0) << "Escape acts as Ok";
    EXPECT_EQ(app->screens().lastDialogCommand(), 102u);
    EXPECT_EQ(game().getMode(), PlayGame) << "leaving the tip starts play";
    EXPECT_EQ(app->options().controlsTip(), 1) << "the box was left unchecked";
    EXPECT_EQ(app->options().continueFlag(), 1);
}

TEST_F(TipFlow, AfterTheTipEveryStartOfTheRunPlaysAtOnce) {
    key(vk::Space);
    ASSERT_NE(dynamic_cast<ControlsTipDialog*>(top()), nullptr);
    // Closed without its Ok (as a cancelled dialog ends), the tip leaves the title showing.
    top()->setState(ScreenClosed);
    ticks(1);
    ASSERT_EQ(app->screens().dialogCount(), 0);
    ASSERT_EQ(game().getMode(), PlayIdle) << "a tip closed without its command starts nothing";
    // The option is still 1 here, so what keeps the tip away is that it has been shown in this
    // run.
    key(vk::Space);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(game().getMode(), PlayGame) << "the second start plays at once";
}

TEST_F(TipFlow, DontShowAgainSwitchesTheControlsTipOff) {
    key(vk::Space);
    auto* tip = dynamic_cast<ControlsTipDialog*>(top());
    ASSERT_NE(tip, nullptr);
    ticks(1);
    click(tip->dontShow()->rect());
    EXPECT_TRUE(tip->dontShow()->isChecked());
    click(tip->okButton()->rect());
    ticks(3);
    EXPECT_EQ(app->screens().dialogCount(), 0);
    EXPECT_EQ(app->options().controlsTip(), 0);
}

TEST_F(TipFlow, ExitShowsTheShowcaseWhoseEscapeQuits) {
    key(vk::Space);
    keyAndSettle(vk::Escape); // the controls tip
    // With the showcase switched on, the same command opens this page in place of the question
    // that Flow gets, and Escape quits instead of going back.
    app->command(Command::AskQuit);
    auto* showcase = dynamic_cast<ShowcaseDialog*>(top());
    ASSERT_NE(showcase, nullptr);
    EXPECT_EQ(showcase->pageNumber(), 10);
    EXPECT_EQ(showcase->title(), "Check this out");
    ticks(1);
    keyAndSettle(vk::Escape);
    EXPECT_TRUE(app->loop().quitReceived());
}

// The page number depends on the language: language 1 adds 4 to the page of language 0, so Help
// goes from 0 to 4 and About from 9 to 13.
TEST_F(TipFlow, HelpAndAboutShowTheirPagesInTheOptionsLanguage) {
    struct Case {
        int command, language, page;
        const char* title;
    } cases[] = {{109, 0, 0, "Help"}, {108, 0, 9, "About"}, {109, 1, 4, "Help"}, {108, 1, 13, "About"}};
    for (const Case& c : cases) {
        app->options().setLanguage(c.language);
        ASSERT_TRUE(app->command(c.command));
        auto* page = dynamic_cast<OkDialog*>(top());
        ASSERT_NE(page, nullptr) << c.command;
        EXPECT_EQ(page->pageNumber(), c.page) << c.command;
        EXPECT_EQ(page->title(), c.title);
        EXPECT_EQ(dynamic_cast<TipDialog*>(page), nullptr);
        ticks(1);
        keyAndSettle(vk::Escape);
        EXPECT_EQ(app->screens().dialogCount(), 0) << "Escape closes " << c.title;
    }
}

} // namespace
