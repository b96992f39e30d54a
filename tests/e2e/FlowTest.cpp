// The flows a player goes through, start to end, scripted through the play harness on the
// generated data: a game to its end with the name entry and the Top 10, the main menu's entries,
// and a game kept by autosave and resumed after a restart.
#include "FlowSupport.h"
#include "files/TopTenTable.h"

namespace {

// Each run starts the game anew, so the second replays all the shots of the first. The first stops
// at tick 640 to prove that the name entry is open; only then does the second type into it.
// Autosave is off, so the second does not pick up a game left by the first.
TEST(Flow, AGameToItsEndTakesTheNameIntoTheTopTen) {
    TempDirectory records;
    saveOptions(records, GameType::Sniper, false);
    const std::string played = sniperShots();
    const Flow over = run(records, played + "600 click 100 450\n", 640);
    ASSERT_EQ(dialogClasses(over.report), "NameEntryDialog ") << over.report["game"].dump();
    std::string typed = "600 click 100 450\n";
    int t = 620;
    // One letter per tick: Rowan goes in at ticks 620 to 624, t ends at 625, Enter follows at 627
    // and the run stops at 645.
    for (char c : std::string("Rowan")) typed += std::to_string(t++) + " char " + c + "\n";
    typed += std::to_string(t + 2) + " key Enter\n";
    const Flow named = run(records, played + typed, t + 20);
    EXPECT_EQ(named.report["dialogs"], nlohmann::json::array()) << "the name was taken";

    TopTenTable table;
    ASSERT_TRUE(table.load(RecordStore(records.path()), GameType::Sniper, 0));
    EXPECT_EQ(table.name(0), "Rowan");
    EXPECT_GT(table.score(0), 0);
}

TEST(Flow, TheMainMenusDialogsOpenAndCloseAndExitQuits) {
    struct Case {
        const char* what;
        const char* script;
        const char* dialog;
    };
    const Case cases[] = {
        {"Options", "20 command 104\n", "OptionsDialog"},
        {"Top 10", "20 command 105\n", "TopTenDialog"},
        {"Pick game", "20 command 107\n", "PickGameDialog"},
        {"the menu", "20 command 103\n", "MainMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Crossfire, false);
        // The dialog is up when this run stops at tick 25. The next run repeats the script and
        // adds Escape, so a dialog that never opened does not pass for one that closed.
        const Flow open = run(records, std::string("5 key Space\n") + c.script, 25);
        EXPECT_EQ(dialogClasses(open.report), std::string(c.dialog) + " ");
        const Flow closed = run(records, std::string("5 key Space\n") + c.script + "25 key Escape\n", 30);
        EXPECT_EQ(closed.report["dialogs"], nlohmann::json::array());
        EXPECT_FALSE(closed.exitCode.has_value());
    }
    // Quitting takes two steps: Up and Enter pick Exit in the menu, then Left moves to Ok in the
    // question that follows and Enter confirms. With the showcase off, as saveOptions leaves it
    // here, the question comes at once.
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, false);
    const Flow quit =
        run(records, "5 key Space\n20 command 103\n22 key Up\n24 key Enter\n30 key Left\n32 key Enter\n", 60);
    ASSERT_TRUE(quit.exitCode.has_value()) << quit.report["dialogs"].dump();
    EXPECT_EQ(*quit.exitCode, 0);
}

TEST(Flow, AnAutosavedGameIsResumedAfterARestart) {
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, true);
    // Play long enough to score, then close the window in the middle of the game.
    const std::string shots = "5 command 1\n10 click 320 240\n20 click 329 307\n40 click 329 307\n";
    // The close at tick 300 ends the program with the game still going, so there is something for
    // autosave to keep.
    const Flow first = run(records, shots + "300 close\n", 320);
    ASSERT_EQ(first.exitCode, 0);
    const int elapsed = first.report["game"]["elapsedMs"].get<int>();
    // Keeps the last check meaningful: the resumed clock has to show nearly this value after 12
    // ticks, which a new game could not do.
    ASSERT_GT(elapsed, 5000);

    // The next start continues it instead of starting afresh.
    const Flow second = run(records, "5 key Space\n10 command 102\n", 12, 90000);
    // The second run starts its clock at 90000 ms instead of 5000, so the elapsed time has to be
    // carried over as a duration and not worked out from the old clock readings.
    EXPECT_EQ(second.report["game"]["playMode"], PlayGame);
    EXPECT_GE(second.report["game"]["elapsedMs"].get<int>(), elapsed - 100) << second.report["game"].dump();
}

TEST(Flow, AGameThatEndedIsNotResumed) {
    struct Case {
        const char* what;
        const char* close; // the end of the resumed game, and the close
    };
    const Case cases[] = {
        {"closed on the game's end", "560 close\n"},
        {"closed in the name entry", "560 click 100 450\n580 close\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Sniper, true);
        // Two shots of a Sniper game, kept by autosave.
        const Flow first = run(records, sniperShots(60) + "100 close\n", 110);
        ASSERT_EQ(first.exitCode, 0);
        // 20 shells less two shots. The later runs tell a resumed game from a new one by this
        // count.
        ASSERT_EQ(first.report["game"]["ammunition"], 18);

        // The next start resumes it, and it is played to its end before the window closes.
        const Flow second = run(records, sniperShots(540, "5 key Space\n") + c.close, 600);
        ASSERT_EQ(second.exitCode, 0);
        // The script has twenty aimed clicks for the eighteen shells left, so there are two to
        // spare.
        ASSERT_EQ(second.report["game"]["ammunition"], 0) << second.report["game"].dump();
        // The kept game must be gone from disk once it has ended, or the next start would find it
        // again.
        EXPECT_FALSE(std::filesystem::exists(RecordStore(records.path()).pathOf(0)));

        // So the start after that is a new game.
        const Flow third = run(records, "5 key Space\n", 10);
        EXPECT_EQ(third.report["game"]["playMode"], PlayGame);
        // A full 20 shells and no shot counted mark a new game; the ended one would come back with
        // 0.
        EXPECT_EQ(third.report["game"]["ammunition"], 20);
        EXPECT_EQ(third.report["game"]["misses"].get<int>() + third.report["game"]["hits"].get<int>(), 0);
    }
}

TEST(Flow, TheDemoGivesBackAResumedGame) {
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, true);
    const std::string shots = "5 command 1\n10 click 320 240\n20 click 329 307\n40 click 329 307\n";
    const Flow first = run(records, shots + "100 close\n", 110);
    ASSERT_EQ(first.exitCode, 0);
    const nlohmann::json kept = first.report["game"];

    // Resumed at the next start, put aside for the demo from the menu, then continued.
    const std::string resumed = "5 key Space\n10 key Escape\n";
    // The flow is built in three runs, each replaying the one before it. The first shows where
    // Demo stands in the menu, the second starts the demo there and brings the menu back with a
    // click at tick 60, and the third clicks Continue where the second found it.
    const Flow menu = run(records, resumed, 15);
    ASSERT_EQ(dialogClasses(menu.report), "MainMenu ");
    const std::string demo =
        resumed + at(20, "click " + menuEntry(menu.report, "Demo")) + "60 click 320 240\n";
    const Flow demoMenu = run(records, demo, 65);
    ASSERT_EQ(demoMenu.report["game"]["playMode"], PlayDemo);
    ASSERT_EQ(dialogClasses(demoMenu.report), "MainMenu ");
    const Flow back = run(records, demo + at(70, "click " + menuEntry(demoMenu.report, "Continue")), 75);
    EXPECT_EQ(back.report["dialogs"], nlohmann::json::array());
    const nlohmann::json& g = back.report["game"];
    EXPECT_EQ(g["playMode"], PlayGame);
    EXPECT_EQ(g["hits"], kept["hits"]);
    EXPECT_EQ(g["misses"], kept["misses"]);
    // The clocks need not agree exactly, as the game may run for some ticks before it is put aside
    // and after it comes back.
    EXPECT_NEAR(g["elapsedMs"].get<int>(), kept["elapsedMs"].get<int>(), 200);
}

TEST(Flow, TheDemoInterruptsAGameAndGivesItBack) {
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, false);
    const std::string game = "5 command 1\n10 click 320 240\n20 click 329 307\n40 click 329 307\n";
    // This run stops at tick 120, where the others send the demo command, and so gives the score
    // and clock the game must come back with.
    const Flow before = run(records, game, 120);
    const Flow demo = run(records, game + "120 command 2\n", 200);
    EXPECT_EQ(demo.report["game"]["playMode"], PlayDemo);
    // A click during the demo brings the menu; its Continue returns to the interrupted game.
    const Flow menu = run(records, game + "120 command 2\n200 click 320 240\n", 205);
    EXPECT_EQ(dialogClasses(menu.report), "MainMenu ");
    // The menu opens with Continue chosen, so Enter alone takes it.
    const Flow back = run(records, game + "120 command 2\n200 click 320 240\n210 key Enter\n", 230);
    EXPECT_EQ(back.report["dialogs"], nlohmann::json::array());
    EXPECT_EQ(back.report["game"]["playMode"], PlayGame) << back.report["game"].dump();
    EXPECT_EQ(back.report["game"]["score"], before.report["game"]["score"]);
    // The game's clock is where the demo interrupted it (a new game would start from zero).
    EXPECT_NEAR(back.report["game"]["elapsedMs"].get<int>(), before.report["game"]["elapsedMs"].get<int>(),
                200);
}

TEST(Flow, WithoutSoundsMusicAndPagesTheGameStillPlays) {
    // Only the pictures are there: every sound, tune and page is missing.
    TempDirectory data;
    std::filesystem::create_directory_symlink(MARSHFIRE_TEST_BINARY_DIR "/data/640x480",
                                              data.path() / "640x480");
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, false);
    // run always plays on the full generated data, so this test sets up the harness itself to
    // point it at the directory with pictures only.
    PlayHarness harness(
        scriptedOptions(data.path(), records.path(),
                        "5 command 1\n10 click 320 240\n20 click 329 307\n40 right-down 320 240\n"
                        "41 right-up 320 240\n60 command 103\n70 key Escape\n80 command 105\n"
                        "90 key Escape\n",
                        200));
    ASSERT_TRUE(harness.run()) << harness.error();
    nlohmann::json report;
    harness.report(report);
    EXPECT_FALSE(harness.exitCode().has_value());
    EXPECT_EQ(report["messageBoxes"], nlohmann::json::array());
    EXPECT_EQ(report["game"]["playMode"], PlayGame);
    // Hits and misses together count the shots, so it does not matter whether one struck.
    EXPECT_GT(report["game"]["misses"].get<int>() + report["game"]["hits"].get<int>(), 0);
}

// The runs share one records directory, so their order matters: the run that ticks "Don't show
// again" has to come after those that need the tip, since it turns off the flag for every run that
// follows.
TEST(Flow, TheControlsTipComesBeforeTheFirstGameUnlessTurnedOff) {
    // A first run: nothing saved, every option at its default.
    TempDirectory records;
    const Flow tip = run(records, "5 key Space\n", 10);
    ASSERT_EQ(dialogClasses(tip.report), "ControlsTipDialog ");
    EXPECT_EQ(topDialog(tip.report)["title"], "Controls");
    EXPECT_EQ(topDialog(tip.report)["shownPage"], 7);
    EXPECT_EQ(tip.report["game"]["playMode"], PlayIdle);

    // Its Ok starts play, by the key or by the button; the game waits for the player's next input.
    struct Case {
        const char* what;
        std::string ok;
    };
    // The button's place is read from the first run's report. It still holds in these runs because
    // they repeat that script up to the tip.
    const Case oks[] = {{"Enter", "15 key Enter\n"},
                        {"the button", "15 click " + widgetCentre(tip.report, "Ok") + "\n"}};
    for (const Case& c : oks) {
        SCOPED_TRACE(c.what);
        const Flow after = run(records, "5 key Space\n" + c.ok, 20);
        EXPECT_EQ(after.report["dialogs"], nlohmann::json::array());
        EXPECT_EQ(after.report["game"]["playMode"], PlayGame);
        EXPECT_EQ(after.report["game"]["state"], 1) << "ready, not yet playing";
    }
    // Space at tick 20 is the input the game was waiting for and takes it from state 1 to 2. The
    // close then ends the program, and the options it leaves can be read back.
    const Flow played = run(records, "5 key Space\n15 key Enter\n20 key Space\n30 close\n", 35);
    EXPECT_EQ(played.exitCode, 0);
    EXPECT_EQ(played.report["game"]["playMode"], PlayGame);
    EXPECT_EQ(played.report["game"]["state"], 2);
    // The flag stays on, so the next run shows the tip again.
    EXPECT_EQ(loadOptions(records).controlsTip(), 1);
    EXPECT_EQ(dialogClasses(run(records, "5 key Space\n", 10).report), "ControlsTipDialog ");

    // "Don't show again" turns it off for good: the next run starts the game at once.
    const std::string check = "15 click " + widgetCentre(tip.report, "Don't show again") + "\n20 click " +
                              widgetCentre(tip.report, "Ok") + "\n";
    // The check box is clicked before Ok because Ok closes the tip, and a later click would no
    // longer reach the box.
    const Flow checked = run(records, "5 key Space\n" + check + "30 close\n", 35);
    EXPECT_EQ(checked.exitCode, 0);
    EXPECT_EQ(loadOptions(records).controlsTip(), 0);
    const Flow next = run(records, "5 key Space\n", 10);
    EXPECT_EQ(next.report["dialogs"], nlohmann::json::array());
    EXPECT_EQ(next.report["game"]["playMode"], PlayGame);
}

TEST(Flow, NewGameOverAScoredGameAsksFirst) {
    TempDirectory records;
    saveOptions(records, GameType::Sniper, false);
    const std::string game = sniperShots(180) + "200 command 103\n";
    const Flow menu = run(records, game, 205);
    // The question is only due for a game with a score, so the four rounds of shots must have
    // earned one before the rest means anything.
    ASSERT_GT(menu.report["options"]["score"].get<int>(), 0);
    ASSERT_EQ(dialogClasses(menu.report), "MainMenu ");
    EXPECT_EQ(topDialog(menu.report)["entries"][1]["name"], "New game");
    EXPECT_EQ(topDialog(menu.report)["entries"][1]["command"], 8) << "a scored game is not dropped unasked";

    // Down moves from the first entry to entry 1, whose name was checked above.
    const std::string ask = game + "206 key Down\n208 key Enter\n";
    const Flow asked = run(records, ask, 215);
    ASSERT_EQ(dialogClasses(asked.report), "MessageDialog ");
    EXPECT_EQ(topDialog(asked.report)["title"], "Confirm");
    EXPECT_EQ(topDialog(asked.report)["message"], "Start new game?");

    struct Case {
        const char* what;
        const char* answer;
        bool fresh;
    };
    // Left brings the selection to Ok before Enter presses it. Escape stands for Cancel and gives
    // the old game back.
    const Case cases[] = {{"Ok", "216 key Left\n218 key Enter\n", true},
                          {"Cancel", "216 key Escape\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Flow answered = run(records, ask + c.answer, 230);
        EXPECT_EQ(answered.report["dialogs"], nlohmann::json::array());
        EXPECT_EQ(answered.report["game"]["playMode"], PlayGame);
        // Comparing booleans lets one line cover both answers: the score is 0 after Ok and not 0
        // after Cancel.
        EXPECT_EQ(answered.report["options"]["score"].get<int>() == 0, c.fresh)
            << answered.report["game"].dump();
    }
}

TEST(Flow, TopTenClearEmptiesTheTableOnlyWhenConfirmed) {
    struct Case {
        const char* what;
        const char* answer;
        bool cleared;
    };
    const Case cases[] = {{"Ok", "40 key Left\n42 key Enter\n", true}, {"Cancel", "40 key Escape\n", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Crossfire, false);
        // The result of the load is dropped, as a new records directory need not hold a table yet;
        // the entry set below is what the test goes by.
        TopTenTable kept;
        (void)kept.load(RecordStore(records.path()), GameType::Crossfire, 0);
        kept.setEntry(0, "Rowan", 4321);
        ASSERT_TRUE(kept.save(RecordStore(records.path()), GameType::Crossfire, 0));

        const std::string open = "5 key Space\n20 command 105\n";
        const Flow table = run(records, open, 25);
        ASSERT_EQ(dialogClasses(table.report), "TopTenDialog ");
        EXPECT_EQ(topDialog(table.report)["table"][0]["name"], "Rowan");

        const std::string clear = open + "30 click " + widgetCentre(table.report, "Clear") + "\n";
        const Flow asked = run(records, clear, 38);
        // The question lies on top of the Top 10, which stays open below it and is the only dialog
        // left after either answer.
        ASSERT_EQ(dialogClasses(asked.report), "TopTenDialog MessageDialog ");
        EXPECT_EQ(topDialog(asked.report)["title"], "Clear");
        EXPECT_EQ(topDialog(asked.report)["message"], "Are you sure?");

        const Flow answered = run(records, clear + c.answer, 50);
        ASSERT_EQ(dialogClasses(answered.report), "TopTenDialog ");
        const std::string shown = topDialog(answered.report)["table"][0]["name"];
        // Checked on screen here and in the saved table below, since clearing just the screen
        // would look right until a restart.
        EXPECT_EQ(shown != "Rowan", c.cleared) << shown;
        TopTenTable stored;
        ASSERT_TRUE(stored.load(RecordStore(records.path()), GameType::Crossfire, 0));
        EXPECT_EQ(stored.name(0) != "Rowan", c.cleared);
        EXPECT_EQ(stored.score(0) == 0, c.cleared);
    }
}

TEST(Flow, HelpAndAboutFollowAPageLink) {
    struct Case {
        const char* what;
        int command;
        const char* title;
        int page;
        const char* scroll; // brings the link into view
        const char* target;
    };
    const Case cases[] = {
        // Held on the scroll bar's lower arrow, the help page scrolls to its end and its links.
        {"Help", 109, "Help", 0, "25 down 540 400\n110 up 540 400\n", "10"},
        {"About", 108, "About", 9, "", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Crossfire, false);
        const std::string open = "5 key Space\n20 command " + std::to_string(c.command) + "\n" + c.scroll;
        // 115 ticks take in the release of the scroll arrow at 110, so the link positions reported
        // are those after scrolling.
        const Flow shown = run(records, open, 115);
        ASSERT_EQ(dialogClasses(shown.report), "OkDialog ");
        const nlohmann::json& dialog = topDialog(shown.report);
        EXPECT_EQ(dialog["title"], c.title);
        EXPECT_EQ(dialog["shownPage"], c.page);
        // Stays empty if no link leads to the target, and the ASSERT after the loop then stops the
        // test before a script without the click is run.
        std::string click;
        for (const auto& link : dialog["links"])
            if (link["target"] == c.target)
                click = "120 click " + std::to_string(link["x"].get<int>()) + " " +
                        std::to_string(link["y"].get<int>()) + "\n";
        ASSERT_NE(click, "") << dialog["links"].dump();

        const Flow followed = run(records, open + click, 125);
        ASSERT_EQ(dialogClasses(followed.report), "OkDialog ");
        EXPECT_EQ(topDialog(followed.report)["shownPage"], std::stoi(c.target));
        // This means most for Help, which was scrolled down before its link was clicked.
        EXPECT_EQ(topDialog(followed.report)["scroll"], 0) << "a new page starts at its top";
        const Flow closed = run(records, open + click + "130 key Escape\n", 135);
        EXPECT_EQ(closed.report["dialogs"], nlohmann::json::array());
    }
}

TEST(Flow, ExitShowsTheShowcaseUntilItIsTurnedOff) {
    // Goes only as far as choosing Exit, since what comes up then depends on the showcase flag:
    // the showcase itself, or the question whether to quit.
    const std::string exit = "5 key Space\n20 command 103\n22 key Up\n24 key Enter\n";
    struct Case {
        const char* what;
        const char* answer;
        bool dontShow;
    };
    // Ok and Escape both go on to quit and leave the flag on. The third case has no answer text
    // here because its clicks need positions from the report; they are put together below.
    const Case cases[] = {
        {"Ok", "32 key Enter\n", false},
        {"Escape", "32 key Escape\n", false},
        {"Don't show again", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, GameType::Crossfire, false, 1);
        const Flow shown = run(records, exit, 30);
        ASSERT_EQ(dialogClasses(shown.report), "ShowcaseDialog ") << "Exit with the showcase flag on";
        EXPECT_EQ(topDialog(shown.report)["title"], "Check this out");
        EXPECT_EQ(topDialog(shown.report)["shownPage"], 10);
        const std::string answer = c.dontShow ? "32 click " + widgetCentre(shown.report, "Don't show again") +
                                                    "\n36 click " + widgetCentre(shown.report, "Ok") + "\n"
                                              : c.answer;
        const Flow quit = run(records, exit + answer, 45);
        ASSERT_EQ(quit.exitCode, 0) << quit.report["dialogs"].dump();
        EXPECT_EQ(loadOptions(records).showcase(), c.dontShow ? 0 : 1);

        // With the flag off the next Exit only asks.
        const Flow next = run(records, exit, 30);
        // This is a fresh start on the same records, so it shows that the choice was saved and
        // outlived the program.
        const char* expected = c.dontShow ? "MessageDialog " : "ShowcaseDialog ";
        ASSERT_EQ(dialogClasses(next.report), expected);
        if (c.dontShow) {
            EXPECT_EQ(topDialog(next.report)["message"], "Quit the game?");
        }
    }
}

} // namespace
