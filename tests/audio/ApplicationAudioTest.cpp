/*
 * Builds a whole Application on a headless platform with three generated tunes, then watches the
 * music commands recorded by its device while window events go in. deliver() pushes an event and
 * steps the loop until the queue is empty. sent() has to poll the record, because a worker sends
 * the commands in its own time.
 */
#include "MidiFixture.h"
#include "app/Application.h"
#include "audio/Mixer.h"
#include "audio/MusicPlayer.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/DialogHost.h"

#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

const std::string kAlias = "ZUzoviRuv_Bkground_Music";

class ApplicationAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int n = 0; n < 3; ++n)
            writeFile(data.path() / "Midi" / (std::to_string(n) + ".mid"), makeTune(4, 240));
        app = std::make_unique<Application>(platform, AppPaths{data.path(), records.path()});
        ASSERT_TRUE(app->create("Marshfire", 640, 480));
        app->loop().begin();
    }

    // Waits until the worker has sent command (the commands are recorded by the headless device).
    bool sent(const std::string& command, size_t times = 1) {
        // Five seconds is a ceiling, not a fixed wait: the first poll that finds enough matches
        // returns at once.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < until) {
            const auto all = platform.audio().musicCommands();
            if (static_cast<size_t>(std::count(all.begin(), all.end(), command)) >= times) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    void deliver(const Event& e) {
        platform.push(e);
        while (platform.pendingEvents() > 0) app->loop().step();
    }

    TempDirectory data;
    TempDirectory records;
    HeadlessPlatform platform{5000};
    // Declared after platform and so destroyed before it, also when a test ends early.
    std::unique_ptr<Application> app;
};

TEST_F(ApplicationAudioTest, StartsTheMusicAndPausesItWhileTheWindowIsInactive) {
    ASSERT_NE(app->musicPlayer(), nullptr);
    EXPECT_EQ(app->dialogHost().dialogMusic(), app->musicPlayer())
        << "the options dialog reaches the same music";
    EXPECT_TRUE(app->musicPlayer()->enabled()) << "music is on in the default options";
    EXPECT_EQ(app->musicPlayer()->level(), app->options().volume());
    ASSERT_TRUE(sent("play " + kAlias)) << "start-up plays any track";
    ASSERT_NE(app->mixer(), nullptr);
    EXPECT_TRUE(app->mixer()->isOutputOpen());

    deliver(Event::activate(false));
    EXPECT_TRUE(sent("pause " + kAlias));
    deliver(Event::activate(true));
    // The two blanks tell a resume from a fresh play, so the start-up command cannot satisfy this
    // check.
    EXPECT_TRUE(sent("play  " + kAlias));

    app.reset();
    // The record belongs to platform, which outlives the application, so the last command of the
    // shut-down can still be read.
    EXPECT_EQ(platform.audio().musicCommands().back(), "close " + kAlias) << "shut-down closes the sequencer";
}

} // namespace
