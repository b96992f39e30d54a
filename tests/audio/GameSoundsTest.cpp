#include "PlayHarness.h"
#include "WaveFixture.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

// A mouse game on the generated data: the shots and the empty gun are heard.
TEST(GameSoundsTest, AGamePlaysItsSoundsThroughTheBank) {
    TempDirectory records;
    OptionsRecord options;
    options.setDefaults();
    options.setControls(1);
    options.setControlsTip(0);
    options.setShowcase(0);
    ASSERT_TRUE(options.save(RecordStore(records.path())));

    PlayHarness::Options o;
    o.dataDirectory = MARSHFIRE_TEST_BINARY_DIR "/data";
    o.recordsDirectory = records.path();
    o.ticks = 120;
    o.startMs = 5000;
    // Start a game, then three shots 20 ticks apart: two shells, then the empty gun.
    const ScriptParse parsed = parseScript("5 command 1\n10 click 320 240\n40 click 329 307\n"
                                           "60 click 329 307\n80 click 329 307\n");
    ASSERT_EQ(parsed.error, "");
    o.script = parsed.events;
    PlayHarness harness(std::move(o));
    ASSERT_TRUE(harness.run()) << harness.error();
    nlohmann::json report;
    harness.report(report);
    const auto& sounds = report["audio"]["soundsPlayed"];
    EXPECT_GE(sounds.value("37", 0), 1) << "the shot: " << sounds.dump();
    EXPECT_GE(sounds.value("38", 0), 1) << "the empty gun: " << sounds.dump();
}

} // namespace
