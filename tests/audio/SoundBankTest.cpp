/*
 * Plays short sounds of one constant value through a SoundBank and the rig's mixer, so that
 * loudness, length and overlap can be read from the captured samples as plain numbers. With
 * voices, different sounds mix and a sound that still plays is not restarted; in the play-once
 * mode a second sound is refused while one plays. A true result from load means that the file was
 * taken, not that it can be played, which hasVoice tells. The capture is interleaved stereo, so
 * frame n begins at index 2n.
 */
#include "audio/SoundBank.h"

#include "AudioTestRig.h"
#include "WaveFixture.h"
#include "files/FileLimits.h"
#include "tests/support/OddFiles.h"
#include "tests/support/TempDirectory.h"

#include <gtest/gtest.h>

namespace {

constexpr size_t kFrames = 4410; // 100 ms at 44100 Hz

class SoundBankTest : public ::testing::Test {
protected:
    // A 100 ms mono sound of one constant sample value, as wav/<number>.wav.
    std::filesystem::path sound(int number, int16_t value, WaveSpec spec = {}) {
        auto path = dir.path() / "wav" / (std::to_string(number) + ".wav");
        writeFile(path, makeWave(spec, constantSamples16(kFrames, value)));
        return path;
    }

    TempDirectory dir;
    AudioTestRig rig;
};

TEST_F(SoundBankTest, ASoundAskedForAgainGoesOnPlayingFromWhereItIs) {
    SoundBank bank(rig.mixer);
    ASSERT_TRUE(bank.setDirectSound(true));
    ASSERT_TRUE(bank.load(5, sound(5, 1000)));
    bank.setLevel(2);

    EXPECT_TRUE(bank.play(5));
    rig.device.advance(50);
    EXPECT_TRUE(bank.play(5)); // still playing: not restarted
    rig.device.advance(200);
    // A restart at 50 ms would have given 2205 + 4410 = 6615 loud frames instead of 4410.
    EXPECT_EQ(loudFrames(rig.device.captured()), kFrames);
    EXPECT_EQ(rig.device.captured()[0], 1000);
    EXPECT_EQ(rig.eventsOf(AudioEvent::Kind::SoundStarted).size(), 1u);
    ASSERT_EQ(rig.eventsOf(AudioEvent::Kind::SoundEnded).size(), 1u);

    // Once it has ended it plays again from the start.
    EXPECT_TRUE(bank.play(5));
    rig.device.advance(200);
    EXPECT_EQ(loudFrames(rig.device.captured()), 2 * kFrames);
}

TEST_F(SoundBankTest, DifferentSoundsOverlap) {
    auto bank = SoundBank::create(0, rig.mixer, dir.path());
    bank->load(1, sound(1, 1000));
    bank->load(2, sound(2, 300));
    bank->setLevel(2);
    bank->play(1);
    rig.device.advance(50);
    bank->play(2);
    rig.device.advance(200);
    const auto out = rig.device.captured();
    EXPECT_EQ(out[0], 1000);
    // Frame 2205 is 50 ms at 44100 Hz. The first sound covers frames 0 to 4409 and the second 2205
    // to 6614, so they add up here to 1000 + 300, and at frame 4510 the second is alone.
    EXPECT_EQ(out[2 * 2205], 1300) << "both sounds at 50 ms";
    EXPECT_EQ(out[2 * (kFrames + 100)], 300) << "the second alone after the first ended";
}

TEST_F(SoundBankTest, LevelChoicesBecomeAttenuations) {
    struct Case {
        int choice;
        int32_t level;
        int attenuation;
        int16_t heard; // a constant 1000 through that attenuation
    };
    // Attenuations are in hundredths of a decibel: -1000 is -10 dB, a factor of 0.316, and -2989
    // gives 0.032. Choices outside 0 to 2, here 7 and -1, act like choice 1.
    const Case cases[] = {
        {0, 0x0100, -2989, 32},   {1, 0xAAAA, -1000, 316}, {7, 0xAAAA, -1000, 316},
        {-1, 0xAAAA, -1000, 316}, {2, 0xFFFF, 0, 1000},
    };
    SoundBank bank(rig.mixer);
    bank.setDirectSound(true);
    bank.load(0, sound(0, 1000));
    // The level before the first setLevel is a value of its own that none of the choices in the
    // table gives.
    EXPECT_EQ(bank.level(), 0x8000);
    for (const auto& c : cases) {
        bank.setLevel(c.choice);
        EXPECT_EQ(bank.level(), c.level) << "choice " << c.choice;
        EXPECT_EQ(SoundBank::attenuationFor(bank.level()), c.attenuation) << "choice " << c.choice;
        const size_t before = rig.device.captured().size();
        bank.play(0);
        rig.device.advance(10);
        EXPECT_NEAR(rig.device.captured()[before], c.heard, 1) << "choice " << c.choice;
        // Lets the 100 ms sound run out. If it were still playing, the next play would not restart
        // it, and the sample at before would not be the beginning of a new sound.
        rig.device.advance(200);
    }
    EXPECT_EQ(rig.mixer.lineVolume(Mixer::Line::WaveOutput), Mixer::kVolumeMaximum)
        << "the voice mode leaves the wave line alone";
}

TEST_F(SoundBankTest, UnplayableOrMissingFilesPlayNothing) {
    SoundBank bank(rig.mixer);
    bank.setDirectSound(true);
    // The header declares 8822 bytes of data but 8820 follow. Like the file with another format
    // tag and the four-byte file, it is accepted by load and gets no voice. The missing file fails
    // in load already, and number 69 was never loaded.
    EXPECT_TRUE(bank.load(1, sound(1, 1000, {.declaredDataSize = 2 * kFrames + 2})));
    EXPECT_TRUE(bank.load(2, sound(2, 1000, {.formatTag = 2})));
    EXPECT_FALSE(bank.load(3, dir.path() / "wav" / "missing.wav"));
    writeFile(dir.path() / "wav" / "short.wav", {'R', 'I', 'F', 'F'});
    EXPECT_TRUE(bank.load(4, dir.path() / "wav" / "short.wav"));
    for (int n : {1, 2, 3, 4, 69}) {
        EXPECT_FALSE(bank.hasVoice(n)) << n;
        EXPECT_FALSE(bank.play(n)) << n;
    }
    rig.device.advance(100);
    EXPECT_EQ(loudFrames(rig.device.captured()), 0u);
    EXPECT_TRUE(rig.eventsOf(AudioEvent::Kind::SoundStarted).empty());
}

TEST_F(SoundBankTest, ADisabledBankPlaysNothing) {
    SoundBank bank(rig.mixer);
    bank.setDirectSound(true);
    bank.load(0, sound(0, 1000));
    bank.setEnabled(false);
    EXPECT_FALSE(bank.play(0));
    bank.setEnabled(true);
    EXPECT_TRUE(bank.play(0));
}

TEST_F(SoundBankTest, CreateLoadsTheNumberedFilesInTheVoiceMode) {
    sound(0, 100);
    sound(2, 100);
    // The count covers numbers 0 to 2. The gap at 1 is left empty and does not shift the number of
    // the file after it.
    auto bank = SoundBank::create(3, rig.mixer, dir.path());
    EXPECT_EQ(bank->mode(), SoundBank::kVoiceMode);
    EXPECT_TRUE(bank->hasVoice(0));
    EXPECT_FALSE(bank->hasSound(1));
    EXPECT_TRUE(bank->hasVoice(2));

    // Switching the voices off and on again rebuilds them.
    EXPECT_TRUE(bank->setDirectSound(false));
    EXPECT_FALSE(bank->hasVoice(0));
    EXPECT_TRUE(bank->setDirectSound(true));
    EXPECT_TRUE(bank->hasVoice(0));
}

TEST_F(SoundBankTest, InThePlayOnceModeASecondSoundIsNotHeardWhileOnePlays) {
    SoundBank bank(rig.mixer);
    EXPECT_TRUE(bank.setDirectSound(true));
    EXPECT_TRUE(bank.setDirectSound(false));
    EXPECT_EQ(bank.mode(), SoundBank::kPlayOnceMode);
    bank.load(1, sound(1, 1000));
    bank.load(2, sound(2, 300));

    EXPECT_TRUE(bank.play(1));
    rig.device.advance(50);
    EXPECT_FALSE(bank.play(2));
    rig.device.advance(100);
    const auto out = rig.device.captured();
    // 150 ms have been rendered. Had the second sound started at 50 ms, 6615 frames would be loud,
    // and the overlap would peak at 1300.
    EXPECT_EQ(loudFrames(out), kFrames);
    EXPECT_EQ(*std::max_element(out.begin(), out.end()), 1000) << "the first sound was not cut off";
    EXPECT_TRUE(bank.play(2)) << "heard once the first has ended";
}

TEST_F(SoundBankTest, WithoutVoicesTheLevelGoesToTheWaveLineAndIsGivenBack) {
    AudioTestRig silent(false);
    silent.mixer.setLineVolume(Mixer::Line::WaveOutput, 0x1234);
    {
        // This rig offers no voices, so create falls back to the play-once mode, where the level
        // is set on the mixer's wave line. The inner scope destroys the bank while the mixer lives
        // on, which is when the earlier 0x1234 must come back.
        auto bank = SoundBank::create(0, silent.mixer, dir.path());
        EXPECT_EQ(bank->mode(), SoundBank::kPlayOnceMode);
        bank->setLevel(0);
        EXPECT_EQ(silent.mixer.lineVolume(Mixer::Line::WaveOutput), 0x0100);
    }
    EXPECT_EQ(silent.mixer.lineVolume(Mixer::Line::WaveOutput), 0x1234);
}

} // namespace

TEST_F(SoundBankTest, WhatIsNoRegularFileOrTooLargeIsAMissingSound) {
    SoundBank bank(rig.mixer);
    bank.setDirectSound(true);
    const auto wav = dir.path() / "wav";
    std::filesystem::create_directories(wav / "0.wav");
    WatchedFifo fifo(wav / "1.wav");
    ASSERT_TRUE(fifo.made());
    writeFile(wav / "2.wav", makeWave({}, {}));
    // One byte over the limit, the smallest size that must be refused. The header in front is a
    // proper one, so the length decides.
    ASSERT_TRUE(makeSparseFile(wav / "2.wav", FileLimits::SoundFileBytes + 1));
    for (int n : {0, 1, 2}) {
        EXPECT_FALSE(bank.load(n, wav / (std::to_string(n) + ".wav"))) << n;
        EXPECT_FALSE(bank.hasSound(n)) << n;
    }
    EXPECT_FALSE(fifo.rescued());

    // 200 KB of 8-bit samples at 1 kHz would become 17 MB at the mixer's rate.
    writeFile(wav / "3.wav", makeWave({.rate = 1000, .bits = 8}, std::vector<uint8_t>(200000, 200)));
    // The file is small enough to be kept, so load succeeds. It is the size after conversion that
    // denies it a voice.
    EXPECT_TRUE(bank.load(3, wav / "3.wav"));
    EXPECT_FALSE(bank.hasVoice(3));
    EXPECT_FALSE(bank.play(3));
}

TEST_F(SoundBankTest, TheSoundsTogetherStayWithinTheirLimit) {
    // Each 8 MB file of 22050 Hz samples takes 24 MB with its samples at 44100 Hz: five fit.
    SoundBank bank(rig.mixer);
    // A WAV header takes 44 bytes, so the declared data and the header together match the length
    // to which the sparse file is stretched.
    const uint64_t data = FileLimits::SoundFileBytes - 44;
    for (int n = 0; n < 7; ++n) {
        const auto path = dir.path() / "wav" / (std::to_string(n) + ".wav");
        writeFile(path, makeWave({.rate = 22050, .declaredDataSize = int64_t(data)}, {}));
        ASSERT_TRUE(makeSparseFile(path, FileLimits::SoundFileBytes));
        // Five sounds take about 120 MB, and a sixth would bring the sum to 144 MB. Numbers 5 and
        // 6 are both refused, so a refusal does not free room for the next.
        EXPECT_EQ(bank.load(n, path), n < 5) << n;
    }
    // A sound loaded again in its own place is counted once.
    EXPECT_TRUE(bank.load(0, dir.path() / "wav" / "0.wav"));
    // Overwrites the large 6.wav with a sound of under 9 KB. The earlier refusal does not bar its
    // number from being used.
    EXPECT_TRUE(bank.load(6, sound(6, 100))) << "a small sound still fits";
}
