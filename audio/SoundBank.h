#pragma once

#include "audio/Mixer.h"
#include "audio/PcmSound.h"
#include "audio/VolumeControl.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

// The effect sounds, loaded from numbered WAVE files. In the voice mode each sound owns one mixer
// voice: asking for a sound that still plays lets it go on, different sounds overlap. Without
// voices (no output device) a sound is played once through the mixer's single
// play-once slot, and is not heard while another sound of the program plays there.
class SoundBank {
public:
    static constexpr int kVoiceMode = 1;
    static constexpr int kPlayOnceMode = 0;

    // Builds the bank, switches the voice mode on and loads sounds 0..count-1 from
    // dataDir/"wav/N.wav".
    [[nodiscard]] static std::unique_ptr<SoundBank> create(int count, Mixer& mixer,
                                                           const std::filesystem::path& dataDir);
    explicit SoundBank(Mixer& mixer);
    ~SoundBank();
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // Switches between the voice mode and the play-once mode; false when the voices cannot be had
    // (no running output), which leaves the bank in the play-once mode.
    bool setDirectSound(bool on);
    // Reads the whole file. false, and no sound of that number, when it is missing, not a regular
    // file, over FileLimits::SoundFileBytes, or when it would take the bank past
    // FileLimits::SoundBankBytes.
    bool load(int number, const std::filesystem::path& fileName);
    // true when the sound started or goes on playing.
    bool play(int number);
    // 0 Low, 2 High, anything else Medium.
    void setLevel(int choice);
    void setEnabled(bool on) { m_enabled = on; }

    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] int32_t level() const { return m_level; }
    [[nodiscard]] int32_t mode() const { return m_mode; }
    [[nodiscard]] bool hasSound(int number) const { return m_sounds.contains(number); }
    [[nodiscard]] bool hasVoice(int number) const;

    // The voice attenuation in hundredths of a decibel for a level 0..0xFFFF.
    [[nodiscard]] static int attenuationFor(int32_t level);
    [[nodiscard]] static int32_t levelForChoice(int choice);

private:
    // One mixer voice holding a converted copy of a sound's samples.
    class SoundBuffer {
    public:
        SoundBuffer(Mixer& mixer, Mixer::VoiceId voice) : m_mixer(mixer), m_voice(voice) {}
        ~SoundBuffer() { m_mixer.removeVoice(m_voice); }
        SoundBuffer(const SoundBuffer&) = delete;
        SoundBuffer& operator=(const SoundBuffer&) = delete;
        [[nodiscard]] Mixer::VoiceId voice() const { return m_voice; }

    private:
        Mixer& m_mixer;
        Mixer::VoiceId m_voice;
    };

    struct SoundEntry {
        std::filesystem::path fileName;
        std::vector<uint8_t> bytes;
        std::unique_ptr<SoundBuffer> buffer;
        std::shared_ptr<const PcmSound> converted; // for the play-once slot, made on first use
        int convertedRate = 0;                     // the mixer rate it was made for
        uint64_t heldBytes = 0;                    // the file and its samples at the mixer's rate
    };

    [[nodiscard]] std::unique_ptr<SoundBuffer> createBuffer(int number, const SoundEntry& entry) const;
    [[nodiscard]] std::shared_ptr<const PcmSound> convert(const std::vector<uint8_t>& bytes) const;

    Mixer& m_mixer;
    bool m_enabled = true;
    std::unique_ptr<VolumeControl> m_waveVolume;
    int32_t m_savedWaveVolume = -1;
    int32_t m_level = 0x8000;
    int32_t m_mode = kPlayOnceMode;
    std::map<int, SoundEntry> m_sounds;
    uint64_t m_heldBytes = 0; // of every entry, within FileLimits::SoundBankBytes
};
