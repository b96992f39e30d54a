#include "audio/Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <fluidsynth.h>
#include <mutex>

namespace {

// FluidSynth reports every missing voice and unreadable file on stderr; the game runs without
// music instead, so only its results count.
void quietLogs() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
    });
}

} // namespace

std::unique_ptr<Synthesizer> Synthesizer::create(int sampleRate, const std::filesystem::path& soundfont) {
    quietLogs();
    if (sampleRate <= 0 || !fluid_is_soundfont(soundfont.c_str())) return nullptr;
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return nullptr;
    fluid_settings_setnum(settings, "synth.sample-rate", sampleRate);
    // A game tune needs few voices; the cap bounds the cost of the mixing callback.
    fluid_settings_setint(settings, "synth.polyphony", 64);
    fluid_settings_setnum(settings, "synth.gain", 0.4);
    fluid_synth_t* synth = new_fluid_synth(settings);
    if (!synth) {
        delete_fluid_settings(settings);
        return nullptr;
    }
    if (fluid_synth_sfload(synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        delete_fluid_synth(synth);
        delete_fluid_settings(settings);
        return nullptr;
    }
    return std::unique_ptr<Synthesizer>(new Synthesizer(settings, synth, sampleRate));
}

Synthesizer::~Synthesizer() {
    delete_fluid_synth(m_synth);
    delete_fluid_settings(m_settings);
}

void Synthesizer::render(std::span<float> stereo) {
    const auto frames = static_cast<int>(stereo.size() / 2);
    m_renderedFrames += static_cast<uint64_t>(frames);
    if (resting()) {
        std::fill(stereo.begin(), stereo.end(), 0.0f);
        return;
    }
    fluid_synth_write_float(m_synth, frames, stereo.data(), 0, 2, stereo.data(), 1, 2);
    if (!m_tunesHeld) return;
    // Below half a step of the 16-bit output at full volume nothing can be heard.
    constexpr float kInaudible = 0.5f / 32768.0f;
    const bool quiet =
        fluid_synth_get_active_voice_count(m_synth) == 0 &&
        std::all_of(stereo.begin(), stereo.end(), [](float v) { return std::fabs(v) < kInaudible; });
    m_quietFrames = quiet ? m_quietFrames + frames : 0;
}

void Synthesizer::setTunesHeld(bool held) {
    m_tunesHeld = held;
    m_quietFrames = 0;
}

void Synthesizer::reset() {
    fluid_synth_system_reset(m_synth);
}
