/*
 * Plays a generated sine through a real SdlAudioDevice and checks the samples that land in a file,
 * then checks that an unknown driver makes open fail. SDL picks its driver from environment
 * variables, so each test sets them before the device is opened. In the first test the sound goes
 * from a WAV file through SoundBank and Mixer to the device, which writes interleaved 16-bit
 * stereo.
 */
#include "platform/sdl/SdlAudioDevice.h"

#include "AudioTestRig.h"
#include "WaveFixture.h"
#include "audio/SoundBank.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDirectory.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Takes the bytes as 16-bit samples in the machine's own byte order. The division drops an odd
// last byte.
std::vector<int16_t> readRaw(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = fileBytes(path);
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

TEST(SdlAudioDeviceTest, TheDiskDriverWritesTheSoundThatPlays) {
    TempDirectory dir;
    const auto raw = dir.path() / "out.raw";
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);

    // 300 ms of a 441 Hz sine at amplitude 8000.
    std::vector<uint8_t> data;
    for (int i = 0; i < 13230; ++i)
        put16(data,
              static_cast<uint16_t>(static_cast<int16_t>(std::lround(8000 * std::sin(i * 2 * M_PI / 100)))));
    writeFile(dir.path() / "wav" / "0.wav", makeWave({}, data));

    SdlAudioDevice device;
    Mixer mixer(&device);
    ASSERT_TRUE(mixer.start({44100, 2, 1024})) << "the disk driver must open";
    EXPECT_EQ(device.format(), (AudioFormat{44100, 2, 1024}));
    auto bank = SoundBank::create(1, mixer, dir.path());
    ASSERT_EQ(bank->mode(), SoundBank::kVoiceMode);
    bank->setLevel(2);
    ASSERT_TRUE(bank->play(0));
    // The driver writes in real time: wait for one second of output.
    std::error_code ec;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One second is 44100 frames of 4 bytes, 176400 bytes. A failing file_size returns the largest
    // value and would end the loop at once, so the file must already exist when the mixer has
    // started.
    while (std::filesystem::file_size(raw, ec) < 4 * 44100 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    mixer.stop();

    const auto out = readRaw(raw);
    ASSERT_GE(out.size(), 2u * 44100);
    // The sound starts with the first block mixed after play.
    const auto start =
        static_cast<size_t>(std::find_if(out.begin(), out.end(), [](int16_t s) { return s != 0; }) -
                            out.begin()) &
        ~size_t{1};
    ASSERT_LT(start, 2u * 4096) << "the sound started late";
    // The mask made start even, so both ranges begin on a left sample. The sound's 13230 frames
    // are 26460 samples here.
    const std::vector<int16_t> first(out.begin() + long(start), out.begin() + long(start) + 2 * 13230);
    const std::vector<int16_t> after(out.begin() + long(start) + 2 * 13230, out.begin() + 2 * 44100);
    EXPECT_NEAR(rms(first), 8000 / std::sqrt(2.0), 60) << "the whole sound, at full level";
    EXPECT_EQ(rms(after), 0) << "and then silence";
}

TEST(SdlAudioDeviceTest, WithoutASoundCardOpenFailsAndNothingIsCalled) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SdlAudioDevice device;
    bool called = false;
    EXPECT_FALSE(device.open({}, [&](std::span<int16_t>) { called = true; }));
    EXPECT_FALSE(device.isOpen());
    device.lock(); // harmless while closed
    device.unlock();
    EXPECT_FALSE(called);
}

} // namespace
