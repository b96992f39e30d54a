/*
 * Checks WindowSettings as text, as a file and as a path. parse() is tested on strings alone, with
 * its exact error; load() and save() then work on real files in a temporary directory, where a
 * failure must come back as nothing or false plus a message on stderr. The last test changes
 * environment variables to see where the default file lies.
 */
#include "platform/sdl/WindowSettings.h"

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TempDirectory.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

namespace {

void writeText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    // The stream is a temporary, so the file is flushed and closed at the end of this statement
    // and a load right after it sees the whole text.
    std::ofstream(file, std::ios::binary) << text;
}

TEST(WindowSettings, RoundTripsThroughItsFileAndCreatesTheDirectory) {
    const TempDirectory home("window-settings");
    const std::filesystem::path file = home.path() / "marshfire" / "window.conf";
    // The second save goes over the file left by the first, so replacing an existing file is
    // covered as well as creating one.
    for (const WindowSettings& kept : {WindowSettings{2, 1280, 960}, WindowSettings{0, 1000, 700}}) {
        ASSERT_TRUE(kept.save(file));
        EXPECT_EQ(WindowSettings::load(file), kept);
    }
    // No leftover of the replacement beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
}

TEST(WindowSettings, ReadsHandWrittenTextAndRefusesWhatIsNotSettings) {
    // One text covers a comment line, both line endings, spaces around key and value, a blank
    // line, and size given before scale.
    EXPECT_EQ(WindowSettings::parse("# mine\r\n  size = 800x600 \n\nscale=0\n"),
              (WindowSettings{0, 800, 600}));
    struct Case {
        std::string_view text;
        std::string_view error;
    };
    // Errors tied to a line carry its number, counted from 1; a missing key has no line to name.
    // Scale 9 is just past the upper limit of 8, and 0x480 has the right form but a width of zero.
    const Case cases[] = {
        {"", "no scale"},
        {"scale=2\n", "no size"},
        {"scale=banana\nsize=1x1\n", "line 1: scale is not a number from 0 to 8"},
        {"scale=9\nsize=1x1\n", "line 1: scale is not a number from 0 to 8"},
        {"scale=1\nsize=1280\n", "line 2: size is not WIDTHxHEIGHT"},
        {"scale=1\nsize=0x480\n", "line 2: size is not WIDTHxHEIGHT"},
        {"scale=1\nsize=99999x480\n", "line 2: size is not WIDTHxHEIGHT"},
        {"scale=1\nscale=2\nsize=640x480\n", "line 2: scale given twice"},
        {"scale=1\nsize=640x480\ncolour=red\n", "line 3: unknown setting 'colour'"},
        {"\x89PNG\r\n\x1a\n", "line 1: a line without '='"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(WindowSettings::parse(c.text, &error), std::nullopt) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(WindowSettings, AFileThatIsNotSettingsGivesNothingAndSaysSo) {
    const TempDirectory home("window-settings");
    const std::filesystem::path file = home.path() / "window.conf";
    struct Case {
        std::string_view name;
        // A callable rather than a text, because one of the cases has to put a directory where the
        // file belongs.
        std::function<void()> make;
        std::string_view said;
    };
    const Case cases[] = {
        {"corrupt", [&] { writeText(file, "scale=2\nsize=12"); }, "size is not WIDTHxHEIGHT"},
        {"huge", [&] { writeText(file, std::string(10000, '#')); }, "too long"},
        {"directory", [&] { std::filesystem::create_directories(file); }, "not a regular file"},
    };
    for (const Case& c : cases) {
        std::error_code ec;
        // Each case starts with nothing at the path. remove_all also clears a directory, and with
        // the error code it does not throw.
        std::filesystem::remove_all(file, ec);
        c.make();
        testing::internal::CaptureStderr();
        EXPECT_EQ(WindowSettings::load(file), std::nullopt) << c.name;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(file.string()), std::string::npos) << c.name << ": " << said;
        EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
        // Counting line ends holds the complaint to a single line, so a bad file cannot flood the
        // terminal.
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << c.name << ": " << said;
    }
    // No file at all is the first run: nothing, quietly.
    std::filesystem::remove_all(file);
    testing::internal::CaptureStderr();
    EXPECT_EQ(WindowSettings::load(file), std::nullopt);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // A file where its directory cannot be made is not kept, and that is said.
    writeText(home.path() / "plain", "x");
    testing::internal::CaptureStderr();
    // The parent of this path is the regular file just written, so creating the directory must
    // fail whatever rights the test runs with.
    EXPECT_FALSE((WindowSettings{1, 640, 480}).save(home.path() / "plain" / "window.conf"));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot keep"), std::string::npos);
}

TEST(WindowSettings, LivesInTheConfigurationHome) {
    {
        const ScopedEnvironment config("XDG_CONFIG_HOME", "/xdg/config");
        EXPECT_EQ(WindowSettings::defaultFile(), "/xdg/config/marshfire/window.conf");
    }
    const ScopedEnvironment home("HOME", "/home/player");
    // Neither value is an absolute path, so both must lead to .config under HOME.
    for (const char* unusable : {"", "relative/dir"}) {
        const ScopedEnvironment config("XDG_CONFIG_HOME", unusable);
        EXPECT_EQ(WindowSettings::defaultFile(), "/home/player/.config/marshfire/window.conf");
    }
}

} // namespace
