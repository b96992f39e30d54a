/*
 * Turns text commands into calls on the page's music player and returns an error code for each.
 * sendString splits the command into words, run picks the action by the first word, and open fills
 * m_tunes, where the later commands find the page's number for a tune by its alias. A tune
 * therefore has to be opened before it can be played, paused, queried or closed. Loudness takes a
 * separate path: the static updateVolume reaches the current object through g_current.
 */
#include "platform/web/WebMusicMci.h"

#include "audio/CommandWords.h"
#include "platform/web/WebPage.h"

#include <algorithm>
#include <system_error>

namespace {

// The object constructed last. The destructor clears this only if it still points to itself, so
// destroying an older object leaves a newer one connected.
WebMusicMci* g_current = nullptr;

// Also true when no words are left. `from` must not exceed words.size(); run checks the count
// before it passes 2 or 3.
bool onlyWait(const std::vector<std::string>& words, size_t from) {
    return std::all_of(words.begin() + std::ptrdiff_t(from), words.end(),
                       [](const std::string& w) { return lowerCase(w) == "wait"; });
}

enum TuneState { Stopped = 0, Playing = 1, Paused = 2 };

} // namespace

WebMusicMci::WebMusicMci(Mixer& mixer) : m_mixer(mixer) {
    g_current = this;
}

WebMusicMci::~WebMusicMci() {
    for (const auto& [alias, tune] : m_tunes) mf_music_close(tune);
    if (g_current == this) g_current = nullptr;
}

// Only the stem of the path counts, so files of the same name in two directories share one
// recording.
std::string WebMusicMci::recordingAddress(const std::filesystem::path& tune) {
    return "music/" + tune.stem().string() + ".ogg";
}

void WebMusicMci::updateVolume() {
    if (g_current) g_current->applyVolume();
}

void WebMusicMci::applyVolume() {
    using L = Mixer::Line;
    const auto level = [&](L line) {
        return m_mixer.lineMuted(line) ? 0.0 : double(m_mixer.lineVolume(line)) / Mixer::kVolumeMaximum;
    };
    // The levels multiply: both lines at half volume give 0.5 * 0.5 = 0.25, and muting either
    // gives silence.
    const double gain = level(L::Synthesizer) * level(L::Speakers);
    // The page is called only on a change. m_gain starts at -1, which no level from 0 up equals,
    // so the first call gets through.
    if (gain == m_gain) return;
    m_gain = gain;
    mf_music_volume(gain);
}

uint32_t WebMusicMci::sendString(std::string_view command, std::string* answer) {
    std::string text;
    uint32_t error = kOk;
    std::vector<std::string> words;
    if (!splitCommandWords(command, words) || words.size() < 2)
        error = words.empty() ? kUnrecognizedCommand : kMissingParameter;
    else
        error = run(words, text);
    // A failed command empties the caller's answer, so no earlier text is left in it.
    if (answer) *answer = error == kOk ? text : std::string();
    m_mixer.record({AudioEvent::Kind::MusicCommand, 0, static_cast<int>(error), std::string(command), 0});
    return error;
}

uint32_t WebMusicMci::run(const std::vector<std::string>& words, std::string& answer) {
    const std::string verb = lowerCase(words[0]);
    if (verb == "open") return open(words);
    if (verb != "play" && verb != "pause" && verb != "close" && verb != "status") return kUnrecognizedCommand;
    const auto it = m_tunes.find(lowerCase(words[1]));
    if (it == m_tunes.end()) return kInvalidDeviceName;
    const int tune = it->second;

    if (verb == "status") {
        if (words.size() < 3 || lowerCase(words[2]) != "mode") return kMissingParameter;
        if (!onlyWait(words, 3)) return kUnrecognizedKeyword;
        switch (mf_music_state(tune)) {
        case Playing: answer = "playing"; break;
        case Paused: answer = "paused"; break;
        default: answer = "stopped"; break;
        }
        return kOk;
    }
    if (!onlyWait(words, 2)) return kUnrecognizedKeyword;
    if (verb == "close") {
        mf_music_close(tune);
        // Frees the alias, which open would otherwise refuse as a duplicate.
        m_tunes.erase(it);
    } else if (verb == "pause") {
        mf_music_pause(tune);
    } else {
        // play: starts, or goes on from a pause; a tune played to its end stays ended.
        mf_music_play(tune);
    }
    return kOk;
}

uint32_t WebMusicMci::open(const std::vector<std::string>& words) {
    // open FILE [type sequencer] [alias NAME] [wait]
    const std::filesystem::path file = words[1];
    std::string alias;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string key = lowerCase(words[i]);
        if (key == "wait") continue;
        // Checked before the keyword itself: "open a.mid foo" is a missing parameter, "open a.mid
        // foo bar" an unrecognized keyword.
        if (i + 1 >= words.size()) return kMissingParameter;
        if (key == "type") {
            if (lowerCase(words[++i]) != "sequencer") return kInvalidDeviceName;
        } else if (key == "alias") {
            alias = lowerCase(words[++i]);
        } else {
            return kUnrecognizedKeyword;
        }
    }
    // Without an alias the lower-case path is the name: "open Midi/1.mid" is followed by "play
    // midi/1.mid".
    if (alias.empty()) alias = lowerCase(file.string());
    if (m_tunes.contains(alias)) return kDuplicateAlias;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return kFileNotFound;
    // The page knows a recording it could not fetch or decode: that tune is not offered again.
    const int tune = mf_music_open(recordingAddress(file).c_str());
    if (tune < 0) return kInvalidFile;
    m_tunes.emplace(alias, tune);
    applyVolume();
    return kOk;
}
