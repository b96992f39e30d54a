#pragma once

#include "audio/MusicWorker.h"

#include <filesystem>
#include <memory>

// Background music: numbered MIDI tunes played one after another in random order by the worker.
// All calls come from the main thread.
class MusicPlayer {
public:
    // Starts the worker and adds tracks 0..count-1 as dataDir/"Midi/N.mid" (missing files are
    // skipped). seed picks the order of the tunes (the program seeds it from the platform's clock).
    [[nodiscard]] static std::unique_ptr<MusicPlayer>
    create(int count, MciCommands& mci, Mixer* mixer, const std::filesystem::path& dataDir, uint32_t seed);
    MusicPlayer(MciCommands& mci, Mixer* mixer, uint32_t seed) : m_worker(mci, mixer, seed) {}

    // Track -1: any track. Nothing while music is switched off.
    void play(int track);
    // Switching off stops the music; switching on does not start it (the next play does).
    void setEnabled(bool on);
    // The main loop's clock, every frame: a finished tune is followed by another within a second
    // of it.
    void keepTime(uint32_t nowMs) { m_worker.keepTime(nowMs); }
    // On losing and regaining the window focus.
    void pause();
    void resume();
    // 0 Low, 2 High, anything else Medium; written to the synthesizer line.
    void setLevel(int choice);

    [[nodiscard]] int32_t level() const { return m_level; }
    [[nodiscard]] bool enabled() const { return m_enabled; }
    [[nodiscard]] MusicWorker& worker() { return m_worker; }
    [[nodiscard]] static int32_t volumeForChoice(int choice);

private:
    int32_t m_level = 1;
    bool m_enabled = true;
    MusicWorker m_worker;
};
