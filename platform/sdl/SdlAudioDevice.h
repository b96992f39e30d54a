#pragma once

#include "platform/AudioDevice.h"

#include <cstdint>

// The sound card through SDL2: SDL's audio thread calls the mixing callback. A machine without a
// sound card fails open, and the program then runs silent.
class SdlAudioDevice final : public AudioDevice {
public:
    SdlAudioDevice() = default;
    ~SdlAudioDevice() override { close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(const AudioFormat& wanted, MixCallback mix) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override { return m_device != 0; }
    [[nodiscard]] AudioFormat format() const override { return m_format; }
    void lock() override;
    void unlock() override;

private:
    static void callback(void* self, uint8_t* stream, int length);

    uint32_t m_device = 0;
    AudioFormat m_format;
    MixCallback m_mix;
};
