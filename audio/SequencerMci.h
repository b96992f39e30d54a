#pragma once

#include "audio/MciCommands.h"
#include "audio/Mixer.h"
#include "audio/MusicMix.h"
#include "audio/Synthesizer.h"
#include "audio/Tune.h"

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class LiveTune;
class RenderedTune;

// The MIDI sequencer behind the command strings: a small interpreter that plays each tune it opens
// into the mixer's synthesizer line. A tune with its rendering beside it ("N.ogg" next to "N.mid",
// made from that very file) plays from the rendering; any other goes through FluidSynth live. The
// synthesizer and its soundfont are loaded by the first tune that needs them, on the caller's
// thread (the music worker), never by the constructor. Without a soundfont only rendered tunes
// open.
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
    // Where the rendering of a tune is looked for.
    [[nodiscard]] static std::filesystem::path renderingOf(const std::filesystem::path& tune);
    // Every tune is held and the synthesizer has fallen silent: the mixer does not run it.
    [[nodiscard]] bool synthesizerResting();
    // The synthesizer has been loaded (some tune was played live).
    [[nodiscard]] bool synthesizerLoaded();

private:
    struct Device {
        std::unique_ptr<Tune> tune;
        LiveTune* live = nullptr;         // the tune, when it plays live
        RenderedTune* rendered = nullptr; // the tune, when it plays from its rendering
    };

    uint32_t run(const std::vector<std::string>& words, std::string& answer);
    uint32_t open(const std::vector<std::string>& words);
    uint32_t status(Device& device, const std::vector<std::string>& words, std::string& answer);
    uint32_t seek(Device& device, const std::vector<std::string>& words);
    bool ensureSynthesizer();
    // Plays the tune from its rendering when there is a usable one.
    std::unique_ptr<RenderedTune> openRendering(const std::filesystem::path& file,
                                                const std::vector<uint8_t>& midi, const TuneTiming& timing);
    void add(Device device, const std::string& alias);
    void close(std::map<std::string, Device>::iterator it);
    // Tells the synthesizer whether any live tune is moving.
    void updateHold();

    std::mutex m_lock; // one command at a time, from whichever thread
    std::atomic<bool> m_interrupted = false;
    Mixer& m_mixer;
    std::vector<std::filesystem::path> m_soundfonts;
    bool m_loadTried = false;
    std::unique_ptr<Synthesizer> m_synth;
    MusicMix m_mix;                          // what the mixer renders while any tune is open
    std::map<std::string, Device> m_devices; // by alias, lower case
};
