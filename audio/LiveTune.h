#pragma once

#include "audio/Tune.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

class Mixer;
class Synthesizer;
struct _fluid_player_t;

// A tune played live: a FluidSynth player on the sequencer's synthesizer, which renders it into
// the mixer. Made and destroyed under the mixer's render lock, as the player hooks itself into
// the synthesizer's rendering.
class LiveTune final : public Tune {
public:
    // Null when the synthesizer cannot take the file.
    [[nodiscard]] static std::unique_ptr<LiveTune> open(Mixer& mixer, Synthesizer& synth,
                                                        std::span<const uint8_t> midi, TuneTiming timing);
    // Closing silences the synthesizer, released notes and reverb too.
    ~LiveTune() override;

    void play() override;
    void pause() override;
    void seek(int64_t micros) override;
    [[nodiscard]] Mode mode() override;
    [[nodiscard]] int64_t positionMicros() override;
    // Its notes are sounding or about to: the synthesizer must run.
    [[nodiscard]] bool moving() const;

private:
    LiveTune(Mixer& mixer, Synthesizer& synth, _fluid_player_t* player, TuneTiming timing)
        : Tune(std::move(timing)), m_mixer(mixer), m_synth(synth), m_player(player) {}
    // Played to its last event (not while paused or before the first play).
    [[nodiscard]] bool ended() const;
    // The player takes a new position only at its next rendered block: until then it is this.
    [[nodiscard]] std::optional<int64_t> pendingTick();

    Mixer& m_mixer;
    Synthesizer& m_synth;
    _fluid_player_t* m_player;
    bool m_paused = false;
    bool m_sought = false; // stopped by a seek: play goes on even if the player said it was done
    std::optional<int64_t> m_seekTick;
    std::optional<uint64_t> m_seekPlayedAt; // the synthesizer's frame count when play took it
};
