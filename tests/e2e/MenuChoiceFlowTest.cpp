// The main menu's choices played through as a player makes them: picking another game, watching
// the demo and coming back, and changing the options; each checked by what the game then does,
// what the options record holds and what a restart brings back.
#include "FlowSupport.h"

namespace {

// A game started by a key and a click, then paused and the main menu opened with Escape twice.
const std::string IntoTheMenu = "5 key Space\n10 click 320 240\n40 key Escape\n42 key Escape\n";
constexpr int MenuOpen = 45;

// The pick-game dialog's widgets by index: the level, type and limit buttons, Ok and Cancel.
constexpr int FirstLevel = 2;
constexpr int FirstType = 6;
constexpr int FirstLimit = 11;
constexpr int PickOk = 14;
constexpr int PickCancel = 15;

const char* const TypeNames[] = {"Crossfire", "Sniper", "Blitz", "VurEvar"};
const char* const LevelNames[] = {"Novice", "Expert", "Master"};

// The script that opens the pick-game dialog from the menu, and the tick its report is read at.
std::string openPickGame() {
    TempDirectory records;
    saveOptions(records, GameType::Crossfire, false);
    const Flow menu = run(records, IntoTheMenu, MenuOpen);
    EXPECT_EQ(dialogClasses(menu.report), "MainMenu ");
    return IntoTheMenu + at(50, "click " + menuEntry(menu.report, "Pick game"));
}
constexpr int PickOpen = 60;

std::vector<int> checkedIn(const nlohmann::json& dialog, int first, int count) {
    std::vector<int> checked;
    for (int i = 0; i < count; ++i)
        if (dialog["widgets"][size_t(first + i)]["checked"].get<bool>()) checked.push_back(i);
    return checked;
}

TEST(ChoiceFlow, PickGameStartsTheChosenGameWithItsLimitsAndRemembersIt) {
    const std::string open = openPickGame();
    struct Case {
        GameType type;
        int level, limit;
        const char* limitText;
        // Sniper counts shells; the others play until their time is up.
        int ammunition;
        int timeMs;
        // How long the game is then played: past a minute where that shows the limit.
        int ticks;
    };
    const Case cases[] = {
        {GameType::Crossfire, 2, 0, "1 minute", -1, 60000, 1345},
        {GameType::Sniper, 1, 1, "50 ammo", 50, -1, 300},
        {GameType::Blitz, 0, 1, "5 minutes", -1, 300000, 1345},
        {GameType::VurEvar, 1, 2, "10 minutes", -1, 600000, 300},
    };
    for (const Case& c : cases) {
        // The type's radio button, and its number in the reports.
        const int type = int(c.type);
        SCOPED_TRACE(TypeNames[type]);
        TempDirectory records;
        // Everything starts one step away from the choice.
        saveOptions(records, [&](OptionsRecord& o) {
            o.setGameType(GameType((type + 1) % GameTypeCount));
            o.setLevel((c.level + 1) % 3);
            o.setLimit((c.limit + 1) % 3);
        });
        const Flow shown = run(records, open, PickOpen);
        ASSERT_EQ(dialogClasses(shown.report), "PickGameDialog ");
        EXPECT_EQ(checkedIn(topDialog(shown.report), FirstType, 4),
                  std::vector<int>{(type + 1) % GameTypeCount});
        const std::string choose = open + at(62, "click " + widgetCentre(shown.report, FirstType + type)) +
                                   at(66, "click " + widgetCentre(shown.report, FirstLevel + c.level)) +
                                   at(70, "click " + widgetCentre(shown.report, FirstLimit + c.limit));
        const Flow chosen = run(records, choose, 74);
        const nlohmann::json& dialog = topDialog(chosen.report);
        EXPECT_EQ(checkedIn(dialog, FirstType, 4), std::vector<int>{type});
        EXPECT_EQ(checkedIn(dialog, FirstLevel, 3), std::vector<int>{c.level});
        EXPECT_EQ(checkedIn(dialog, FirstLimit, 3), std::vector<int>{c.limit});
        EXPECT_EQ(dialog["widgets"][size_t(FirstLimit + c.limit)]["text"], c.limitText);

        // Ok asks first; the question's Ok starts the new game.
        const std::string ok = choose + at(75, "click " + widgetCentre(shown.report, PickOk));
        const Flow asked = run(records, ok, 80);
        ASSERT_EQ(dialogClasses(asked.report), "PickGameDialog MessageDialog ");
        EXPECT_EQ(topDialog(asked.report)["message"], "Start new game?");
        const std::string confirmed = ok + at(82, "click " + widgetCentre(asked.report, "Ok"));
        const Flow started = run(records, confirmed, 90);
        ASSERT_EQ(started.report["dialogs"], nlohmann::json::array());
        const nlohmann::json& game = started.report["game"];
        EXPECT_EQ(game["playMode"], PlayGame);
        EXPECT_EQ(game["gameType"], type);
        EXPECT_EQ(game["level"], c.level);
        EXPECT_EQ(game["score"], 0);
        const OptionsRecord stored = loadOptions(records);
        EXPECT_EQ(stored.gameType(), c.type);
        EXPECT_EQ(stored.level(), c.level);
        EXPECT_EQ(stored.limit(), c.limit);

        // The limit: shells for Sniper, whose clock never runs; time for the others, which end
        // just past one minute only when that is their limit.
        const std::string played = confirmed + at(95, "click 320 240");
        const Flow later = run(records, played, 95 + c.ticks);
        const nlohmann::json& after = later.report["game"];
        const int playedMs = (c.ticks - 1) * 45;
        if (c.ammunition > 0) {
            EXPECT_EQ(started.report["game"]["ammunition"], c.ammunition);
            EXPECT_EQ(after["elapsedMs"], 0);
            EXPECT_EQ(after["ammunition"], c.ammunition) << "no shot fired";
        } else {
            EXPECT_NEAR(after["elapsedMs"].get<int>(), std::min(playedMs, c.timeMs), 1000);
            EXPECT_EQ(after["state"], playedMs > c.timeMs ? 3 : 2) << "over once the time is up";
        }
        // Blitz is the game without carriers.
        int carriers = 0;
        for (const auto& t : after["targets"]) carriers += t["carrier"].get<bool>();
        EXPECT_EQ(carriers == 0, c.type == GameType::Blitz) << carriers;

        // A restart plays the same choice, and the dialog opens with it checked.
        const Flow restarted = run(records, "5 key Space\n", 10);
        EXPECT_EQ(restarted.report["game"]["playMode"], PlayGame);
        EXPECT_EQ(restarted.report["game"]["gameType"], type);
        EXPECT_EQ(restarted.report["game"]["level"], c.level);
        const Flow reopened = run(records, open, PickOpen);
        ASSERT_EQ(dialogClasses(reopened.report), "PickGameDialog ");
        EXPECT_EQ(checkedIn(topDialog(reopened.report), FirstType, 4), std::vector<int>{type});
        EXPECT_EQ(checkedIn(topDialog(reopened.report), FirstLevel, 3), std::vector<int>{c.level});
        EXPECT_EQ(checkedIn(topDialog(reopened.report), FirstLimit, 3), std::vector<int>{c.limit});
    }
}

TEST(ChoiceFlow, PickGameCancelledKeepsTheGameInProgress) {
    const std::string open = openPickGame();
    TempDirectory layout;
    saveOptions(layout, GameType::Blitz, false);
    const Flow shown = run(layout, open, PickOpen);
    ASSERT_EQ(dialogClasses(shown.report), "PickGameDialog ");
    // Another type and level, then no.
    const std::string changed = open + at(62, "click " + widgetCentre(shown.report, FirstType + 3)) +
                                at(66, "click " + widgetCentre(shown.report, FirstLevel + 2));
    const std::string okAsked = changed + at(70, "click " + widgetCentre(shown.report, PickOk));
    struct Case {
        const char* what;
        std::string answer;
    };
    const Case cases[] = {
        {"Cancel", changed + at(70, "click " + widgetCentre(shown.report, PickCancel))},
        {"Escape", changed + at(70, "key Escape")},
        // The question's Cancel goes back to the dialog, whose own Cancel then closes it.
        {"the question's Cancel",
         okAsked + at(78, "key Escape") + at(85, "click " + widgetCentre(shown.report, PickCancel))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, [](OptionsRecord& o) {
            o.setGameType(GameType::Blitz);
            o.setLevel(1);
            o.setLimit(1);
        });
        const Flow before = run(records, IntoTheMenu, MenuOpen);
        const Flow closed = run(records, c.answer + at(95, "click 320 240"), 100);
        EXPECT_EQ(closed.report["dialogs"], nlohmann::json::array());
        const nlohmann::json& game = closed.report["game"];
        EXPECT_EQ(game["playMode"], PlayGame);
        EXPECT_EQ(game["state"], 2) << "the paused game plays on";
        EXPECT_EQ(game["gameType"], 2);
        EXPECT_EQ(game["level"], 1);
        EXPECT_GE(game["elapsedMs"].get<int>(), before.report["game"]["elapsedMs"].get<int>())
            << "not a new game";
        for (const char* field : {"gameType", "level", "limit"})
            EXPECT_EQ(closed.report["options"][field], before.report["options"][field]) << field;
        const OptionsRecord stored = loadOptions(records);
        EXPECT_EQ(stored.gameType(), GameType::Blitz);
        EXPECT_EQ(stored.level(), 1);
        EXPECT_EQ(stored.limit(), 1);
    }
    // While the question is open the dialog waits; its Cancel brings back the stored level and
    // keeps the type the player checked.
    TempDirectory records;
    saveOptions(records, GameType::Blitz, false);
    const Flow back = run(records, okAsked + at(78, "key Escape"), 84);
    ASSERT_EQ(dialogClasses(back.report), "PickGameDialog ");
    EXPECT_EQ(topDialog(back.report)["state"], 1);
    EXPECT_EQ(checkedIn(topDialog(back.report), FirstType, 4), std::vector<int>{3});
    EXPECT_EQ(checkedIn(topDialog(back.report), FirstLevel, 3), std::vector<int>{0});
}

TEST(ChoiceFlow, TheDemoFromTheMenuPlaysAndAKeyOrClickEndsItIntoTheMenu) {
    // A game of Blitz on Master, two shots missed, then the menu.
    const std::string game = "5 key Space\n10 click 320 240\n20 click 200 300\n40 click 420 300\n"
                             "100 key Escape\n102 key Escape\n";
    const auto blitzMaster = [](OptionsRecord& o) {
        o.setGameType(GameType::Blitz);
        o.setLevel(2);
        o.setLimit(1);
    };
    TempDirectory layout;
    saveOptions(layout, blitzMaster);
    const Flow menu = run(layout, game, 105);
    ASSERT_EQ(dialogClasses(menu.report), "MainMenu ");
    const nlohmann::json before = menu.report["game"];
    ASSERT_EQ(before["misses"], 2);
    const std::string demo = game + at(110, "click " + menuEntry(menu.report, "Demo"));

    // The demo plays by itself: its own game (Sniper on Novice), targets moving, shots fired.
    const Flow early = run(layout, demo, 150);
    const Flow late = run(layout, demo, 400);
    EXPECT_EQ(early.report["dialogs"], nlohmann::json::array());
    for (const Flow* f : {&early, &late}) {
        const nlohmann::json& g = f->report["game"];
        EXPECT_EQ(g["playMode"], PlayDemo);
        EXPECT_EQ(g["state"], 5);
        EXPECT_EQ(g["gameType"], 1);
        EXPECT_EQ(g["level"], 0);
    }
    const nlohmann::json& e = early.report["game"];
    const nlohmann::json& l = late.report["game"];
    EXPECT_GT(l["hits"].get<int>() + l["misses"].get<int>(), e["hits"].get<int>() + e["misses"].get<int>());
    EXPECT_LT(l["ammunition"].get<int>(), e["ammunition"].get<int>()) << "the demo spends its shells";
    EXPECT_NE(l["camera"], e["camera"]) << "the demo turns the view";
    int moved = 0;
    for (size_t i = 0; i < e["targets"].size(); ++i)
        moved += e["targets"][i]["x"] != l["targets"][i]["x"] || e["targets"][i]["y"] != l["targets"][i]["y"];
    EXPECT_GT(moved, 10) << "the targets fly";
    // The player's own choice stays stored while the demo plays with its own.
    EXPECT_EQ(loadOptions(layout).gameType(), GameType::Blitz);
    EXPECT_EQ(loadOptions(layout).level(), 2);

    struct Case {
        const char* what;
        const char* end;
    };
    const Case cases[] = {{"a key", "key Space"}, {"a click", "click 500 300"}, {"Escape", "key Escape"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        saveOptions(records, blitzMaster);
        const std::string ended = demo + at(400, c.end);
        const Flow shown = run(records, ended, 410);
        ASSERT_EQ(dialogClasses(shown.report), "MainMenu ");
        EXPECT_EQ(topDialog(shown.report)["entries"][0]["name"], "Continue");
        EXPECT_EQ(shown.report["options"]["gameType"], 2) << "the menu shows the player's options";

        // Continue gives back the game the demo interrupted, paused where it was left.
        const Flow back = run(records, ended + at(415, "click " + menuEntry(shown.report, "Continue")), 425);
        EXPECT_EQ(back.report["dialogs"], nlohmann::json::array());
        const nlohmann::json& g = back.report["game"];
        EXPECT_EQ(g["playMode"], PlayGame);
        EXPECT_EQ(g["gameType"], 2);
        EXPECT_EQ(g["level"], 2);
        EXPECT_EQ(g["misses"], before["misses"]);
        EXPECT_EQ(g["hits"], before["hits"]);
        EXPECT_EQ(g["score"], before["score"]);
        EXPECT_NEAR(g["elapsedMs"].get<int>(), before["elapsedMs"].get<int>(), 100);
        EXPECT_EQ(back.report["options"]["gameType"], 2);
        EXPECT_EQ(back.report["options"]["level"], 2);
    }

    // Escape in that menu closes it over the demo, which plays on by its own rules although the
    // menu read the player's options back.
    TempDirectory records;
    saveOptions(records, blitzMaster);
    const std::string resumed = demo + at(400, "key Space") + at(410, "key Escape");
    const Flow closed = run(records, resumed, 420);
    ASSERT_EQ(closed.report["dialogs"], nlohmann::json::array());
    const Flow goneOn = run(records, resumed, 700);
    const nlohmann::json& c = closed.report["game"];
    const nlohmann::json& g = goneOn.report["game"];
    EXPECT_EQ(g["playMode"], PlayDemo);
    EXPECT_EQ(g["gameType"], 1);
    EXPECT_LT(g["ammunition"].get<int>(), c["ammunition"].get<int>()) << "shells spent as in Sniper";
    EXPECT_NE(g["camera"], c["camera"]);
    EXPECT_EQ(g["elapsedMs"], 0) << "Sniper keeps no clock";
}

TEST(ChoiceFlow, ClosingTheWindowDuringTheDemoKeepsThePlayersChoice) {
    const std::string game = "5 key Space\n10 click 320 240\n40 key Escape\n42 key Escape\n";
    const auto blitzMaster = [](OptionsRecord& o) {
        o.setGameType(GameType::Blitz);
        o.setLevel(2);
    };
    TempDirectory records;
    saveOptions(records, blitzMaster);
    const Flow menu = run(records, game, MenuOpen);
    const Flow closed =
        run(records, game + at(50, "click " + menuEntry(menu.report, "Demo")) + at(150, "close"), 160);
    ASSERT_EQ(closed.exitCode, 0);
    const OptionsRecord stored = loadOptions(records);
    EXPECT_EQ(stored.gameType(), GameType::Blitz);
    EXPECT_EQ(stored.level(), 2);
    const Flow restarted = run(records, "5 key Space\n", 10);
    EXPECT_EQ(restarted.report["game"]["gameType"], 2);
    EXPECT_EQ(restarted.report["game"]["level"], 2);
}

TEST(ChoiceFlow, TheDemoStartingAgainKeepsThePlayersChoiceAndTheInterruptedGame) {
    const std::string game =
        "5 key Space\n10 click 320 240\n20 click 200 300\n40 key Escape\n42 key Escape\n";
    const auto blitzMaster = [](OptionsRecord& o) {
        o.setGameType(GameType::Blitz);
        o.setLevel(2);
    };
    TempDirectory layout;
    saveOptions(layout, blitzMaster);
    const Flow menu = run(layout, game, MenuOpen);
    ASSERT_EQ(dialogClasses(menu.report), "MainMenu ");
    const nlohmann::json before = menu.report["game"];

    // The demo from the menu runs out of shells and starts again; the menu it then opens continues
    // the interrupted game, which waits, ready, for Escape to open the menu that starts a new one.
    constexpr int Watched = 1200;
    const std::string script =
        game + at(50, "click " + menuEntry(menu.report, "Demo")) + at(Watched, "key Space") +
        at(Watched + 10, "click " + menuEntry(menu.report, "Continue")) + at(Watched + 20, "key Escape") +
        at(Watched + 30, "click " + menuEntry(menu.report, "New game"));
    TempDirectory records;
    saveOptions(records, blitzMaster);
    PlayHarness* harness = nullptr;
    int restarts = 0, lastAmmunition = -1;
    std::optional<OptionsRecord> stored;
    nlohmann::json continued, fresh;
    PlayHarness::Options options =
        scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, Watched + 35);
    options.afterTick = [&](int tick) {
        nlohmann::json report;
        if (tick > 60 && tick < Watched && tick % 25 == 0) {
            harness->report(report);
            const int ammunition = report["game"]["ammunition"].get<int>();
            restarts += lastAmmunition >= 0 && ammunition > lastAmmunition;
            lastAmmunition = ammunition;
        } else if (tick == Watched - 1) {
            stored = loadOptions(records);
        } else if (tick == Watched + 15 || tick == Watched + 35) {
            harness->report(report);
            (tick == Watched + 15 ? continued : fresh) = report;
        }
    };
    PlayHarness run(std::move(options));
    harness = &run;
    ASSERT_TRUE(run.run()) << run.error();
    ASSERT_GE(restarts, 1) << "the demo started again";
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->gameType(), GameType::Blitz) << "the stored options are the player's";
    EXPECT_EQ(stored->level(), 2);

    struct Case {
        const char* entry;
        const nlohmann::json& report;
        bool interrupted;
    };
    for (const Case& c : {Case{"Continue", continued, true}, Case{"New game", fresh, false}}) {
        SCOPED_TRACE(c.entry);
        ASSERT_EQ(c.report["dialogs"], nlohmann::json::array());
        const nlohmann::json& g = c.report["game"];
        EXPECT_EQ(g["playMode"], PlayGame);
        EXPECT_EQ(g["gameType"], 2);
        EXPECT_EQ(g["level"], 2);
        EXPECT_EQ(g["misses"], c.interrupted ? before["misses"] : nlohmann::json(0));
        EXPECT_NEAR(g["elapsedMs"].get<int>(), c.interrupted ? before["elapsedMs"].get<int>() : 0, 100);
    }
}

// The options dialog's widgets by index.
constexpr int SoundBox = 1;
constexpr int LowVolume = 3;
constexpr int HighVolume = 5;
constexpr int KeysButton = 7;
constexpr int MouseButton = 8;
constexpr int MusicBox = 9;
constexpr int AutosaveBox = 10;
constexpr int OptionsOk = 11;
constexpr int OptionsCancel = 12;

const std::string MusicAlias = "ZUzoviRuv_Bkground_Music";

int soundsStarted(const nlohmann::json& report) {
    int n = 0;
    for (const auto& [number, count] : report["audio"]["soundsPlayed"].items()) n += count.get<int>();
    return n;
}

// Whether the music was stopped after it last started playing.
bool musicStopped(const nlohmann::json& report) {
    const auto& commands = report["audio"]["musicCommands"];
    int lastPlay = -1, lastStop = -1;
    for (int i = 0; i < int(commands.size()); ++i) {
        if (commands[size_t(i)] == "play " + MusicAlias) lastPlay = i;
        if (commands[size_t(i)] == "close " + MusicAlias + " wait") lastStop = i;
    }
    return lastPlay >= 0 && lastStop > lastPlay;
}

bool musicPlayed(const nlohmann::json& report) {
    for (const auto& command : report["audio"]["musicCommands"])
        if (command == "play " + MusicAlias) return true;
    return false;
}

// The fields the options dialog edits.
nlohmann::json optionFields(const nlohmann::json& options) {
    nlohmann::json fields;
    for (const char* f : {"sound", "music", "volume", "controls", "autosave"}) fields[f] = options[f];
    return fields;
}
nlohmann::json optionFields(const OptionsRecord& o) {
    return {{"sound", o.sound()},
            {"music", o.music()},
            {"volume", o.volume()},
            {"controls", o.controls()},
            {"autosave", o.autosave()}};
}

// The options as the defaults hold them, for the game Crossfire with the mouse and no autosave.
void baseOptions(const TempDirectory& records) {
    saveOptions(records, [](OptionsRecord&) {});
}

// A change of the options: the run just after Ok, the run playing on, and the restarted one.
struct OptionRuns {
    Flow atOk, changed, restarted;
};

struct OptionsFlow {
    std::string open;     // the game, the menu, and the options dialog opened from it
    nlohmann::json shown; // the dialog's report once open
};

OptionsFlow openOptions() {
    TempDirectory records;
    baseOptions(records);
    const Flow menu = run(records, IntoTheMenu, MenuOpen);
    EXPECT_EQ(dialogClasses(menu.report), "MainMenu ");
    OptionsFlow flow;
    flow.open = IntoTheMenu + at(50, "click " + menuEntry(menu.report, "Options"));
    const Flow shown = run(records, flow.open, 60);
    EXPECT_EQ(dialogClasses(shown.report), "OptionsDialog ");
    flow.shown = shown.report;
    return flow;
}

TEST(ChoiceFlow, EachOptionChangedInTheDialogTakesEffectAndSurvivesARestart) {
    const OptionsFlow dialog = openOptions();
    const auto click = [&](int tick, int widget) {
        return at(tick, "click " + widgetCentre(dialog.shown, widget));
    };
    struct Case {
        const char* what;
        std::string change; // from tick 62 to 70
        const char* field;
        int value;
        // What the game shows of it: while playing after Ok (changed), and after a restart.
        std::function<void(const OptionRuns&)> effect;
    };
    const Case cases[] = {
        {"sound off", click(62, SoundBox), "sound", 0,
         [](const OptionRuns& r) {
             EXPECT_EQ(soundsStarted(r.changed.report), soundsStarted(r.atOk.report)) << "none after Ok";
             EXPECT_EQ(soundsStarted(r.restarted.report), 0) << r.restarted.report["audio"].dump();
         }},
        {"music off", click(62, MusicBox), "music", 0,
         [](const OptionRuns& r) {
             EXPECT_TRUE(musicStopped(r.changed.report)) << r.changed.report["audio"].dump();
             EXPECT_FALSE(musicPlayed(r.restarted.report)) << r.restarted.report["audio"].dump();
         }},
        {"volume low", click(62, LowVolume), "volume", 0,
         [](const OptionRuns& r) {
             for (const Flow* f : {&r.changed, &r.restarted}) {
                 EXPECT_EQ(f->report["audio"]["lineVolumes"]["1"], 0x3FFF) << "the music line";
                 EXPECT_EQ(f->report["audio"]["lastSoundAttenuation"], -2989) << "the effects";
             }
         }},
        {"volume high", click(62, HighVolume), "volume", 2,
         [](const OptionRuns& r) {
             for (const Flow* f : {&r.changed, &r.restarted}) {
                 EXPECT_EQ(f->report["audio"]["lineVolumes"]["1"], 0xFFFF);
                 EXPECT_EQ(f->report["audio"]["lastSoundAttenuation"], 0);
             }
         }},
        // With the keys the cursor stays in view during play; with the mouse it hides.
        {"keys", click(62, KeysButton), "controls", 0,
         [](const OptionRuns& r) {
             for (const Flow* f : {&r.changed, &r.restarted}) {
                 EXPECT_EQ(f->report["game"]["state"], 2);
                 EXPECT_TRUE(f->report["cursor"]["shown"].get<bool>());
             }
         }},
        // From Ok the focus goes up to "Autosave"; Space ticks it. Closing the window keeps the
        // game, and the next start resumes it.
        {"autosave on (keys)", "62 key Up\n66 key Space\n", "autosave", 1,
         [](const OptionRuns& r) {
             EXPECT_GT(r.restarted.report["game"]["elapsedMs"].get<int>(), 2500);
             EXPECT_GE(r.restarted.report["game"]["elapsedMs"].get<int>(),
                       r.changed.report["game"]["elapsedMs"].get<int>());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        baseOptions(records);
        const OptionsRecord before = loadOptions(records);
        // Ok, then a click goes on with the paused game.
        const Flow atOk = run(records, dialog.open + c.change + click(74, OptionsOk), 84);
        const std::string confirmed = dialog.open + c.change + click(74, OptionsOk) + at(85, "click 320 240");
        const Flow changed = run(records, confirmed, 120, 5000, [&](const nlohmann::json& r) {
            return std::string(c.field) != "music" || musicStopped(r);
        });
        ASSERT_EQ(changed.report["dialogs"], nlohmann::json::array());
        EXPECT_EQ(changed.report["options"][c.field], c.value);
        nlohmann::json expected = optionFields(before);
        expected[c.field] = c.value;
        EXPECT_EQ(optionFields(changed.report["options"]), expected) << "in force";
        const Flow closed = run(records, confirmed + at(120, "close"), 125);
        ASSERT_EQ(closed.exitCode, 0);
        EXPECT_EQ(optionFields(loadOptions(records)), expected) << "stored";
        const Flow restarted = run(records, "5 key Space\n10 click 320 240\n", 50);
        EXPECT_EQ(optionFields(restarted.report["options"]), expected) << "after a restart";
        c.effect({atOk, changed, restarted});
    }
}

TEST(ChoiceFlow, OptionsCancelledLeaveEverythingAsItWas) {
    const OptionsFlow dialog = openOptions();
    const auto click = [&](int tick, int widget) {
        return at(tick, "click " + widgetCentre(dialog.shown, widget));
    };
    // Every option changed in the dialog...
    const std::string changed = dialog.open + click(62, SoundBox) + click(64, MusicBox) +
                                click(66, LowVolume) + click(68, KeysButton) + click(70, AutosaveBox);
    struct Case {
        const char* what;
        std::string cancel;
    };
    const Case cases[] = {{"Cancel", click(74, OptionsCancel)}, {"Escape", at(74, "key Escape")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory records;
        baseOptions(records);
        const OptionsRecord before = loadOptions(records);
        const Flow shown = run(records, changed, 73);
        const nlohmann::json& widgets = topDialog(shown.report)["widgets"];
        EXPECT_FALSE(widgets[SoundBox]["checked"].get<bool>());
        EXPECT_FALSE(widgets[MusicBox]["checked"].get<bool>());
        EXPECT_TRUE(widgets[LowVolume]["checked"].get<bool>());
        EXPECT_TRUE(widgets[KeysButton]["checked"].get<bool>());
        EXPECT_FALSE(widgets[MouseButton]["checked"].get<bool>());
        EXPECT_TRUE(widgets[AutosaveBox]["checked"].get<bool>());

        // ...and then not taken.
        const Flow atCancel = run(records, changed + c.cancel, 84);
        const std::string played = changed + c.cancel + at(85, "click 320 240");
        const Flow after = run(records, played, 120);
        ASSERT_EQ(after.report["dialogs"], nlohmann::json::array());
        EXPECT_EQ(optionFields(after.report["options"]), optionFields(before));
        EXPECT_GT(soundsStarted(after.report), soundsStarted(atCancel.report)) << "the sounds go on";
        EXPECT_EQ(after.report["audio"]["lineVolumes"]["1"], 0xAAAA);
        EXPECT_EQ(after.report["audio"]["lastSoundAttenuation"], -1000);
        EXPECT_FALSE(musicStopped(after.report));
        EXPECT_EQ(after.report["game"]["state"], 2);
        EXPECT_FALSE(after.report["cursor"]["shown"].get<bool>()) << "the mouse still steers";

        const Flow closed = run(records, played + at(120, "close"), 125);
        ASSERT_EQ(closed.exitCode, 0);
        EXPECT_EQ(optionFields(loadOptions(records)), optionFields(before));
        EXPECT_EQ(loadOptions(records).autosave(), 0);
    }
}

TEST(ChoiceFlow, OptionsChangedDuringTheDemoAreKept) {
    const OptionsFlow dialog = openOptions();
    TempDirectory records;
    // Each run starts from the same stored options: the change is written while the demo runs.
    const auto fresh = [&](const std::string& script, int ticks) {
        baseOptions(records);
        return run(records, script, ticks);
    };
    const Flow menu = fresh(IntoTheMenu, MenuOpen);
    // The demo from the menu, a key back into the menu, and its options.
    const std::string demo =
        IntoTheMenu + at(50, "click " + menuEntry(menu.report, "Demo")) + at(100, "key Space");
    const Flow demoMenu = fresh(demo, 105);
    ASSERT_EQ(dialogClasses(demoMenu.report), "MainMenu ");
    ASSERT_EQ(demoMenu.report["game"]["playMode"], PlayDemo);
    const std::string changed = demo + at(110, "click " + menuEntry(demoMenu.report, "Options")) +
                                at(122, "click " + widgetCentre(dialog.shown, SoundBox)) +
                                at(126, "click " + widgetCentre(dialog.shown, OptionsOk));
    const Flow applied = fresh(changed, 135);
    ASSERT_EQ(applied.report["dialogs"], nlohmann::json::array());
    EXPECT_EQ(applied.report["game"]["playMode"], PlayDemo) << "the demo goes on";
    EXPECT_EQ(applied.report["options"]["sound"], 0);

    // The menu again, and Continue: the game comes back with the option as set.
    const std::string back = changed + at(140, "key Space");
    const Flow again = fresh(back, 145);
    ASSERT_EQ(dialogClasses(again.report), "MainMenu ");
    EXPECT_EQ(again.report["options"]["sound"], 0);
    const Flow continued = fresh(back + at(150, "click " + menuEntry(again.report, "Continue")), 160);
    EXPECT_EQ(continued.report["game"]["playMode"], PlayGame);
    EXPECT_EQ(continued.report["options"]["sound"], 0);
    const Flow closed =
        fresh(back + at(150, "click " + menuEntry(again.report, "Continue")) + at(160, "close"), 165);
    ASSERT_EQ(closed.exitCode, 0);
    EXPECT_EQ(loadOptions(records).sound(), 0);
    EXPECT_EQ(loadOptions(records).gameType(), GameType::Crossfire) << "the player's own game";
}

} // namespace
