#pragma once

#include "audio/Mixer.h"
#ifdef __EMSCRIPTEN__
// No synthesizer runs in the browser: its sequencer plays the tunes' recordings instead.
#include "platform/web/WebMusicMci.h"
using MusicSequencer = WebMusicMci;
#else
#include "audio/SequencerMci.h"
using MusicSequencer = SequencerMci;
#endif

// The program's sound output: the mixer on the platform's audio device and the MIDI sequencer
// that renders into it. A device that cannot be opened leaves everything working, silently.
// Whatever plays through it (sound bank, music player) must be destroyed first.
class AudioSystem {
public:
    explicit AudioSystem(AudioDevice& device) : m_mixer(&device), m_sequencer(m_mixer) { m_mixer.start(); }

    [[nodiscard]] Mixer& mixer() { return m_mixer; }
    [[nodiscard]] MciCommands& sequencer() { return m_sequencer; }
    [[nodiscard]] bool audible() const { return m_mixer.isOutputOpen(); }

private:
    Mixer m_mixer;
    MusicSequencer m_sequencer;
};
