/*
 * Drives the game screen as a player would, with clicks, keys and clock ticks, and reads back its
 * state, numbers, world and painted pixels. A mode says whether a game, a demo or nothing runs;
 * within it, a state leads from ready through playing to game over. The fixture supplies the
 * clock, the options that hold the score, and a record store, all shared between the test and the
 * screen. Shots and reloads keep the gun busy for some ticks, so tests wait for it between
 * actions, and most clear the targets first to decide hits themselves.
 */
#include "ScreenFixture.h"
#include "files/AssetNumbers.h"
#include "game/GameRules.h"
#include "game/SavedGame.h"

#include <limits>
#include <string>

TEST(GameScreen, StartsIdleWithTheTitleAndANewGameIsReady) {
    ScreenFixture f;
    EXPECT_EQ(f.screen.getMode(), PlayIdle);
    EXPECT_FALSE(f.screen.world().active());
    EXPECT_FALSE(f.screen.button(sprite::MenuButton).visible);
    f.screen.newGame();
    EXPECT_EQ(f.screen.getMode(), PlayGame);
    EXPECT_EQ(f.screen.state(), GameReady);
    // The countdown runs in ticks, so the 500 ticks below, without any input, are enough to start
    // play.
    EXPECT_EQ(f.screen.countdown(), 500);
    EXPECT_TRUE(f.screen.notice(sprite::ReadyNotice).visible);
    EXPECT_TRUE(f.screen.button(sprite::MenuButton).visible);
    EXPECT_EQ(f.screen.minutesNumber().text(), "00");
    // The countdown alone starts the game.
    for (int i = 0; i < 500; ++i) f.tick();
    EXPECT_EQ(f.screen.state(), GamePlaying);
    EXPECT_FALSE(f.screen.notice(sprite::ReadyNotice).visible);
}

TEST(GameScreen, AClickInReadyOnlyStartsTheGame) {
    ScreenFixture f;
    f.screen.newGame();
    // The click is at the sight, where it would fire during play. Both shells are still in the gun
    // afterwards, so the click that starts the game is used up by starting it.
    f.screen.onMouseDown(329, 307);
    EXPECT_EQ(f.screen.state(), GamePlaying);
    EXPECT_EQ(f.screen.hits() + f.screen.misses(), 0);
    EXPECT_EQ(f.screen.world().shellsLoaded(), 2);
}

TEST(GameScreen, WithKeyboardControlsAClickAimsButOnlyFireShoots) {
    ScreenFixture f(GameType::Crossfire, /*controls keys*/ 0);
    f.startPlaying();
    f.screen.onMouseDown(100, 100);
    EXPECT_EQ(f.screen.world().shellsLoaded(), 2);
    EXPECT_EQ(f.screen.misses(), 0);
    f.screen.onKeyDown(vk::Space);
    EXPECT_EQ(f.screen.world().shellsLoaded(), 1);
    // The targets were not cleared, so the shot may hit or miss; only the sum is certain.
    EXPECT_EQ(f.screen.hits() + f.screen.misses(), 1);
    // The right button does not reload with keyboard controls; Control does.
    f.waitForIdleGun();
    // A second shot empties the gun, so there is room for shells and a right click that does
    // nothing cannot be put down to a full gun.
    f.screen.onKeyDown(vk::Space);
    f.waitForIdleGun();
    f.screen.onRightDown(300, 300);
    // The gun was idle just before, so a busy gun here could only come from the right click.
    EXPECT_FALSE(f.screen.world().gunBusy());
    f.screen.onKeyDown(vk::Control);
    EXPECT_TRUE(f.screen.world().gunBusy());
}

TEST(GameScreen, AccuracyCountsHitsOverShots) {
    struct Case {
        bool hit;
        int accuracy;
    } cases[] = {{true, 100}, {false, 0}};
    for (const Case& c : cases) {
        ScreenFixture f;
        f.startPlaying();
        // Before the first shot the accuracy is 0, which avoids dividing by zero shots.
        EXPECT_EQ(f.screen.accuracy(), 0);
        f.clearTargets();
        if (c.hit) f.targetOnSight();
        f.screen.onMouseDown(329, 307);
        EXPECT_EQ(f.screen.hits(), c.hit ? 1 : 0);
        EXPECT_EQ(f.screen.accuracy(), c.accuracy);
        EXPECT_EQ(f.screen.accuracyNumber().text(), std::to_string(c.accuracy));
    }
    ScreenFixture f;
    f.startPlaying();
    f.clearTargets();
    f.targetOnSight();
    f.screen.fire();
    f.waitForIdleGun();
    // The hit target is cleared away so that the second shot surely misses: one hit in two shots
    // gives 50.
    f.clearTargets();
    f.screen.fire();
    f.waitForIdleGun();
    f.screen.fire(); // empty: counts nothing
    EXPECT_EQ(f.screen.hits(), 1);
    EXPECT_EQ(f.screen.misses(), 1);
    EXPECT_EQ(f.screen.accuracy(), 50);
}

TEST(GameScreen, AShotAtAFallingTargetScoresItsFallingPoints) {
    ScreenFixture f;
    f.startPlaying();
    f.clearTargets();
    Target& t = f.targetOnSight();
    f.screen.fire();
    ASSERT_EQ(t.kind, TargetHit);
    const int afterFirst = f.services.opts.score();
    // The style is read before the second shot, because the points expected below depend on how
    // the target was falling when it was hit.
    const FallStyle style = t.fallStyle;
    f.waitForIdleGun();
    // Keep it under the sight while it falls.
    t.worldX = 329 - f.screen.world().cameraX();
    // A screen position is the world position plus the camera's, so subtracting the camera from
    // the sight's 307 gives the world row that lies under it. followCamera then applies the new
    // place before the shot.
    t.worldY = 307 - f.screen.world().cameraY();
    t.followCamera(f.screen.world().cameraX(), f.screen.world().cameraY());
    f.screen.fire();
    // A target that is already falling counts as a hit again, but scores by its fall: 20 tumbling,
    // 10 fluttering and 5 otherwise.
    EXPECT_EQ(f.screen.hits(), 2);
    EXPECT_EQ(f.services.opts.score() - afterFirst, style == FallStyle::Tumbling     ? 20
                                                    : style == FallStyle::Fluttering ? 10
                                                                                     : 5);
    EXPECT_EQ(f.screen.scoreNumber().text(), std::to_string(f.services.opts.score()));
}

TEST(GameScreen, TheClockSkipsStallsAndDialogTime) {
    ScreenFixture f;
    f.startPlaying();
    for (int i = 0; i < 20; ++i) f.tick(50);
    EXPECT_EQ(f.screen.elapsedMs(), 1000);
    // A gap this long adds nothing at all to the clock; it is not cut to some maximum. Ticks of
    // 1000 ms still count in full, as the time limit test relies on.
    f.tick(2000); // a stalled frame
    EXPECT_EQ(f.screen.elapsedMs(), 1000);
    f.tick(50);
    EXPECT_EQ(f.screen.elapsedMs(), 1050);

    f.screen.pause(); // a dialog opens
    // The clock moves on without a tick. resume must start measuring from the new time, so that
    // the next tick adds its 50 ms and not the minute before it.
    f.services.clock += 60000;
    f.screen.resume();
    f.tick(50);
    EXPECT_EQ(f.screen.elapsedMs(), 1100);
    EXPECT_EQ(f.screen.secondsNumber().text(), "01");
}

TEST(GameScreen, TimeLimitEndsOnTheFirstTickPastIt) {
    for (int limit : {0, 1, 2}) {
        ScreenFixture f(GameType::Blitz, 1, limit);
        f.startPlaying();
        // The loops below step by no more than 1000 ms, since a much longer tick would be dropped
        // as a stall and the elapsed time would never reach the limit.
        const int32_t end = GameScreen::timeLimit(limit);
        // Step the clock in whole ticks right up to the limit.
        while (f.screen.elapsedMs() + 1000 <= end) f.tick(1000);
        while (f.screen.elapsedMs() < end) f.tick(std::min(1000, int(end - f.screen.elapsedMs())));
        ASSERT_EQ(f.screen.elapsedMs(), end);
        EXPECT_EQ(f.screen.state(), GamePlaying) << "limit " << limit;
        // Reaching the limit exactly still leaves the game running; a single millisecond more ends
        // it.
        f.tick(1);
        EXPECT_EQ(f.screen.state(), GameOverState) << "limit " << limit;
        EXPECT_TRUE(f.screen.notice(sprite::GameOverNotice).visible);
        // One of two sounds with consecutive numbers is played, so either is accepted.
        EXPECT_TRUE(f.services.sounds.heard(sound::GameOver) || f.services.sounds.heard(sound::GameOver + 1));
    }
}

TEST(GameScreen, SniperCountsRoundsAndEndsOnlyOnceTheGunIsIdle) {
    ScreenFixture f(GameType::Sniper);
    f.startPlaying();
    EXPECT_EQ(f.screen.ammunition(), 20);
    // Sniper has no clock to show: the minutes number displays the rounds left and the seconds are
    // hidden.
    EXPECT_EQ(f.screen.minutesNumber().text(), "20");
    EXPECT_FALSE(f.screen.secondsNumber().glyph(0).visible);
    f.clearTargets();
    int shots = 0;
    // The bound of 40 shots ends the loop even if firing stopped using up rounds.
    while (f.screen.ammunition() > 0 && shots < 40) {
        if (f.screen.world().shellsLoaded() == 0) {
            f.screen.reload();
            // Reloading does not count as a shot, so a reload without effect would repeat forever.
            // The assertion leaves the test instead.
            ASSERT_TRUE(f.screen.world().gunBusy());
        } else {
            f.screen.fire();
            ++shots;
        }
        f.waitForIdleGun();
    }
    f.tick();
    // The two shells loaded at the start belong to the 20 rounds, and a round is used up by
    // firing, not by loading. Nine reloads of two therefore complete the 20 shots.
    EXPECT_EQ(shots, 20);
    EXPECT_EQ(f.screen.misses(), 20);
    EXPECT_EQ(f.screen.state(), GameOverState);

    // The last shell fired: the game waits for the gun to come back.
    ScreenFixture g(GameType::Sniper);
    g.startPlaying();
    g.clearTargets();
    // Stops with two rounds left and an empty gun, so that the last load can be fired step by step
    // below.
    while (g.screen.ammunition() > 2 || g.screen.world().shellsLoaded() > 0) {
        if (g.screen.world().shellsLoaded() == 0)
            g.screen.reload();
        else
            g.screen.fire();
        g.waitForIdleGun();
    }
    ASSERT_EQ(g.screen.ammunition(), 2);
    g.screen.reload();
    g.waitForIdleGun();
    g.screen.fire();
    g.waitForIdleGun();
    g.screen.fire();
    EXPECT_EQ(g.screen.ammunition(), 0);
    // No wait comes between the last shot and this tick, so the rounds are at zero while the gun
    // still moves.
    g.tick();
    EXPECT_EQ(g.screen.state(), GamePlaying) << "the gun is still busy";
    g.waitForIdleGun();
    g.tick();
    EXPECT_EQ(g.screen.state(), GameOverState);
}

TEST(GameScreen, SniperWaitsForAFallingTargetAndEndsSoonAfter) {
    // The last round brings down a target; the game ends once it has fallen out of the world. A
    // hit carrier falls in the trailing style, which used to hold the end until it had drifted
    // to a world side, hundreds of ticks later.
    for (bool carrier : {false, true}) {
        ScreenFixture f(GameType::Sniper);
        f.startPlaying();
        f.clearTargets();
        while (f.screen.ammunition() > 1) {
            if (f.screen.world().shellsLoaded() == 0)
                f.screen.reload();
            else
                f.screen.fire();
            f.waitForIdleGun();
        }
        // Rounds are loaded in pairs, so the one left is already in the gun and needs no reload.
        ASSERT_EQ(f.screen.ammunition(), 1);
        Target& t = f.targetOnSight();
        // The flag is set before the shot because a hit carrier gets its own style of falling.
        t.carrier = carrier;
        f.screen.fire();
        ASSERT_EQ(t.kind, TargetHit);
        f.waitForIdleGun();
        // The gun is idle and no round is left, so only the falling target can still hold the game
        // open at this tick.
        f.tick();
        EXPECT_EQ(f.screen.state(), GamePlaying) << "carrier " << carrier;
        // The slowest fall drops 2 pixels a tick from the sight to the bottom of the world.
        int ticks = 0;
        for (; ticks < 2000 && f.screen.state() == GamePlaying; ++ticks) f.tick();
        EXPECT_EQ(f.screen.state(), GameOverState) << "carrier " << carrier;
        // At 2 pixels a tick, 250 ticks are a fall of 500 pixels. The loop's 2000 merely keeps a
        // game that never ends from hanging the test.
        EXPECT_LT(ticks, 250) << "carrier " << carrier;
        EXPECT_NE(t.kind, TargetHit) << "carrier " << carrier;
    }
}

TEST(GameScreen, SavesAndLoadsTheTwentyEightByteRecord) {
    ScreenFixture f(GameType::Sniper);
    f.startPlaying();
    f.clearTargets();
    f.targetOnSight();
    f.screen.fire();
    f.waitForIdleGun();
    ASSERT_TRUE(f.screen.saveGame(0));
    std::array<uint8_t, 28> bytes{};
    ASSERT_TRUE(f.services.store.read(0, bytes));
    const SavedGame saved = SavedGame::fromBytes(bytes);
    EXPECT_EQ(saved.hits, 1);
    // One of the two loaded shells has been fired, and the 19 rounds include the one still in the
    // gun.
    EXPECT_EQ(saved.shells, 1);
    EXPECT_EQ(saved.ammunition, 19);
    EXPECT_EQ(saved.score, f.services.opts.score());

    // Each fixture has its own directory, so the second screen sees no record until one is written
    // or copied there.
    ScreenFixture g(GameType::Sniper);
    ASSERT_TRUE(g.screen.loadGame(0) == false) << "another directory: nothing to load";
    const std::array<uint8_t, 20> shortRecord{};
    ASSERT_TRUE(g.services.store.write(0, shortRecord));
    EXPECT_FALSE(g.screen.loadGame(0)) << "a short record";
    EXPECT_EQ(g.screen.getMode(), PlayIdle) << "nothing changes";
    // Overwriting must be allowed, because the short record still lies at this path.
    std::filesystem::copy(f.services.store.pathOf(0), g.services.store.pathOf(0),
                          std::filesystem::copy_options::overwrite_existing);
    ASSERT_TRUE(g.screen.loadGame(0));
    EXPECT_EQ(g.screen.getMode(), PlayGame);
    // A loaded game waits in the ready state, as a new one does, and needs a key or click before
    // play goes on.
    EXPECT_EQ(g.screen.state(), GameReady);
    EXPECT_EQ(g.screen.hits(), 1);
    EXPECT_EQ(g.screen.ammunition(), 19);
    EXPECT_EQ(g.screen.world().shellsLoaded(), 1);
    EXPECT_EQ(g.services.opts.score(), saved.score);
    EXPECT_EQ(g.screen.minutesNumber().text(), "19");
}

TEST(GameScreen, ASniperGameSavedDuringAReloadPlaysToItsEnd) {
    // Saved with one shell in and an even count of rounds, the game runs down to one round and an
    // empty gun; the end waits for none and a full reload needs two.
    ScreenFixture f(GameType::Sniper);
    f.startPlaying();
    f.clearTargets();
    f.screen.fire();
    f.waitForIdleGun();
    f.screen.fire();
    f.waitForIdleGun();
    f.screen.reload();
    while (f.screen.world().shellsLoaded() < 1) f.tick();
    // The first shell is in but the reload is not over, so the game is saved with one shell and 18
    // rounds.
    ASSERT_TRUE(f.screen.world().gunBusy());
    ASSERT_TRUE(f.screen.saveGame(0));

    ScreenFixture g(GameType::Sniper);
    std::filesystem::copy(f.services.store.pathOf(0), g.services.store.pathOf(0));
    ASSERT_TRUE(g.screen.loadGame(0));
    // Loading leaves the game ready; Return starts play.
    g.screen.onKeyDown(vk::Return);
    g.clearTargets();
    // With one shell in and 18 rounds, the first shot leaves 17 and an empty gun. Eight full loads
    // bring that down to one round, which needs a reload with a single shell.
    ASSERT_EQ(g.screen.ammunition(), 18);
    ASSERT_EQ(g.screen.world().shellsLoaded(), 1);
    int shots = 0;
    for (int i = 0; i < 3000 && g.screen.state() == GamePlaying; ++i) {
        // An action is taken only while the gun is idle, and the tick below runs in either case so
        // that a busy gun can finish.
        if (!g.screen.world().gunBusy()) {
            if (g.screen.world().shellsLoaded() > 0) {
                g.screen.fire();
                ++shots;
            } else {
                g.screen.reload();
            }
        }
        g.tick();
    }
    EXPECT_EQ(g.screen.state(), GameOverState);
    EXPECT_EQ(g.screen.ammunition(), 0);
    EXPECT_EQ(shots, 18) << "every round left is fired";
}

TEST(GameScreen, ACraftedSavedGameLoadsWithinWhatAGameCanReach) {
    // Counts near the 32-bit limits overflowed the accuracy and the score; the sanitizer build
    // stops on the first such overflow.
    constexpr int32_t hi = std::numeric_limits<int32_t>::max(), lo = std::numeric_limits<int32_t>::min();
    // In these rows the fifth value is the shells in the gun, the sixth the score and the seventh
    // the rounds.
    const SavedGame records[] = {
        {hi, hi, hi, hi, hi, hi, hi},   {lo, lo, lo, lo, lo, lo, lo},
        {hi, 1, 1000, 0, 2, 100, 20},   // hits + misses past the limit
        {3, 4, 1000, 0, 2, hi - 3, 20}, // the next hit's points past it
        {0, 0, -1, 0, 2, 0, 1},         // two shells in the gun and one round
    };
    for (GameType type : {GameType::Crossfire, GameType::Sniper}) {
        for (const SavedGame& record : records) {
            ScreenFixture f(type);
            ASSERT_TRUE(f.services.store.write(0, record.toBytes()));
            // Loading succeeds even for impossible counts: only the length decides whether a
            // record is accepted, and its values are brought into range.
            ASSERT_TRUE(f.screen.loadGame(0));
            const std::string which = "type " + std::to_string(int(type)) + ", hits " +
                                      std::to_string(record.hits) + ", score " + std::to_string(record.score);
            // The same limits are checked right after loading and again after play, since a value
            // that is just in range could leave it with the next hit or tick.
            auto expectWithinReach = [&] {
                EXPECT_GE(f.screen.hits(), 0) << which;
                EXPECT_LE(f.screen.hits(), SavedGame::MostShots + 10) << which;
                EXPECT_GE(f.screen.misses(), 0) << which;
                EXPECT_GE(f.screen.accuracy(), 0) << which;
                EXPECT_LE(f.screen.accuracy(), 100) << which;
                EXPECT_GE(f.services.opts.score(), 0) << which;
                EXPECT_EQ(f.screen.scoreNumber().text().find('-'), std::string::npos) << which;
                EXPECT_GE(f.screen.elapsedMs(), 0) << which;
                // The extra second leaves room for the tick that passes the limit, because the
                // game ends only after going past it.
                EXPECT_LE(f.screen.elapsedMs(), GameScreen::timeLimit(0) + 1000) << which;
                EXPECT_GE(f.screen.ammunition(), 0) << which;
                EXPECT_LE(f.screen.ammunition(), GameScreen::ammunitionLimit(0)) << which;
                if (type == GameType::Sniper) {
                    // The rounds include the shells in the gun, so there can never be more shells
                    // than rounds. The last row, with two shells and one round, tests this.
                    EXPECT_LE(f.screen.world().shellsLoaded(), f.screen.ammunition()) << which;
                }
            };
            expectWithinReach();
            f.screen.onKeyDown(vk::Return);
            f.clearTargets();
            for (int shot = 0; shot < 3; ++shot) {
                // A target is put on the sight for each shot, so that hits and points are added to
                // the loaded values where an overflow would appear.
                f.targetOnSight();
                f.screen.fire();
                f.waitForIdleGun();
            }
            for (int i = 0; i < 50; ++i) f.tick();
            expectWithinReach();
        }
    }
}

TEST(GameScreen, SavingInGameOverWritesNothingAndClearsTheScore) {
    ScreenFixture f;
    f.startPlaying();
    // A score other than zero is needed to see that the refused save still clears it.
    f.services.opts.setScore(150);
    f.screen.setState(GameOverState);
    EXPECT_FALSE(f.screen.saveGame(0));
    EXPECT_EQ(f.services.opts.score(), 0);
    std::array<uint8_t, 28> bytes{};
    EXPECT_FALSE(f.services.store.read(0, bytes));
    // Nor outside a game.
    ScreenFixture idle;
    EXPECT_FALSE(idle.screen.saveGame(0));
}

TEST(GameScreen, GameOverEndsOnAClickOrAKeyButNotADirection) {
    ScreenFixture f;
    f.startPlaying();
    f.screen.setState(GameOverState);
    f.screen.setState(GamePaused);
    EXPECT_EQ(f.screen.state(), GameOverState) << "a finished game cannot be paused";
    // A direction key may still be in use from steering when the game ends, so it must not dismiss
    // the result.
    f.screen.onKeyDown(vk::Left);
    EXPECT_EQ(f.screen.getMode(), PlayGame);
    f.screen.onKeyDown(vk::Space);
    EXPECT_EQ(f.screen.getMode(), PlayOver);
    // Only the mode moves on; the state inside it stays at game over.
    EXPECT_EQ(f.screen.state(), GameOverState);
}

TEST(GameScreen, KeyboardSteeringRampsUpToTwentyPixelsATick) {
    ScreenFixture f(GameType::Crossfire, 0);
    f.startPlaying();
    f.screen.onKeyDown(vk::Left);
    std::vector<int> moves;
    int last = f.screen.world().cameraX();
    // The multiplier climbs from 1 to 20, so 22 ticks are enough to reach the top and show it
    // there.
    for (int i = 0; i < 22; ++i) {
        f.tick();
        // Turning left increases the camera's x, so the moves are positive.
        moves.push_back(f.screen.world().cameraX() - last);
        last = f.screen.world().cameraX();
    }
    EXPECT_EQ(moves.front(), 8);     // multiplier 1, back layer share 8
    EXPECT_EQ(moves.back(), 8 * 20); // ramped to 20
    f.screen.onKeyUp(vk::Left);
    // The view keeps moving for a while after the key is released. 25 ticks outlast the run-down
    // from 20, and one more must then move nothing.
    for (int i = 0; i < 25; ++i) f.tick();
    last = f.screen.world().cameraX();
    f.tick();
    EXPECT_EQ(f.screen.world().cameraX(), last) << "the ramp runs down once the key is up";
}

TEST(GameScreen, TopRightButtonsActOnReleaseOutsidePlay) {
    ScreenFixture f;
    f.screen.newGame();
    f.screen.onMouseDown(610, 12); // quit button
    // Pressing only marks the button; the command is given when the mouse is released over it.
    EXPECT_TRUE(f.screen.button(sprite::QuitButton).pressed());
    f.screen.onMouseUp(610, 12);
    EXPECT_EQ(f.services.commands, std::vector<Command>{Command::AskQuit});
    EXPECT_FALSE(f.screen.button(sprite::QuitButton).pressed());
    f.screen.onMouseDown(580, 10);
    f.screen.onMouseUp(580, 10);
    EXPECT_TRUE(f.services.fullScreen);
    EXPECT_EQ(f.services.opts.fullScreen(), 1);
    f.screen.onMouseDown(496, 10);
    f.screen.onMouseUp(100, 100); // released elsewhere: nothing
    EXPECT_EQ(f.services.cardsOpened, 0);
    // While playing they do not react; the menu button does.
    f.screen.onKeyDown(vk::Return);
    ASSERT_EQ(f.screen.state(), GamePlaying);
    f.screen.onMouseDown(610, 12);
    EXPECT_FALSE(f.screen.button(sprite::QuitButton).pressed());
    f.screen.onMouseDown(15, 8);
    // The menu button works during play and acts on the press, without waiting for the release.
    EXPECT_EQ(f.services.commands.back(), Command::MainMenu);
}

TEST(GameScreen, TheDemoPlaysByItselfReloadsScoresAndRestarts) {
    ScreenFixture f(GameType::Crossfire, 1, 0, 2);
    f.screen.startDemo();
    EXPECT_EQ(f.screen.getMode(), PlayDemo);
    EXPECT_EQ(f.screen.state(), GameDemoState);
    // The demo switches the options in memory to Sniper. The player's Crossfire and level 2 remain
    // in the stored record, which is read separately below.
    EXPECT_EQ(f.services.opts.gameType(), GameType::Sniper);
    EXPECT_EQ(f.screen.ammunition(), 20);
    // The player's own choices are what is stored.
    OptionsRecord stored;
    ASSERT_TRUE(stored.load(f.services.store));
    EXPECT_EQ(stored.gameType(), GameType::Crossfire);
    EXPECT_EQ(stored.level(), 2);

    int reloads = 0, restarts = 0, maxHits = 0;
    int32_t lastAmmo = f.screen.ammunition();
    for (int i = 0; i < 4000; ++i) {
        // The gun is looked at before and after the tick, so a reload lasting many ticks is
        // counted once, when it begins.
        const bool wasReloading = f.screen.world().gun().kind == Gun::Reloading;
        f.tick();
        if (!wasReloading && f.screen.world().gun().kind == Gun::Reloading) ++reloads;
        // Reloading leaves the number of rounds unchanged and firing lowers it, so a rise can only
        // mean that the demo started over.
        if (f.screen.ammunition() > lastAmmo) ++restarts;
        lastAmmo = f.screen.ammunition();
        maxHits = std::max(maxHits, f.screen.hits());
        ASSERT_EQ(f.screen.getMode(), PlayDemo);
    }
    // A round of the demo has 20 shots and starts with two shells loaded, so it takes nine
    // reloads. More than 20 reloads need a third round.
    EXPECT_GT(reloads, 20);
    EXPECT_GT(restarts, 1);
    EXPECT_GT(maxHits, 0);
}

TEST(GameScreen, TheDemoKeepsItsOwnRulesWhenThePlayersOptionsAreReadBack) {
    ScreenFixture f(GameType::VurEvar, 1, 0, 2);
    f.screen.startDemo();
    // The main menu over the demo reads the player's options (VurEvar) back from the record.
    ASSERT_TRUE(f.services.opts.load(f.services.store));
    // Makes sure that the options now really differ from the demo's rules; otherwise the checks
    // below would prove nothing.
    ASSERT_EQ(f.services.opts.gameType(), GameType::VurEvar);
    const int cameraX = f.screen.world().cameraX();
    for (int i = 0; i < 400; ++i) f.tick();
    // The world keeps the game type it was started with, while the options already name another.
    EXPECT_EQ(f.screen.world().gameType(), GameType::Sniper);
    EXPECT_LT(f.screen.ammunition(), 20) << "Sniper's shells are spent";
    EXPECT_NE(f.screen.world().cameraX(), cameraX) << "the pilot turns the view";
}

TEST(GameScreen, ShellPicturesShowTheShellsInTheGun) {
    ScreenFixture f;
    f.startPlaying();
    f.clearTargets();
    struct Step {
        int fire; // shots before the tick
        // An opacity of 255 shows a loaded shell and 100 a spent one. The steps build on each
        // other, and the right shell goes first.
        uint8_t left, right;
    } steps[] = {{0, 255, 255}, {1, 255, 100}, {1, 100, 100}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.fire; ++i) {
            // The wait comes before the shot, so the tick below shows the pictures right after
            // firing.
            f.waitForIdleGun();
            f.screen.fire();
        }
        f.tick();
        EXPECT_TRUE(f.screen.shellPicture(0).visible);
        EXPECT_EQ(f.screen.shellPicture(0).opacity, s.left);
        EXPECT_EQ(f.screen.shellPicture(1).opacity, s.right);
    }
}

TEST(GameScreen, TheMuzzleFlashShowsOnlyWithTheGun) {
    // The free-crosshair game hides the gun; a flash where it would stand lit up the middle of
    // the screen on every shot. The test bank paints the flash in a colour of its own.
    const uint32_t flashColour = testbank::gamePictures().at(sprite::MuzzleFlash).colour;
    for (GameType type : {GameType::Crossfire, GameType::VurEvar}) {
        ScreenFixture f(type);
        f.startPlaying();
        f.clearTargets();
        f.tick();
        f.screen.fire();
        f.tick();
        int flashPixels = 0;
        // Each comparison adds 1 or 0, so the sum over all 640 x 480 pixels is the number in the
        // flash's colour.
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x) flashPixels += f.services.back.getPixel(x, y) == flashColour;
        const bool gunShown = type != GameType::VurEvar;
        // The flag and the painted pixels are checked separately, so a flash drawn in spite of its
        // flag would be noticed as well.
        EXPECT_EQ(f.screen.world().gun().flash.visible, gunShown) << "type " << int(type);
        EXPECT_EQ(flashPixels > 0, gunShown)
            << "type " << int(type) << ": " << flashPixels << " pixels of the flash";
    }
}

TEST(GameScreen, ASavedGameThatCannotBeReadIsKeptWhenTheNextIsSaved) {
    for (const int record : {0, 10000}) {
        SCOPED_TRACE(record);
        ScreenFixture f(GameType::Sniper);
        // 27 bytes form a whole record when written, but are one too few for the 28 that loading
        // asks for.
        const std::array<uint8_t, SavedGame::Size - 1> oneShort{1, 2, 3};
        ASSERT_TRUE(f.services.store.write(record, oneShort));
        // The file is read directly, still scrambled, before anything can replace it, so the
        // comparison below covers its exact bytes.
        const auto damaged = fileBytes(f.services.store.pathOf(record));
        EXPECT_FALSE(f.screen.loadGame(record));

        // Saving works only in a running game, and the failed load has not started one.
        f.startPlaying();
        testing::internal::CaptureStderr();
        ASSERT_TRUE(f.screen.saveGame(record));
        (void)testing::internal::GetCapturedStderr();
        EXPECT_EQ(fileBytes(f.services.store.pathOf(record).string() + ".damaged"), damaged);
        EXPECT_TRUE(f.screen.loadGame(record));
    }
}
