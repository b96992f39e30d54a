#pragma once

#include "audio/MusicSource.h"

#include <cstdint>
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
    [[nodiscard]] static std::unique_ptr<Synthesizer> create(int sampleRate,
                                                             const std::filesystem::path& soundfont);
    ~Synthesizer() override;
    Synthesizer(const Synthesizer&) = delete;
    Synthesizer& operator=(const Synthesizer&) = delete;

    void render(std::span<float> stereo) override;
    // Silences every channel at once and resets the controllers, as after a close.
    void reset();
    // Told whether every tune is held (paused or stopped), under the mixer's render lock. While
    // they are, a synthesizer whose voices have all ended and whose output has stayed below the
    // 16-bit output's last step for half a second can only get quieter: render then writes
    // silence without running it. A tune that moves again runs it at once.
    void setTunesHeld(bool held);
    // The synthesizer is held and silent: render does not run it.
    [[nodiscard]] bool resting() const { return m_tunesHeld && m_quietFrames >= m_restAfterFrames; }
    [[nodiscard]] _fluid_synth_t* handle() const { return m_synth; }
    // Frames rendered since it was made, under the mixer's render lock.
    [[nodiscard]] uint64_t renderedFrames() const { return m_renderedFrames; }

private:
    Synthesizer(_fluid_hashtable_t* settings, _fluid_synth_t* synth, int sampleRate)
        : m_settings(settings), m_synth(synth), m_restAfterFrames(sampleRate / 2) {}

    _fluid_hashtable_t* m_settings;
    _fluid_synth_t* m_synth;
    int m_restAfterFrames;
    bool m_tunesHeld = false;
    int m_quietFrames = 0; // rendered in a row while held, without a voice or an audible sample
    uint64_t m_renderedFrames = 0;
};
