#pragma once

#include "audio/MciCommands.h"
#include "audio/Mixer.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The sequencer's command strings in a browser, where no synthesizer runs: each tune was rendered
// to compressed audio when the game was built, and the page plays that recording in its place
// (Midi/N.mid is heard as music/N.ogg beside the page). The commands, their answers and their
// errors are those of the desktop's sequencer, so the music worker behaves as there. The
// synthesizer line's volume (and the speakers') set the recording's loudness.
class WebMusicMci final : public MciCommands {
public:
    explicit WebMusicMci(Mixer& mixer);
    ~WebMusicMci() override;
    WebMusicMci(const WebMusicMci&) = delete;
    WebMusicMci& operator=(const WebMusicMci&) = delete;

    uint32_t sendString(std::string_view command, std::string* answer) override;

    // The address of the recording of a tune file: "music/NAME.ogg" for ".../NAME.mid".
    [[nodiscard]] static std::string recordingAddress(const std::filesystem::path& tune);
    // Hands the lines' volumes to the page; the loop calls it every round.
    static void updateVolume();

private:
    uint32_t run(const std::vector<std::string>& words, std::string& answer);
    uint32_t open(const std::vector<std::string>& words);
    void applyVolume();

    Mixer& m_mixer;
    std::map<std::string, int> m_tunes; // the page's tune by alias, lower case
    double m_gain = -1;
};
