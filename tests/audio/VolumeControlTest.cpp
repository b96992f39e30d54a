/*
 * Checks that a VolumeControl reads and sets the volume of one mixer line, rejects values outside
 * its range and silences the output when its line is disabled. A control made for no mixer or an
 * unknown line stays unusable and answers -1. The notification target is static and shared by the
 * whole process: the control created last takes it over, and destroying that control clears it.
 */
#include "audio/VolumeControl.h"

#include "AudioTestRig.h"

#include <gtest/gtest.h>

namespace {

TEST(VolumeControlTest, WithoutAMixerReadsGiveMinusOneAndWritesDoNothing) {
    VolumeControl control(nullptr, VolumeControl::WaveOutput);
    EXPECT_FALSE(control.isUsable());
    EXPECT_EQ(control.getVolume(), -1);
    EXPECT_EQ(control.minimum(), -1);
    EXPECT_EQ(control.maximum(), -1);
    EXPECT_EQ(control.steps(), -1);
    control.setVolume(100);
    control.disableLine();
    EXPECT_EQ(control.getVolume(), -1);
    EXPECT_EQ(VolumeControl::notificationTarget(), nullptr);

    // A mixer without a device still has its lines, so it is the line number alone that makes this
    // control unusable.
    Mixer mixer(nullptr);
    VolumeControl unknownLine(&mixer, 7);
    EXPECT_FALSE(unknownLine.isUsable());
    EXPECT_EQ(VolumeControl::notificationTarget(), nullptr) << "a line not found leaves the control closed";
}

TEST(VolumeControlTest, SetsItsOwnLineAndIgnoresValuesOutsideTheRange) {
    Mixer mixer(nullptr);
    VolumeControl wave(&mixer, VolumeControl::WaveOutput);
    VolumeControl synth(&mixer, VolumeControl::Synthesizer);
    ASSERT_TRUE(wave.isUsable());
    EXPECT_EQ(wave.minimum(), 0);
    EXPECT_EQ(wave.maximum(), 0xFFFF);

    wave.setVolume(0x4000);
    synth.setVolume(0x2000);
    EXPECT_EQ(wave.getVolume(), 0x4000);
    EXPECT_EQ(synth.getVolume(), 0x2000);
    // The first two values lie just outside the range of 0 to 0xFFFF. A clamped write would show
    // up as 0 or 0xFFFF instead of 0x4000.
    for (int bad : {-1, 0x10000, 0x7FFFFFFF}) {
        wave.setVolume(bad);
        EXPECT_EQ(wave.getVolume(), 0x4000) << bad << " must be ignored, not clamped";
    }
    wave.setVolume(0);
    EXPECT_EQ(wave.getVolume(), 0);
}

TEST(VolumeControlTest, DisablingTheLineSilencesItsOutput) {
    AudioTestRig rig;
    // 441 samples last 10 ms at 44100 Hz, exactly one advance below. The last captured sample
    // therefore still belongs to the sound, and a 0 there means that the line is silent, not that
    // the sound is over.
    auto pcm = std::make_shared<PcmSound>(PcmSound{1, std::vector<int16_t>(441, 1000)});
    const auto voice = rig.mixer.addVoice(pcm, 0);
    VolumeControl wave(&rig.mixer, VolumeControl::WaveOutput);
    VolumeControl master(&rig.mixer, VolumeControl::Speakers);

    for (auto* line : {&wave, &master}) {
        line->disableLine();
        rig.mixer.playVoice(voice, 0);
        rig.device.advance(10);
        EXPECT_EQ(rig.device.captured().back(), 0);
        line->enableLine();
        rig.mixer.playVoice(voice, 0);
        rig.device.advance(10);
        EXPECT_EQ(rig.device.captured().back(), 1000);
    }
}

struct Heard {
    int volume = -1;
    int calls = 0;
};

void note(int volume, uintptr_t user) {
    auto* h = reinterpret_cast<Heard*>(user);
    h->volume = volume;
    ++h->calls;
}

TEST(VolumeControlTest, OnlyTheLatestControlIsToldOfChanges) {
    Mixer mixer(nullptr);
    // Declared before the controls so that they outlive them: the callbacks hold their addresses
    // as plain integers.
    Heard first, second;
    auto a = VolumeControl::create(&mixer, VolumeControl::Synthesizer);
    a->setOnChange(&note, reinterpret_cast<uintptr_t>(&first));
    auto b = VolumeControl::create(&mixer, VolumeControl::Synthesizer);
    b->setOnChange(&note, reinterpret_cast<uintptr_t>(&second));
    EXPECT_EQ(VolumeControl::notificationTarget(), b.get());

    // Both controls share one line, so a change made through the first is reported to the second.
    a->setVolume(0x1111);
    EXPECT_EQ(first.calls, 0);
    EXPECT_EQ(second.calls, 1);
    EXPECT_EQ(second.volume, 0x1111);

    // A change of another line is not the target's control.
    mixer.setLineVolume(Mixer::Line::WaveOutput, 5);
    EXPECT_EQ(second.calls, 1);

    // The target becomes null and does not fall back to the older control, whose callback stays
    // silent although it still exists.
    b.reset();
    EXPECT_EQ(VolumeControl::notificationTarget(), nullptr);
    a->setVolume(0x2222);
    EXPECT_EQ(first.calls, 0);
}

} // namespace
