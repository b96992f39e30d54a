#include "FlowSupport.h"
#include "app/Application.h"
#include "app/CommandLine.h"
#include "platform/headless/HeadlessPlatform.h"

namespace {

// A game started and shot at, the options dialog turning the volume up, and the window closed:
// the options record is written three times on the way.
const std::string OptionsChangingRun = "5 command 1\n"
                                       "10 click 320 240\n" // leaves Ready
                                       "20 click 329 307\n" // a shot
                                       "40 command 104\n"
                                       "44 click 411 206\n" // High
                                       "46 click 351 331\n" // Ok
                                       "60 close\n";

struct RunResult {
    std::vector<uint8_t> record; // the file's bytes
    OptionsRecord options;       // what they hold
    nlohmann::json report;
    bool musicPlayer = false;
    bool fullScreen = false;
};

// The run above with the command line's arguments, over a stored record that has music, sounds
// and a window.
RunResult playWith(const std::vector<std::string_view>& arguments) {
    const TempDirectory records;
    saveOptions(records, {});
    const CommandLineParse parsed = parseCommandLine(arguments);
    EXPECT_EQ(parsed.error, "");
    PlayHarness::Options options =
        scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), OptionsChangingRun, 70, 5000);
    options.run = parsed.line.run;
    RunResult result;
    PlayHarness* running = nullptr;
    options.afterTick = [&](int tick) {
        if (tick == 30) {
            result.musicPlayer = running->application()->musicPlayer() != nullptr;
            result.fullScreen = running->application()->window().fullScreen();
        }
    };
    PlayHarness harness(std::move(options));
    running = &harness;
    EXPECT_TRUE(harness.run()) << harness.error();
    EXPECT_EQ(harness.exitCode(), 0);
    harness.report(result.report);
    result.record = records.readFile("000050.bin");
    result.options = loadOptions(records);
    return result;
}

TEST(RunOptionsFlow, ThisRunsChoicesNeverReachTheOptionsRecord) {
    const RunResult plain = playWith({});
    ASSERT_EQ(plain.record.size(), size_t(OptionsRecord::Size));
    EXPECT_TRUE(plain.musicPlayer);
    EXPECT_FALSE(plain.fullScreen);
    EXPECT_FALSE(plain.report["audio"]["soundsPlayed"].empty()) << "the shot is heard";

    for (const auto& arguments : std::vector<std::vector<std::string_view>>{
             {"--no-music", "--no-sound", "--fullscreen"}, {"--no-music"}, {"--no-sound"}, {"--window"}}) {
        const RunResult chosen = playWith(arguments);
        SCOPED_TRACE(arguments.front());
        EXPECT_EQ(chosen.record, plain.record) << "the same bytes as a run without the options";
        const CommandLine line = parseCommandLine(arguments).line;
        EXPECT_EQ(chosen.musicPlayer, line.run.music);
        EXPECT_EQ(chosen.fullScreen, line.run.fullScreen.value_or(false));
        EXPECT_EQ(chosen.report["audio"]["soundsPlayed"].empty(), !line.run.sound);
    }
    const OptionsRecord& stored = plain.options;
    EXPECT_EQ(stored.volume(), 2) << "the player's own change is kept";
    EXPECT_EQ(stored.music(), 1);
    EXPECT_EQ(stored.sound(), 1);
    EXPECT_EQ(stored.fullScreen(), 0);
}

} // namespace

namespace {

TEST(RunOptionsFlow, TheEnlargeButtonTogglesWhatTheScreenShowsAndStoresIt) {
    // A run started against the stored option: the first press goes the other way at once, and
    // the record then holds what the player chose.
    struct Case {
        std::string_view argument;
        int stored;
        bool shownAfterPress;
    };
    for (const Case c : {Case{"--fullscreen", 0, false}, Case{"--window", 1, true}}) {
        SCOPED_TRACE(c.argument);
        const TempDirectory records;
        saveOptions(records, [&](OptionsRecord& o) { o.setFullScreen(c.stored); });
        PlayHarness::Options options = scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(),
                                                       "5 command 1\n10 click 580 14\n30 close\n", 40, 5000);
        options.run = parseCommandLine(std::vector{c.argument}).line.run;
        std::vector<bool> shown;
        PlayHarness* running = nullptr;
        options.afterTick = [&](int tick) {
            if (tick == 8 || tick == 20) shown.push_back(running->application()->window().fullScreen());
        };
        PlayHarness harness(std::move(options));
        running = &harness;
        ASSERT_TRUE(harness.run()) << harness.error();
        EXPECT_EQ(shown, (std::vector<bool>{!c.shownAfterPress, c.shownAfterPress}));
        EXPECT_EQ(loadOptions(records).fullScreen(), c.shownAfterPress ? 1 : 0);
    }
}

} // namespace
