// A screen on which nothing changes sends nothing to the window: after it has opened, idle ticks
// present no pixel at all.

#include "PlayHarness.h"

#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/ScriptedOptions.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace {

struct Presented {
    int presents = 0;
    uint64_t pixels = 0;
    size_t dialogs = 0;
    std::string top;
};

// Runs script for ticks ticks on the generated pictures, in records of its own.
Presented runFor(const char* script, int ticks) {
    TempDirectory records;
    OptionsRecord options;
    options.setControlsTip(0);
    options.setShowcase(0);
    EXPECT_TRUE(options.save(RecordStore(records.path())));
    PlayHarness harness(scriptedOptions(MARSHFIRE_TEST_BINARY_DIR "/data", records.path(), script, ticks));
    EXPECT_TRUE(harness.run()) << harness.error();
    nlohmann::json j;
    harness.report(j);
    Presented p{harness.platform().presentCount(), harness.platform().presentedPixels(), j["dialogs"].size(), {}};
    if (p.dialogs > 0)
        p.top = j["dialogs"].back().value("name", "");
    return p;
}

TEST(IdleScreen, AnOpenDialogOverTheFrozenGamePresentsNothingMore) {
    struct Case {
        const char* name;
        const char* script;
        const char* dialog;
    };
    const Case cases[] = {
        {"main menu on Ready", "5 key Space\n10 command 103\n", "MainMenu"},
        {"main menu on a paused game", "5 key Space\n8 down 320 240\n9 up 320 240\n12 key Escape\n14 key Escape\n",
         "MainMenu"},
        {"options", "5 key Space\n10 command 103\n20 command 104\n", "OptionsDialog"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Long enough for the dialogs' opening sequences to have ended.
        const Presented opened = runFor(c.script, 60);
        const Presented later = runFor(c.script, 120);
        ASSERT_GE(opened.dialogs, 1u);
        EXPECT_EQ(later.top, c.dialog);
        EXPECT_EQ(later.dialogs, opened.dialogs);
        EXPECT_EQ(later.presents, opened.presents);
        EXPECT_EQ(later.pixels, opened.pixels);
    }
}

} // namespace
