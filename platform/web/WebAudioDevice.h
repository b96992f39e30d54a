#pragma once

#include "platform/AudioDevice.h"

#include <vector>

// The sound output in a browser. The mixer runs on the page's thread: the loop mixes a few blocks
// ahead for an AudioWorklet that plays them, or, where there is none, a ScriptProcessor asks for
// each block. Browsers start sound only after the first click or key; until then the context
// stands suspended and nothing is mixed.
class WebAudioDevice final : public AudioDevice {
public:
    bool open(const AudioFormat& wanted, MixCallback mix) override;
    void close() override;
    [[nodiscard]] bool isOpen() const override { return m_open; }
    [[nodiscard]] AudioFormat format() const override { return m_format; }
    // The mixer and the page share one thread: nothing to hold off.
    void lock() override {}
    void unlock() override {}

    // Mixes frames into the device's block and returns it (frames * channels samples).
    int16_t* mixBlock(int frames);

private:
    bool m_open = false;
    AudioFormat m_format;
    MixCallback m_mix;
    std::vector<int16_t> m_block;
};
