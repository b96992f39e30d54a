#include "audio/SequencerMci.h"

#include "files/FileLimits.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fluidsynth.h>
#include <optional>
#include <system_error>

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Blank-separated words; a word in double quotes may hold blanks. false for an unclosed quote.
bool splitWords(std::string_view text, std::vector<std::string>& words) {
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t') {
            ++i;
            continue;
        }
        if (text[i] == '"') {
            const size_t end = text.find('"', i + 1);
            if (end == std::string_view::npos) return false;
            words.emplace_back(text.substr(i + 1, end - i - 1));
            i = end + 1;
            continue;
        }
        size_t end = i;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
        words.emplace_back(text.substr(i, end - i));
        i = end;
    }
    return true;
}

// The words after "VERB ALIAS" must all be in allowed.
bool onlyFlags(const std::vector<std::string>& words, size_t from,
               std::initializer_list<std::string_view> allowed) {
    for (size_t i = from; i < words.size(); ++i)
        if (std::find(allowed.begin(), allowed.end(), lower(words[i])) == allowed.end()) return false;
    return true;
}

} // namespace

SequencerMci::SequencerMci(Mixer& mixer, std::vector<std::filesystem::path> soundfonts)
    : m_mixer(mixer), m_soundfonts(std::move(soundfonts)) {}

SequencerMci::~SequencerMci() {
    std::scoped_lock guard(m_lock);
    m_mixer.setMusicSource(nullptr);
    for (auto& [alias, device] : m_devices) closeDevice(device);
    m_devices.clear();
    m_synth.reset();
}

std::vector<std::filesystem::path> SequencerMci::defaultSoundfonts() {
    // The tunes are mixed on TimGM6mb, so it comes first: the default link moves to whichever
    // General MIDI soundfont package claims it last (installing FluidR3 takes it over).
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
            "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}

bool SequencerMci::ensureSynthesizer() {
    if (!m_loadTried) {
        m_loadTried = true;
        for (const auto& path : m_soundfonts) {
            m_synth = Synthesizer::create(m_mixer.frequency(), path);
            if (m_synth) break;
        }
        // Attached only by a tune that opened: the mixing callback never waits for the soundfont.
        if (!m_synth && !m_soundfonts.empty())
            std::fprintf(
                stderr,
                "marshfire: no General MIDI soundfont found (first looked for: %s); playing without music\n",
                m_soundfonts.front().c_str());
    }
    return m_synth != nullptr;
}

uint32_t SequencerMci::sendString(std::string_view command, std::string* answer) {
    std::string text;
    uint32_t error = kOk;
    {
        std::scoped_lock guard(m_lock);
        std::vector<std::string> words;
        if (!splitWords(command, words) || words.size() < 2)
            error = words.empty() ? kUnrecognizedCommand : kMissingParameter;
        else
            error = run(words, text);
    }
    if (answer) *answer = error == kOk ? text : std::string();
    m_mixer.record({AudioEvent::Kind::MusicCommand, 0, static_cast<int>(error), std::string(command), 0});
    return error;
}

uint32_t SequencerMci::run(const std::vector<std::string>& words, std::string& answer) {
    const std::string verb = lower(words[0]);
    if (verb == "open") return open(words);

    const auto it = m_devices.find(lower(words[1]));
    if (verb != "play" && verb != "pause" && verb != "close" && verb != "status") return kUnrecognizedCommand;
    if (it == m_devices.end()) return kInvalidDeviceName;
    Device& device = it->second;

    if (verb == "status") {
        if (words.size() < 3 || lower(words[2]) != "mode") return kMissingParameter;
        if (!onlyFlags(words, 3, {"wait"})) return kUnrecognizedKeyword;
        answer = device.paused ? "paused" : (playing(device) ? "playing" : "stopped");
        return kOk;
    }
    if (!onlyFlags(words, 2, {"wait"})) return kUnrecognizedKeyword;
    if (verb == "close") {
        closeDevice(device);
        m_devices.erase(it);
        // With no tune open the synthesizer has been reset to silence: the mixing callback need not
        // run it (its reverb alone costs about as much as a quiet tune).
        if (m_devices.empty()) m_mixer.setMusicSource(nullptr);
    } else if (verb == "pause") {
        if (playing(device)) {
            fluid_player_stop(device.player);
            device.paused = true;
        }
        updateHold();
    } else if (!ended(device)) { // play: starts, or goes on from a pause
        fluid_player_play(device.player);
        device.paused = false;
        updateHold();
    }
    return kOk;
}

uint32_t SequencerMci::open(const std::vector<std::string>& words) {
    // Only a tune needs the synthesizer: the soundfont is loaded by the first open.
    if (!ensureSynthesizer()) return kHardware;
    // open FILE [type sequencer] [alias NAME] [wait]
    const std::filesystem::path file = words[1];
    std::string alias;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string key = lower(words[i]);
        if (key == "wait") continue;
        if (i + 1 >= words.size()) return kMissingParameter;
        if (key == "type") {
            if (lower(words[++i]) != "sequencer") return kInvalidDeviceName;
        } else if (key == "alias") {
            alias = lower(words[++i]);
        } else {
            return kUnrecognizedKeyword;
        }
    }
    if (alias.empty()) alias = lower(file.string());
    if (m_devices.contains(alias)) return kDuplicateAlias;

    // Only a regular file can be a tune: a directory opens as a stream but cannot be read, and a
    // FIFO would hold the worker (and so the sequencer's lock) until something writes to it.
    std::error_code ec;
    const auto kind = std::filesystem::status(file, ec).type();
    if (kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::none)
        return kFileNotFound;
    const std::optional<std::vector<uint8_t>> bytes =
        readWholeFile(file, FileLimits::TuneBytes, &m_interrupted);
    // A Standard MIDI File begins with its header chunk.
    constexpr std::string_view Header = "MThd";
    if (!bytes || bytes->size() < Header.size() || !std::equal(Header.begin(), Header.end(), bytes->begin()))
        return kInvalidFile;

    Device device;
    {
        // The player hooks itself into the synthesizer's rendering.
        auto rendering = m_mixer.lockRendering();
        device.player = new_fluid_player(m_synth->handle());
        if (device.player && fluid_player_add_mem(device.player, bytes->data(), bytes->size()) != FLUID_OK) {
            delete_fluid_player(device.player);
            device.player = nullptr;
        }
    }
    if (!device.player) return kInvalidFile;
    m_devices.emplace(alias, device);
    m_mixer.setMusicSource(m_synth.get());
    return kOk;
}

void SequencerMci::updateHold() {
    const bool held = std::none_of(m_devices.begin(), m_devices.end(), [](const auto& entry) {
        return !entry.second.paused && fluid_player_get_status(entry.second.player) == FLUID_PLAYER_PLAYING;
    });
    auto rendering = m_mixer.lockRendering();
    m_synth->setTunesHeld(held);
}

bool SequencerMci::synthesizerResting() {
    std::scoped_lock guard(m_lock);
    if (!m_synth) return false;
    auto rendering = m_mixer.lockRendering();
    return m_synth->resting();
}

void SequencerMci::closeDevice(Device& device) {
    if (!device.player) return;
    auto rendering = m_mixer.lockRendering();
    fluid_player_stop(device.player);
    delete_fluid_player(device.player);
    device.player = nullptr;
    m_synth->reset();
}

bool SequencerMci::ended(const Device& device) const {
    if (device.paused) return false;
    const int status = fluid_player_get_status(device.player);
    if (status == FLUID_PLAYER_READY) return false;
    if (status != FLUID_PLAYER_PLAYING) return true;
    // The player stays "playing" for a while after its last event; the tick count tells the end.
    const int total = fluid_player_get_total_ticks(device.player);
    return total > 0 && fluid_player_get_current_tick(device.player) >= total;
}

bool SequencerMci::playing(const Device& device) const {
    return !device.paused && fluid_player_get_status(device.player) == FLUID_PLAYER_PLAYING && !ended(device);
}
