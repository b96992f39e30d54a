/*
 * Checks that the headless audio device asks its callback for exactly the frames its virtual clock
 * covers, and that it logs events stamped with that clock. The tests move the clock themselves,
 * directly or through the platform, so frame counts can be compared exactly.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include <gtest/gtest.h>

namespace {

TEST(HeadlessAudioDeviceTest, MixesExactlyTheFramesTheClockCovers) {
    HeadlessAudioDevice device;
    size_t frames = 0, calls = 0, biggest = 0;
    ASSERT_TRUE(device.open({44100, 2, 1024}, [&](std::span<int16_t> out) {
        frames += out.size() / 2;
        biggest = std::max(biggest, out.size() / 2);
        ++calls;
    }));
    // 7 ms is 308.7 frames, so the remainder must be carried: 100 truncated steps would give 30800
    // frames instead of 30870.
    for (int i = 0; i < 100; ++i) device.advance(7); // 700 ms in uneven steps
    // 300 ms is 13230 frames, which has to arrive in blocks of at most 1024.
    device.advance(300);
    EXPECT_EQ(frames, 44100u);
    EXPECT_EQ(biggest, 1024u);
    EXPECT_EQ(device.nowMs(), 1000u);

    device.record({AudioEvent::Kind::MusicCommand, 0, 0, "play x", 0});
    for (int n : {4, 9, 4}) device.record({AudioEvent::Kind::SoundStarted, n, -1000, {}, 0});
    device.record({AudioEvent::Kind::SoundEnded, 9, 0, {}, 0});
    device.record({AudioEvent::Kind::MusicCommand, 0, 263, "pause x", 0});
    ASSERT_EQ(device.events().size(), 6u);
    EXPECT_EQ(device.events()[0].timeMs, 1000u);
    // Counts starts per sound number; the end of 9 does not lower its count.
    EXPECT_EQ(device.soundsStarted(), (std::map<int, int>{{4, 2}, {9, 1}}));
    EXPECT_EQ(device.musicCommands(), (std::vector<std::string>{"play x", "pause x"}));

    device.close();
    device.advance(100);
    EXPECT_EQ(frames, 44100u) << "no callback once closed";
}

TEST(HeadlessAudioDeviceTest, WithoutASoundCardOpenFails) {
    HeadlessAudioDevice device(false);
    EXPECT_FALSE(device.open({}, [](std::span<int16_t>) {}));
    EXPECT_FALSE(device.isOpen());
}

} // namespace

#include "platform/headless/HeadlessPlatform.h"

namespace {

TEST(HeadlessAudioDeviceTest, RunsWithThePlatformsVirtualClock) {
    HeadlessPlatform platform;
    size_t frames = 0;
    ASSERT_TRUE(
        platform.audioDevice().open({22050, 1, 512}, [&](std::span<int16_t> out) { frames += out.size(); }));
    platform.advance(45);
    platform.waitForInput(55); // no input: the wait lets the time pass
    // 100 ms at 22050 Hz; in mono a sample is a frame.
    EXPECT_EQ(frames, 2205u);
}

} // namespace
