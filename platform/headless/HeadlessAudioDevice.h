#pragma once

#include "platform/AudioDevice.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// An audio device without a sound card: the mixing callback runs only when the owner advances the
// virtual clock, on the owner's thread. It keeps every recorded event and, when asked, the output.
class HeadlessAudioDevice final : public AudioDevice {
public:
    // available = false models a machine without a sound card: open fails.
    explicit HeadlessAudioDevice(bool available = true) : m_available(available) {}
    // Takes effect at the next open.
    void setAvailable(bool available) { m_available = available; }

    bool open(const AudioFormat& wanted, MixCallback mix) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override;
    [[nodiscard]] AudioFormat format() const override;
    void lock() override { m_mixLock.lock(); }
    void unlock() override { m_mixLock.unlock(); }
    void record(AudioEvent event) override;

    // Moves the clock on by ms and runs the callback for exactly the frames that time covers.
    void advance(uint32_t ms) { advanceMicros(uint64_t(ms) * 1000); }
    void advanceMicros(uint64_t us);
    [[nodiscard]] uint64_t nowMs() const;

    // While on, every mixed sample is appended to captured().
    void setCapture(bool on);
    [[nodiscard]] std::vector<int16_t> captured() const;
    [[nodiscard]] std::vector<AudioEvent> events() const;
    // Sounds started, counted by sound number.
    [[nodiscard]] std::map<int, int> soundsStarted() const;
    // Every command sent to the sequencer, in order.
    [[nodiscard]] std::vector<std::string> musicCommands() const;
    void clearEvents();

private:
    bool m_available;
    std::mutex m_mixLock; // held while mixing and by lock()
    mutable std::mutex m_stateLock;
    bool m_open = false;
    AudioFormat m_format;
    MixCallback m_mix;
    uint64_t m_nowMicros = 0;
    uint64_t m_framesDone = 0; // frames mixed since the clock started
    bool m_capture = false;
    std::vector<int16_t> m_captured;
    std::vector<AudioEvent> m_events;
    std::vector<int16_t> m_block;
};
