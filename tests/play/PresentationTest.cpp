// What reaches the window: after every tick it shows exactly the back surface, and a screen on
// which nothing changes sends nothing at all once it has opened.

#include "PlayHarness.h"
#include "app/Application.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Surface.h"
#include "tests/support/PictureComparison.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <vector>

namespace {

struct Presented {
    int presents = 0;
    uint64_t pixels = 0;
    size_t dialogs = 0;
    std::string top;
};

// A run of script on the generated pictures, in records of its own, without the pages shown unasked.
PlayHarness::Options scripted(const TempDirectory& records, const char* script, int ticks) {
    OptionsRecord options;
    options.setControlsTip(0);
    options.setShowcase(0);
    EXPECT_TRUE(options.save(RecordStore(records.path())));
    return scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks);
}

Presented runFor(const char* script, int ticks) {
    TempDirectory records;
    PlayHarness harness(scripted(records, script, ticks));
    EXPECT_TRUE(harness.run()) << harness.error();
    nlohmann::json j;
    harness.report(j);
    Presented p{
        harness.platform().presentCount(), harness.platform().presentedPixels(), j["dialogs"].size(), {}};
    if (p.dialogs > 0) p.top = j["dialogs"].back().value("name", "");
    return p;
}

TEST(Presentation, AScreenOnWhichNothingChangesPresentsNothingMore) {
    struct Case {
        const char* name;
        const char* script;
        const char* dialog; // the top dialog; empty for the game screen itself
    };
    const Case cases[] = {
        {"paused game", "5 key Space\n8 click 320 240\n12 key Escape\n", ""},
        {"main menu on Ready", "5 key Space\n10 command 103\n", "MainMenu"},
        {"main menu on a paused game", "5 key Space\n8 click 320 240\n12 key Escape\n14 key Escape\n",
         "MainMenu"},
        {"options", "5 key Space\n10 command 103\n20 command 104\n", "OptionsDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Long enough for the dialogs' opening sequences to have ended.
        const Presented opened = runFor(c.script, 60);
        const Presented later = runFor(c.script, 120);
        EXPECT_EQ(opened.top, c.dialog);
        EXPECT_EQ(later.top, c.dialog);
        EXPECT_EQ(later.dialogs, opened.dialogs);
        EXPECT_EQ(later.presents, opened.presents);
        EXPECT_EQ(later.pixels, opened.pixels);
    }
}

TEST(Presentation, AfterEveryTickTheWindowShowsTheBackSurface) {
    // Play, pause (nothing moves), the menu, back to the paused game, play on, the options and
    // back: a rectangle drawn but not presented, or presented before it was drawn, shows here.
    TempDirectory records;
    PlayHarness::Options o = scripted(records,
                                      "5 key Space\n"
                                      "20 click 320 240\n"
                                      "80 key Escape\n"
                                      "100 key Escape\n"
                                      "140 key Escape\n"
                                      "160 click 320 240\n"
                                      "200 key Escape\n"
                                      "210 command 103\n"
                                      "240 command 104\n"
                                      "270 key Escape\n",
                                      300);
    PlayHarness* running = nullptr;
    std::vector<int> differing;
    o.afterTick = [&](int tick) {
        const Surface& back = *running->application()->window().backSurface();
        const HeadlessPlatform& window = running->platform();
        // The pictures of the first tick that differs are kept to look at.
        const auto same = samePicture(pictureOf(back),
                                      pictureOf(window.frame(), window.clientSize().x, window.clientSize().y),
                                      "tick" + std::to_string(tick));
        if (!same) {
            if (differing.empty()) ADD_FAILURE() << "tick " << tick << ": " << same.message();
            differing.push_back(tick);
        }
    };
    PlayHarness harness(std::move(o));
    running = &harness;
    ASSERT_TRUE(harness.run()) << harness.error();
    EXPECT_EQ(harness.ticksRun(), 300);
    EXPECT_EQ(differing, std::vector<int>{});
}

} // namespace
