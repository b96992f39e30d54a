/*
 * Checks the WAVE reader and the conversion to the mixer's 16-bit samples on files built in
 * memory. parseCanonicalWave decides whether a file can be played and gives a view into its bytes,
 * so those bytes must outlive the parsed wave. toMixerSound turns the view into samples at the
 * asked rate, and mixerSoundBytes works out their size beforehand.
 */
#include "audio/WaveFile.h"

#include "WaveFixture.h"
#include "files/FileLimits.h"

#include <gtest/gtest.h>

namespace {

struct MalformedCase {
    const char* name;
    WaveSpec spec;
    size_t frames;
};

// Each case departs from a good mono 16-bit file. The 24-bit and three-channel files get matching
// block sizes of 3 and 6 from makeWave, so a check of the block size alone would let them through.
// The declared size 0xFFFFFFF0 would wrap to 28 if 44 were added to it in 32 bits, and then seem
// to fit.
TEST(WaveFileTest, RefusesWhatTheMixerCannotPlayOrWouldReadPastTheFile) {
    const MalformedCase cases[] = {
        {"data size larger than the file", {.declaredDataSize = 2 * 100 + 1}, 100},
        {"data size far beyond the file", {.declaredDataSize = 0xFFFFFFF0}, 100},
        {"not PCM", {.formatTag = 3, .bits = 32}, 10},
        {"no channels", {.channels = 0, .blockAlign = 2}, 10},
        {"three channels", {.channels = 3}, 10},
        {"24-bit samples", {.bits = 24}, 10},
        {"block size disagrees", {.blockAlign = 4}, 10},
        {"zero rate", {.rate = 0}, 10},
    };
    for (const auto& c : cases) {
        const auto file = makeWave(c.spec, constantSamples16(c.frames, 1000));
        EXPECT_FALSE(parseCanonicalWave(file).has_value()) << c.name;
    }
    const auto whole = makeWave({}, constantSamples16(4, 1000));
    for (size_t size = 0; size < 44; ++size)
        EXPECT_FALSE(parseCanonicalWave(std::span(whole).first(size)).has_value())
            << "header cut at " << size;
}

TEST(WaveFileTest, ReadsTheCanonicalLayoutAndDropsAPartialFrame) {
    auto data = constantSamples16(6, -1234);
    data.push_back(0x55); // half a frame
    const auto file = makeWave({.channels = 2, .rate = 22050}, data);
    // 13 bytes at 4 bytes a frame hold three whole frames, hence 12 bytes of data, which start
    // right after the header and are not copied.
    const auto wave = parseCanonicalWave(file);
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->format.channels, 2);
    EXPECT_EQ(wave->format.samplesPerSec, 22050u);
    EXPECT_EQ(wave->data.size(), 12u);
    EXPECT_EQ(wave->data.data(), file.data() + 44);
}

TEST(WaveFileTest, ConvertsEightBitAndResamplesToTheMixerRate) {
    // 8-bit is unsigned around 128.
    const auto file8 = makeWave({.rate = 44100, .bits = 8}, {128, 255, 0});
    const auto s8 = toMixerSound(*parseCanonicalWave(file8), 44100);
    EXPECT_EQ(s8.samples, (std::vector<int16_t>{0, 127 << 8, -128 << 8}));

    // 22050 Hz doubles in length at 44100, with interpolated values between the input frames.
    std::vector<uint8_t> ramp;
    put16(ramp, 0);
    put16(ramp, 1000);
    // The temporary file lives to the end of this statement, long enough for its view to be
    // converted. The last output lies at input position 1.5, where no later frame exists, so the
    // last value is held.
    const auto s16 = toMixerSound(*parseCanonicalWave(makeWave({.rate = 22050}, ramp)), 44100);
    EXPECT_EQ(s16.samples, (std::vector<int16_t>{0, 500, 1000, 1000}));
}

TEST(WaveFileTest, InterpolatesBetweenFullScaleSamplesWithoutOverflow) {
    // From the lowest to the highest 16-bit value the step times the fraction needs 33 bits.
    std::vector<uint8_t> swing;
    put16(swing, 0x8000);
    put16(swing, 0x7FFF);
    const auto up = toMixerSound(*parseCanonicalWave(makeWave({.rate = 11025}, swing)), 44100);
    // Four outputs per input frame, rounded down: -32768 + 65535 / 4 is -16384.25 and gives
    // -16385.
    EXPECT_EQ(up.samples, (std::vector<int16_t>{-32768, -16385, -1, 16383, 32767, 32767, 32767, 32767}));
}

TEST(WaveFileTest, ASoundThatWouldGrowPastItsLimitIsNotConverted) {
    // 8-bit samples at 1 kHz grow 88 times at 44100 Hz: 20 MB became 1.9 GB at load.
    const std::vector<uint8_t> slow = makeWave({.rate = 1000, .bits = 8}, std::vector<uint8_t>(200000, 128));
    const auto wave = parseCanonicalWave(slow);
    ASSERT_TRUE(wave);
    // 200000 frames become 8820000 samples of 2 bytes, 17640000 bytes in all, which is over the
    // limit. At 8000 Hz the same wave takes 3200000 bytes and is converted in full.
    EXPECT_EQ(mixerSoundBytes(*wave, 44100), 200000u * 441 / 10 * 2);
    EXPECT_GT(mixerSoundBytes(*wave, 44100), FileLimits::SoundSamplesBytes);
    EXPECT_EQ(toMixerSound(*wave, 44100).frames(), 0u);

    const auto within = toMixerSound(*wave, 8000);
    EXPECT_EQ(within.samples.size() * 2, mixerSoundBytes(*wave, 8000));
    EXPECT_EQ(within.frames(), 1600000u);
}

} // namespace
