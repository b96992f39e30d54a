#pragma once

#include "audio/MusicSource.h"

#include <filesystem>
#include <memory>
#include <span>

struct _fluid_hashtable_t;
struct _fluid_synth_t;

// A General MIDI synthesizer (FluidSynth) with one soundfont, rendering into the mixer's
// synthesizer line. Loading the soundfont takes tens of milliseconds: create it off the main thread.
class Synthesizer final : public MusicSource {
public:
    // Null when the synthesizer cannot be made or no soundfont loads.
    [[nodiscard]] static std::unique_ptr<Synthesizer> create(int sampleRate, const std::filesystem::path& soundfont);
    ~Synthesizer() override;
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    void render(std::span<float> stereo) override;
    // Silences every channel at once and resets the controllers, as after a close.
    void reset();
    [[nodiscard]] _fluid_synth_t* handle() const { return m_synth; }

private:
    Synthesizer(_fluid_hashtable_t* settings, _fluid_synth_t* synth) : m_settings(settings), m_synth(synth) {}

    _fluid_hashtable_t* m_settings;
    _fluid_synth_t* m_synth;
};
