#pragma once

#include "audio/MciCommands.h"
#include "audio/Mixer.h"
#include "audio/Synthesizer.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _fluid_player_t;

// The MIDI sequencer behind the command strings: a small interpreter over FluidSynth that renders
// into the mixer's synthesizer line. The synthesizer and its soundfont are loaded by the first
// open, on the caller's thread (the music worker), never by the constructor. Without a soundfont
// no tune opens, so every command fails, and the program runs without music.
class SequencerMci final : public MciCommands {
public:
    explicit SequencerMci(Mixer& mixer, std::vector<std::filesystem::path> soundfonts = defaultSoundfonts());
    ~SequencerMci() override;
    SequencerMci(const SequencerMci&) = delete;
    SequencerMci& operator=(const SequencerMci&) = delete;

    uint32_t sendString(std::string_view command, std::string* answer) override;
    void setInterrupted(bool on) override { m_interrupted = on; }

    // Where Debian's General MIDI soundfonts are, in the order they are tried.
    [[nodiscard]] static std::vector<std::filesystem::path> defaultSoundfonts();
    // Every tune is held and the synthesizer has fallen silent: the mixer does not run it.
    [[nodiscard]] bool synthesizerResting();

private:
    struct Device {
        _fluid_player_t* player = nullptr;
        bool paused = false;
    };

    uint32_t run(const std::vector<std::string>& words, std::string& answer);
    uint32_t open(const std::vector<std::string>& words);
    bool ensureSynthesizer();
    void closeDevice(Device& device);
    // Tells the synthesizer whether any tune is moving.
    void updateHold();
    // Played to its last event (not while paused or before the first play).
    [[nodiscard]] bool ended(const Device& device) const;
    [[nodiscard]] bool playing(const Device& device) const;

    std::mutex m_lock; // one command at a time, from whichever thread
    std::atomic<bool> m_interrupted = false;
    Mixer& m_mixer;
    std::vector<std::filesystem::path> m_soundfonts;
    bool m_loadTried = false;
    std::unique_ptr<Synthesizer> m_synth;
    std::map<std::string, Device> m_devices; // by alias, lower case
};
