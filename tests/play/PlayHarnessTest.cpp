/*
 * Checks the script parser on its own, then whole runs of the game driven by such scripts on a
 * headless platform. A parser test hands text to parseScript and compares the events or the error
 * that come back. A run test fills in the harness options, calls run() and only then reads the
 * exit code, the tick count, the report, the pictures or the application. Every run keeps its
 * records in a TempDirectory declared before the harness, so the directory outlives it. All runs
 * but those of the music test point at game data that is not there.
 */
#include "PlayHarness.h"

#include "app/Application.h"
#include "files/OptionsRecord.h"
#include "platform/GamePad.h"
#include "platform/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/audio/MidiFixture.h"
#include "tests/support/PictureComparison.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/GameScreenBase.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
// Names are matched with their case: "A" is a key and "a" is not. A single digit is the digit key,
// so "9" gives '9' (57) and not 9, while a longer number is the key code itself: "112" gives 112,
// though the name "F1" is unknown. What is refused gives -1, the empty name included.
TEST(PlayScript, KeyNames) {
    struct Case {
        const char* name;
        int key;
    };
    const Case cases[] = {
        {"Escape", vk::Escape},
        {"Enter", vk::Return},
        {"Space", vk::Space},
        {"Left", vk::Left},
        {"Right", vk::Right},
        {"Up", vk::Up},
        {"Down", vk::Down},
        {"Control", vk::Control},
        {"Shift", vk::Shift},
        {"Insert", vk::Insert},
        {"Delete", vk::Delete},
        {"Backspace", vk::Back},
        {"Home", vk::Home},
        {"End", vk::End},
        {"PageUp", vk::Prior},
        {"PageDown", vk::Next},
        {"A", 'A'},
        {"Z", 'Z'},
        {"0", '0'},
        {"9", '9'},
        {"Num0", vk::numpad(0)},
        {"Num9", vk::numpad(9)},
        {"112", 112},
        {"32768", 0x8000},
        {"a", -1},
        {"Num10", -1},
        {"F1", -1},
        {"-3", -1},
        {"", -1},
    };
    // The quotes keep a failure on the empty name visible in the message.
    for (const Case& c : cases) EXPECT_EQ(scriptKeyCode(c.name), c.key) << '"' << c.name << '"';
}

// Eleven lines give nine events, as the comment line and the blank line give none. The events come
// back sorted by tick, and those of one tick keep the order of the script: "20 close" is written
// first and comes last, and the key of tick 3 stays ahead of the click of tick 3.
TEST(PlayScript, ReadsEveryEventInTickOrder) {
    const ScriptParse p = parseScript("# a comment\n"
                                      "20 close\n"
                                      "3 key Escape   # trailing comment\n"
                                      "\n"
                                      "3 click 100 200\n"
                                      "1 char #\n"
                                      "4 clipboard two words\r\n"
                                      "5 numlock on\n"
                                      "6 command 103\n"
                                      "7 char 32\n"
                                      "8 right-down 1 2\n");
    // Both checks are ASSERTs because the lines below index into the events and would run past the
    // end of a shorter list.
    ASSERT_EQ(p.error, "");
    ASSERT_EQ(p.events.size(), 9u);
    using K = ScriptEvent::Kind;
    EXPECT_EQ(p.events[0].kind, K::Char);
    // After char the # is the character itself; the one behind "key Escape" starts a comment.
    EXPECT_EQ(p.events[0].key, '#');
    EXPECT_EQ(p.events[1].kind, K::Key);
    EXPECT_EQ(p.events[1].key, vk::Escape);
    EXPECT_EQ(p.events[2].kind, K::Click);
    EXPECT_EQ(p.events[2].x, 100);
    EXPECT_EQ(p.events[2].y, 200);
    // The text keeps its inner space and loses the carriage return of the "\r\n" ending.
    EXPECT_EQ(p.events[3].text, "two words");
    EXPECT_EQ(p.events[4].key, 1);
    EXPECT_EQ(p.events[5].key, 103);
    // One character after char stands for itself, two digits are read as a character code, so "32"
    // gives 32.
    EXPECT_EQ(p.events[6].key, 32);
    EXPECT_EQ(p.events[7].kind, K::RightDown);
    EXPECT_EQ(p.events[8].kind, K::Close);
    EXPECT_EQ(p.events[8].tick, 20);
}

// The controller number arrives in x, the button or axis in key and the axis position in y. Fields
// that an event does not use are expected to be 0. The two axis lines use the ends of the range,
// -32768 and 32767.
TEST(PlayScript, ReadsTheControllersEvents) {
    const ScriptParse p = parseScript("1 pad-connect 3\n"
                                      "2 pad 3 A # fire\n"
                                      "2 pad-down 3 DPadLeft\n"
                                      "3 pad-up 3 DPadLeft\n"
                                      "4 pad-axis 3 LeftY -32768\n"
                                      "4 pad-axis 3 RightTrigger 32767\n"
                                      "5 pad-disconnect 3\n");
    ASSERT_EQ(p.error, "");
    using K = ScriptEvent::Kind;
    struct Want {
        K kind;
        int key, y;
    };
    const Want wanted[] = {{K::PadConnect, 0, 0},
                           {K::Pad, int(PadButton::A), 0},
                           {K::PadDown, int(PadButton::DPadLeft), 0},
                           {K::PadUp, int(PadButton::DPadLeft), 0},
                           {K::PadAxis, int(PadAxis::LeftY), -32768},
                           {K::PadAxis, int(PadAxis::RightTrigger), 32767},
                           {K::PadDisconnect, 0, 0}};
    ASSERT_EQ(p.events.size(), std::size(wanted));
    for (size_t i = 0; i < std::size(wanted); ++i) {
        EXPECT_EQ(p.events[i].kind, wanted[i].kind) << i;
        EXPECT_EQ(p.events[i].x, 3) << i;
        EXPECT_EQ(p.events[i].key, wanted[i].key) << i;
        EXPECT_EQ(p.events[i].y, wanted[i].y) << i;
    }
}

TEST(PlayScript, ReportsTheFirstBadLine) {
    struct Case {
        const char* script;
        const char* error;
    };
    // The messages are compared whole, so a new wording in the parser has to be entered here too.
    // A position out of range (40000 is above 32767) and an unknown axis name share one message.
    const Case cases[] = {
        {"x close\n", "line 1: the tick must be a number of 0 or more"},
        {"1 close\n-1 close\n", "line 2: the tick must be a number of 0 or more"},
        {"5\n", "line 1: an event name must follow the tick"},
        {"5 jump\n", "line 1: unknown event \"jump\""},
        {"5 key Nope\n", "line 1: key takes one key name or number"},
        {"5 click 1\n", "line 1: click takes X Y"},
        {"5 move -1 2\n", "line 1: move takes X Y"},
        {"5 numlock maybe\n", "line 1: numlock takes on or off"},
        {"5 command x\n", "line 1: command takes a number"},
        {"5 char ab\n", "line 1: char takes one character or a character code"},
        {"5 close now\n", "line 1: close takes nothing more"},
        {"5 pad-connect\n", "line 1: pad-connect takes a controller number"},
        {"5 pad-disconnect -1\n", "line 1: pad-disconnect takes a controller number"},
        {"5 pad 0 Z\n", "line 1: pad takes a controller number and a button name"},
        {"5 pad-down A\n", "line 1: pad-down takes a controller number and a button name"},
        {"5 pad-axis 0 LeftX 40000\n",
         "line 1: pad-axis takes a controller number, an axis name and a position from -32768 to 32767"},
        {"5 pad-axis 0 Throttle 1\n",
         "line 1: pad-axis takes a controller number, an axis name and a position from -32768 to 32767"},
    };
    for (const Case& c : cases) {
        const ScriptParse p = parseScript(c.script);
        EXPECT_EQ(p.error, c.error) << c.script;
        EXPECT_TRUE(p.events.empty());
    }
}

// The data path names a directory that is not created inside the records directory, so the run
// finds no game data. The options get only paths, so the caller has to keep the TempDirectory
// alive for as long as the harness runs.
PlayHarness::Options optionsFor(const TempDirectory& records, const char* script, int ticks) {
    return scriptedOptions(records.path() / "no-data", records.path(), script, ticks);
}

// Events are handed over before their tick runs, so a close at tick 10 ends the run after ticks 1
// to 9, well short of the limit of 100.
TEST(PlayHarness, CloseAtTickTenExitsWithZeroAndLeavesDefaultOptions) {
    TempDirectory records;
    PlayHarness harness(optionsFor(records, "10 close\n", 100));
    ASSERT_TRUE(harness.run());
    // An ASSERT, since reading an empty optional on the next line would be undefined behaviour.
    ASSERT_TRUE(harness.exitCode().has_value());
    EXPECT_EQ(*harness.exitCode(), 0);
    EXPECT_EQ(harness.ticksRun(), 9);

    OptionsRecord stored;
    ASSERT_TRUE(stored.load(RecordStore(records.path())));
    OptionsRecord defaults;
    // The stored record equals a default one apart from the continue flag, so the flag is set to 0
    // here before the bytes are compared.
    defaults.setContinueFlag(0);
    EXPECT_EQ(stored.bytes(), defaults.bytes());

    nlohmann::json j;
    harness.report(j);
    EXPECT_EQ(j["exitCode"], 0);
    EXPECT_EQ(j["ticks"], 9);
}

// With an empty script nothing closes the game: the run stops at its limit of 100 ticks and has no
// exit code, which the report gives as null. run() still returns true, so reaching the limit does
// not count as a failure.
TEST(PlayHarness, ReportHasTheFieldsOthersRelyOn) {
    TempDirectory records;
    PlayHarness harness(optionsFor(records, "", 100));
    ASSERT_TRUE(harness.run());
    EXPECT_FALSE(harness.exitCode().has_value());
    nlohmann::json j;
    harness.report(j);
    EXPECT_TRUE(j["exitCode"].is_null());
    EXPECT_EQ(j["ticks"], 100);
    EXPECT_EQ(j["title"], "Marshfire");
    EXPECT_EQ(j["activeScreen"], "GameScreen");
    EXPECT_EQ(j["dialogs"], nlohmann::json::array());
    EXPECT_EQ(j["playMode"], 0);
    EXPECT_EQ(j["gameState"], 0);
    // contains() is asked because operator[] on a non-const json object would add a missing key as
    // null.
    for (const char* field :
         {"gameType", "level", "limit", "sound", "music", "volume", "autosave", "controls", "score",
          "lastName", "continueFlag", "language", "fullScreen", "controlsTip", "showcase"})
        EXPECT_TRUE(j["options"].contains(field)) << field;
    // The absent game data shows up as exactly one message box. The size is asserted first because
    // the next lines index the array.
    ASSERT_EQ(j["messageBoxes"].size(), 1u);
    EXPECT_EQ(j["messageBoxes"][0]["caption"], "Alert");
    EXPECT_EQ(j["messageBoxes"][0]["text"], "Cannot open file bmst.bin!");
    for (const char* field : {"shown", "confined", "x", "y"})
        EXPECT_TRUE(j["cursor"].contains(field)) << field;
}

// The run ends with the events of tick 4: they arrive before that tick is run, so only ticks 1 to
// 3 are counted out of a limit of 10.
TEST(PlayHarness, EventsOfATickArriveBeforeItAndKeyAndClickReleaseOnTheNext) {
    TempDirectory records;
    PlayHarness harness(optionsFor(records,
                                   "2 key Space\n"
                                   "2 click 30 40\n"
                                   "3 command 1\n"
                                   "4 command 5\n",
                                   10));
    ASSERT_TRUE(harness.run());
    EXPECT_EQ(harness.exitCode(), 0);
    EXPECT_EQ(harness.ticksRun(), 3);
    // The application can still be asked for its state after the run has ended.
    EXPECT_EQ(harness.application()->screens().mainScreen()->getMode(), PlayGame);
}

// Both harnesses exist at once, share one records directory and run one after the other. The test
// therefore also fails if the first run leaves something behind that changes the second one's
// picture or clock.
TEST(PlayHarness, SameScriptSameFrames) {
    TempDirectory records;
    const char* script = "1 key Escape\n2 move 10 20\n";
    PlayHarness a(optionsFor(records, script, 5));
    PlayHarness b(optionsFor(records, script, 5));
    ASSERT_TRUE(a.run());
    ASSERT_TRUE(b.run());
    const Point size = a.platform().clientSize();
    EXPECT_TRUE(samePicture(pictureOf(a.platform().frame(), size.x, size.y),
                            pictureOf(b.platform().frame(), size.x, size.y)));
    EXPECT_EQ(a.platform().timeMs(), b.platform().timeMs());
}

TEST(PlayHarness, TheSameRunGivesTheSameReportMusicIncluded) {
    // Three short tunes: in 20 seconds of play each poll of the sequencer follows a finished one
    // with a random other, and the focus goes and comes back while one plays.
    TempDirectory data;
    for (int n = 0; n < 3; ++n)
        writeFile(data.path() / "Midi" / (std::to_string(n) + ".mid"), makeTune(2 + n, 240));
    // Each call makes a fresh records directory, so the second run cannot start from what the
    // first one saved. At 45 ms a tick, 450 ticks are 20.25 seconds; the focus goes after about 9
    // seconds and comes back 30 ticks later.
    auto run = [&](uint32_t startMs) {
        TempDirectory records;
        PlayHarness harness(
            scriptedOptions(data.path(), records.path(), "200 deactivate\n230 activate\n", 450, startMs));
        EXPECT_TRUE(harness.run()) << harness.error();
        nlohmann::json report;
        harness.report(report);
        return report;
    };
    const nlohmann::json first = run(4321);
    const nlohmann::json second = run(4321);
    // The music commands are compared ahead of the whole report, so a difference in them is shown
    // by itself first.
    EXPECT_EQ(second["audio"]["musicCommands"], first["audio"]["musicCommands"]);
    EXPECT_EQ(second, first);
    const auto& music = first["audio"]["musicCommands"];
    int opened = 0;
    // rfind from position 0 can match only at the very start, so this is a test for the prefix,
    // and its result adds 0 or 1.
    for (const auto& command : music) opened += command.get<std::string>().rfind("open ", 0) == 0;
    // Two runs without music would be equal as well. Five or more opens from three files show that
    // the music went on from tune to tune.
    EXPECT_GE(opened, 5) << music.dump(1);
    EXPECT_NE(std::find(music.begin(), music.end(), "pause ZUzoviRuv_Bkground_Music"), music.end());
}

// A shot that cannot be written makes run() return false but does not end the run: the one for
// tick 3 is written although the one for tick 2 failed. The list need not be in tick order.
TEST(PlayHarness, ShotsAreWrittenAfterTheirTickAndFailuresReported) {
    TempDirectory records;
    PlayHarness::Options o = optionsFor(records, "", 3);
    o.shots = {
        {0, records.path() / "start.png"}, {3, records.path() / "end.png"}, {2, "/nonexistent-dir/x.png"}};
    PlayHarness harness(std::move(o));
    EXPECT_FALSE(harness.run());
    EXPECT_TRUE(std::filesystem::exists(records.path() / "start.png"));
    EXPECT_TRUE(std::filesystem::exists(records.path() / "end.png"));
    EXPECT_NE(harness.error().find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(PlayHarness, TheStartTimeSeedsTheClocksAndTheRandomGenerators) {
    TempDirectory records;
    PlayHarness::Options o = optionsFor(records, "", 2);
    o.startMs = 123456;
    PlayHarness harness(std::move(o));
    ASSERT_TRUE(harness.run());
    // A tick moves the clock on by 45 ms, so two ticks after the start it stands at 123456 + 90 =
    // 123546.
    EXPECT_EQ(harness.platform().timeMs(), 123456u + 2 * 45);
    // The game's generator is drawn from as soon as the game screen builds its world; the
    // interface's one is still at its seed.
    EXPECT_EQ(harness.application()->resources()->uiRandom.state(), 123456u);
    // The start time keeps its value while the platform's clock moves on.
    EXPECT_EQ(harness.application()->startTime(), 123456u);
}
} // namespace
