#pragma once

#include "audio/MusicSource.h"
#include "audio/PcmSound.h"
#include "platform/AudioDevice.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

// The program's own mixer in front of the audio device. It has three lines with a volume and a
// mute switch each (the wave output for effects, the synthesizer for music, the speakers over
// both), one voice per loaded effect, a single play-once slot, and one music source. The process
// never touches the desktop's volume: the lines scale our own samples.
class Mixer {
public:
    enum class Line : int { WaveOutput = 0, Synthesizer = 1, Speakers = 2 };
    static constexpr int kLineCount = 3;
    static constexpr int kVolumeMinimum = 0;
    static constexpr int kVolumeMaximum = 0xFFFF;
    static constexpr int kVolumeSteps = 0x10000;
    static constexpr int kLineChannels = 2;

    using VoiceId = int;
    // Told after a line's volume changed, with the id of that line's volume control.
    using ChangeListener = void (*)(const Mixer& mixer, uint32_t controlId);

    // device may be null: the mixer then never produces output.
    explicit Mixer(AudioDevice* device);
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // Opens the device with the mixing callback. false: no output, the program runs silent.
    bool start(const AudioFormat& wanted = {});
    void stop();
    [[nodiscard]] bool isOutputOpen() const { return m_outputOpen; }
    [[nodiscard]] int frequency() const { return m_format.frequency; }

    // The mixing callback: fills out with the obtained format's interleaved frames.
    void mix(std::span<int16_t> out);

    // Lines.
    [[nodiscard]] static uint32_t lineId(Line line) { return static_cast<uint32_t>(line); }
    [[nodiscard]] static uint32_t volumeControlId(Line line) { return 0x100 + static_cast<uint32_t>(line); }
    [[nodiscard]] int lineVolume(Line line) const;
    // Values outside kVolumeMinimum..kVolumeMaximum are ignored.
    void setLineVolume(Line line, int volume);
    [[nodiscard]] bool lineMuted(Line line) const { return m_muted[static_cast<size_t>(line)]; }
    void setLineMuted(Line line, bool muted);
    void setChangeListener(ChangeListener listener) { m_listener = listener; }

    // Voices: one per sound. play starts a stopped voice from its position; a playing voice goes on.
    // A voice that reaches its end stops and returns to its start. tag names it in the records.
    VoiceId addVoice(std::shared_ptr<const PcmSound> sound, int tag);
    void removeVoice(VoiceId voice);
    bool playVoice(VoiceId voice, int attenuation);

    // The play-once slot: starts sound unless another one still plays there (then it is not heard).
    bool playOnce(std::shared_ptr<const PcmSound> sound, int tag);

    // The music source rendered into the synthesizer line; null for none.
    void setMusicSource(MusicSource* source);
    [[nodiscard]] bool hasMusicSource() {
        std::scoped_lock guard(m_renderLock);
        return m_music != nullptr;
    }
    // Held by whoever changes what the music source renders; the mixing callback holds it too.
    [[nodiscard]] std::unique_lock<std::mutex> lockRendering() { return std::unique_lock(m_renderLock); }

    // Passes an event to the device's log.
    void record(AudioEvent event) const;

    // Gain in 1/65536 for an attenuation in hundredths of a decibel (0 or less).
    [[nodiscard]] static int32_t gainForAttenuation(int attenuation);

private:
    struct Voice {
        std::shared_ptr<const PcmSound> sound;
        size_t position = 0; // in frames
        int32_t gain = 0x10000;
        int tag = 0;
        bool used = false;
        bool playing = false;
    };

    void mixVoice(Voice& voice, std::span<int32_t> acc, int32_t lineGain);
    [[nodiscard]] int32_t lineGain(Line line) const;

    AudioDevice* m_device;
    AudioFormat m_format;
    bool m_outputOpen = false;
    std::array<std::atomic<int>, kLineCount> m_volume;
    std::array<std::atomic<bool>, kLineCount> m_muted;
    ChangeListener m_listener = nullptr;

    mutable std::mutex m_voiceLock; // voices and the play-once slot
    std::vector<Voice> m_voices;
    Voice m_once;

    std::mutex m_renderLock; // the music source
    MusicSource* m_music = nullptr;

    std::vector<int32_t> m_acc;
    std::vector<float> m_musicBlock;
};
