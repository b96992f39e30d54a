/*
 * Runs the whole program on a headless platform, where queued events stand in for the player and a
 * temporary directory takes the records. Three tests go through runProgram and judge it by exit
 * code, message boxes, window and stored options; control returns when the run is over, so events
 * and failures are set up beforehand. The last test creates an Application itself, to look at its
 * live state after start-up.
 */
#include "app/ProgramEntry.h"

#include "AppFixture.h"

#include <fstream>

namespace {
using Box = HeadlessPlatform::MessageBoxRecord;

// A data directory whose picture bank holds one white pixel: enough for the program to run.
std::filesystem::path oneSpriteData(const TempDirectory& dir) {
    const std::filesystem::path data = dir.path() / "data";
    // Both levels are made first, because an ofstream creates a file but no directories.
    std::filesystem::create_directories(data / "640x480");
    const auto write = [](const std::filesystem::path& p, std::initializer_list<unsigned char> bytes) {
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(std::data(bytes)), std::streamsize(bytes.size()));
    };
    write(data / "640x480" / "bmst.bin", {1, 0, 1, 0}); // one file, one entry
    // Ten header bytes (type 0, width 1, height 1, a zero key), three colour bytes and the pad
    // byte: 14 in all.
    write(data / "640x480" / "bmdt0.bin",
          {0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 255, 255, 255, 0}); // 1x1 type 0, padded
    return data;
}

TEST(ProgramEntry, ClosingTheWindowExitsWithZeroAndLeavesTheDefaultOptions) {
    TempDirectory records;
    HeadlessPlatform platform;
    platform.push(Event::of(Event::Type::Close));
    EXPECT_EQ(runProgram(platform, {oneSpriteData(records), records.path()}), 0);
    EXPECT_TRUE(platform.messageBoxes().empty());
    EXPECT_TRUE(platform.windowShown());
    EXPECT_TRUE(platform.windowDestroyed());

    OptionsRecord stored;
    // Junk goes in first, so that the comparison below passes on what load read from disk and not
    // on what a new record holds.
    stored.bytes().fill(0xEE);
    ASSERT_TRUE(stored.load(RecordStore(records.path())));
    OptionsRecord defaults;
    defaults.setContinueFlag(0); // start-up clears it
    EXPECT_EQ(stored.bytes(), defaults.bytes());
}

TEST(ProgramEntry, AWindowThatCannotBeCreatedGivesTheMessagesAndExitCodeOne) {
    TempDirectory records;
    HeadlessPlatform platform;
    platform.setFailWindowCreation(true);
    EXPECT_EQ(runProgram(platform, {"no-data-here", records.path()}), 1);
    const std::vector<Box> expected = {{"Error", "Can't create window"},
                                       {"Alert", "Cannot innitialize the application! Please reinstall."}};
    EXPECT_EQ(platform.messageBoxes(), expected);
    EXPECT_FALSE(std::filesystem::exists(RecordStore(records.path()).pathOf(OptionsRecord::RecordNumber)));
}

TEST(ProgramEntry, AMissingSpriteBankIsReportedAndEndsTheProgramWithCodeOne) {
    // Nothing could be drawn without it: the player is told once and the window never opens.
    TempDirectory records;
    HeadlessPlatform platform;
    // Ends the loop if the program should get that far; without it such a run would have no event
    // to stop it.
    platform.push(Event::of(Event::Type::Close));
    EXPECT_EQ(runProgram(platform, {records.path() / "empty", records.path()}), 1);
    EXPECT_EQ(platform.messageBoxes(), (std::vector<Box>{{"Alert", "Cannot open file bmst.bin!"}}));
    EXPECT_FALSE(platform.windowShown());
}

TEST(ProgramEntry, StartUpReadsTheStoredOptions) {
    TempDirectory records;
    OptionsRecord stored;
    stored.setControls(0);
    stored.setFullScreen(1);
    stored.setContinueFlag(1);
    // Saved before the Application exists, since start-up reads it. The continue flag goes in as 1
    // and has to come out as 0.
    ASSERT_TRUE(stored.save(RecordStore(records.path())));

    HeadlessPlatform platform;
    // Without a data directory create still succeeds, whereas runProgram above ends with code 1.
    Application app(platform, {"no-data-here", records.path()});
    ASSERT_TRUE(app.create("Marshfire", 640, 480));
    EXPECT_EQ(app.options().controls(), 0);
    EXPECT_EQ(app.options().continueFlag(), 0);
    EXPECT_TRUE(app.window().fullScreen());
    EXPECT_TRUE(platform.cursorVisible()); // keys as controls: the cursor stays
    EXPECT_EQ(app.loop().frameInterval(), 45);
    ASSERT_NE(app.screens().mainScreen(), nullptr);
    EXPECT_EQ(app.screens().activeScreen(), static_cast<Screen*>(app.screens().mainScreen()));
    EXPECT_EQ(app.screens().mainScreen()->getMode(), 0);
    EXPECT_EQ(app.screens().mainScreen()->backgroundFill(), 0);
    EXPECT_EQ(app.window().backSurface()->getPixel(320, 240), 0xFFFFFFu);
}
} // namespace
