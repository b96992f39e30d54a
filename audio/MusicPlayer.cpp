/*
 * Turns the game's music calls into worker requests, dropping those that do not fit the current
 * state.
 */
#include "audio/MusicPlayer.h"

#include <string>

std::unique_ptr<MusicPlayer> MusicPlayer::create(int count, MciCommands& mci, Mixer* mixer,
                                                 const std::filesystem::path& dataDir, uint32_t seed) {
    auto player = std::make_unique<MusicPlayer>(mci, mixer, seed);
    for (int i = 0; i < count; ++i)
        player->m_worker.addTrack(i, dataDir / "Midi" / (std::to_string(i) + ".mid"));
    return player;
}

void MusicPlayer::play(int track) {
    if (m_enabled) m_worker.play(track);
}

void MusicPlayer::setEnabled(bool on) {
    // Stopping also clears the worker's playing state, so a later resume() does nothing until a
    // play.
    if (!on && m_enabled) m_worker.stop();
    m_enabled = on;
}

void MusicPlayer::pause() {
    if (m_worker.playing() && !m_worker.paused()) m_worker.pause();
}

void MusicPlayer::resume() {
    if (m_enabled && m_worker.playing()) m_worker.resume();
}

int32_t MusicPlayer::volumeForChoice(int choice) {
    switch (choice) {
    case 0: return 0x3FFF;
    case 2: return 0xFFFF;
    default: return 0xAAAA;
    }
}

void MusicPlayer::setLevel(int choice) {
    // An unknown choice is stored as 1, matching the default volume: 7 gives level 1 and 0xAAAA.
    m_level = choice == 0 || choice == 2 ? choice : 1;
    m_worker.setVolume(volumeForChoice(choice));
}
