/*
 * Interprets command strings such as open, play, status and close, and keeps the opened tunes by
 * lower-case alias. sendString takes m_lock, splits the text and passes the words to run, which
 * finds the tune and carries out the verb; the private methods rely on that lock being held. open
 * prefers a tune's rendering and falls back on one shared synthesizer, loaded at first need. The
 * mixer hears the tunes through m_mix, which holds plain pointers, so a source must be out of the
 * mixer's reach before it is destroyed.
 */
#include "audio/SequencerMci.h"

#include "audio/CommandWords.h"
#include "audio/LiveTune.h"
#include "audio/RenderedTune.h"
#include "files/FileLimits.h"
#include "files/RegularFile.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fluidsynth.h>
#include <optional>
#include <system_error>

namespace {

// The words after "VERB ALIAS" must all be in allowed.
bool onlyFlags(const std::vector<std::string>& words, size_t from,
               std::initializer_list<std::string_view> allowed) {
    // With no words from there on, the loop does not run and the command passes: the flags are
    // optional.
    for (size_t i = from; i < words.size(); ++i)
        if (std::find(allowed.begin(), allowed.end(), lowerCase(words[i])) == allowed.end()) return false;
    return true;
}

} // namespace

SequencerMci::SequencerMci(Mixer& mixer, std::vector<std::filesystem::path> soundfonts)
    : m_mixer(mixer), m_soundfonts(std::move(soundfonts)) {}

SequencerMci::~SequencerMci() {
    std::scoped_lock guard(m_lock);
    // The order matters: the mixer lets go of m_mix, then the tunes go, and last the synthesizer
    // that the live ones were opened on.
    m_mixer.setMusicSource(nullptr);
    m_devices.clear();
    m_synth.reset();
}

std::vector<std::filesystem::path> SequencerMci::defaultSoundfonts() {
    // The tunes are mixed on TimGM6mb, so it comes first: the default link moves to whichever
    // General MIDI soundfont package claims it last (installing FluidR3 takes it over).
    return {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
            "/usr/share/sounds/sf3/default-GM.sf3", "/usr/share/sounds/sf2/FluidR3_GM.sf2"};
}

std::filesystem::path SequencerMci::renderingOf(const std::filesystem::path& tune) {
    return std::filesystem::path(tune).replace_extension(".ogg");
}

bool SequencerMci::ensureSynthesizer() {
    // There is one attempt in the object's life. After a failure, later tunes that need the
    // synthesizer are refused without another search, and the message below is not repeated.
    if (!m_loadTried) {
        m_loadTried = true;
        for (const auto& path : m_soundfonts) {
            m_synth = Synthesizer::create(m_mixer.frequency(), path);
            if (m_synth) break;
        }
        // Attached only by a tune that opened: the mixing callback never waits for the soundfont.
        if (!m_synth && !m_soundfonts.empty())
            std::fprintf(stderr,
                         "marshfire: no General MIDI soundfont found (first looked for: %s); tunes without "
                         "a rendering play without music\n",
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
        // A lone "play" gives kMissingParameter; a command that yields no words gives
        // kUnrecognizedCommand.
        if (!splitCommandWords(command, words) || words.size() < 2)
            error = words.empty() ? kUnrecognizedCommand : kMissingParameter;
        else
            error = run(words, text);
    }
    // A failed command empties the answer, so the caller cannot mistake an earlier text for the
    // result.
    if (answer) *answer = error == kOk ? text : std::string();
    m_mixer.record({AudioEvent::Kind::MusicCommand, 0, static_cast<int>(error), std::string(command), 0});
    return error;
}

uint32_t SequencerMci::run(const std::vector<std::string>& words, std::string& answer) {
    const std::string verb = lowerCase(words[0]);
    // Handled before the alias lookup, because the second word of open is a file name.
    if (verb == "open") return open(words);

    const auto it = m_devices.find(lowerCase(words[1]));
    // The verb is judged before the alias, so an unknown verb gives kUnrecognizedCommand even when
    // no such alias is open.
    if (verb != "play" && verb != "pause" && verb != "close" && verb != "status" && verb != "seek")
        return kUnrecognizedCommand;
    if (it == m_devices.end()) return kInvalidDeviceName;
    Device& device = it->second;

    if (verb == "status") return status(device, words, answer);
    if (verb == "seek") return seek(device, words);
    if (!onlyFlags(words, 2, {"wait"})) return kUnrecognizedKeyword;
    if (verb == "close") {
        // This erases the map entry, so neither device nor it may be used afterwards.
        close(it);
    } else if (verb == "pause") {
        device.tune->pause();
        updateHold();
    } else { // play: starts, or goes on from a pause
        device.tune->play();
        updateHold();
    }
    return kOk;
}

uint32_t SequencerMci::status(Device& device, const std::vector<std::string>& words, std::string& answer) {
    if (words.size() < 3) return kMissingParameter;
    if (!onlyFlags(words, 3, {"wait"})) return kUnrecognizedKeyword;
    const std::string item = lowerCase(words[2]);
    if (item == "mode") {
        switch (device.tune->mode()) {
        case Tune::Mode::Paused: answer = "paused"; break;
        case Tune::Mode::Playing: answer = "playing"; break;
        case Tune::Mode::Stopped: answer = "stopped"; break;
        }
    } else if (item == "length") {
        answer = std::to_string(device.tune->lengthMicros() / 1000);
    } else if (item == "position") {
        answer = std::to_string(device.tune->positionMicros() / 1000);
    } else {
        return kUnrecognizedKeyword;
    }
    return kOk;
}

uint32_t SequencerMci::seek(Device& device, const std::vector<std::string>& words) {
    // seek ALIAS to MS|start|end [wait]
    if (words.size() < 4) return kMissingParameter;
    if (lowerCase(words[2]) != "to" || !onlyFlags(words, 4, {"wait"})) return kUnrecognizedKeyword;
    const std::string where = lowerCase(words[3]);
    const int64_t length = device.tune->lengthMicros();
    int64_t micros = 0;
    if (where == "end") {
        micros = length;
    } else if (where != "start") {
        int64_t ms = 0;
        const auto [end, error] = std::from_chars(where.data(), where.data() + where.size(), ms);
        // The number must fill the whole word: "12x" stops early and is refused, as are a negative
        // number and one too large for 64 bits.
        if (error != std::errc() || end != where.data() + where.size() || ms < 0) return kBadInteger;
        // Compared in the whole milliseconds that status tells, and before the multiplication,
        // which therefore cannot overflow. With a length of 2,500,700 microseconds, 2500 passes
        // and 2501 does not; "end" still reaches the full length.
        if (ms > length / 1000) return kOutOfRange;
        micros = ms * 1000;
    }
    device.tune->seek(micros);
    updateHold();
    return kOk;
}

uint32_t SequencerMci::open(const std::vector<std::string>& words) {
    // open FILE [type sequencer] [alias NAME] [wait]
    const std::filesystem::path file = words[1];
    std::string alias;
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string key = lowerCase(words[i]);
        if (key == "wait") continue;
        // Past this point a key takes the next word as its value, which ++i consumes. A key in
        // last place gives kMissingParameter, even an unknown one.
        if (i + 1 >= words.size()) return kMissingParameter;
        if (key == "type") {
            if (lowerCase(words[++i]) != "sequencer") return kInvalidDeviceName;
        } else if (key == "alias") {
            alias = lowerCase(words[++i]);
        } else {
            return kUnrecognizedKeyword;
        }
    }
    if (alias.empty()) alias = lowerCase(file.string());
    // add relies on this check: emplace would keep the old entry, and m_mix would be left pointing
    // at a destroyed tune.
    if (m_devices.contains(alias)) return kDuplicateAlias;

    // Only a regular file can be a tune: a directory opens as a stream but cannot be read, and a
    // FIFO would hold the worker (and so the sequencer's lock) until something writes to it.
    std::error_code ec;
    const auto kind = std::filesystem::status(file, ec).type();
    if (kind == std::filesystem::file_type::not_found || kind == std::filesystem::file_type::none)
        return kFileNotFound;
    // setInterrupted sets the flag without taking m_lock, so another thread can set it while this
    // command holds the lock.
    const std::optional<std::vector<uint8_t>> bytes =
        readWholeFile(file, FileLimits::TuneBytes, &m_interrupted);
    if (!bytes) return kInvalidFile;
    std::optional<TuneTiming> timing = TuneTiming::read(*bytes);
    if (!timing) return kInvalidFile; // a Standard MIDI File begins with its header chunk

    Device device;
    // openRendering gets timing by const reference, because the live path below still needs it
    // when no rendering is usable. The plain pointer is taken before the move and stays valid, as
    // the tune itself does not move.
    if (auto rendered = openRendering(file, *bytes, *timing)) {
        device.rendered = rendered.get();
        device.tune = std::move(rendered);
    } else {
        // Only a tune without a rendering needs the synthesizer: the soundfont is loaded then.
        if (!ensureSynthesizer()) return kHardware;
        auto live = LiveTune::open(m_mixer, *m_synth, *bytes, std::move(*timing));
        if (!live) return kInvalidFile;
        device.live = live.get();
        device.tune = std::move(live);
    }
    add(std::move(device), alias);
    return kOk;
}

std::unique_ptr<RenderedTune> SequencerMci::openRendering(const std::filesystem::path& file,
                                                          const std::vector<uint8_t>& midi,
                                                          const TuneTiming& timing) {
    const std::filesystem::path rendering = renderingOf(file);
    std::error_code ec;
    // A tune that itself ends in ".ogg" would be named as its own rendering.
    if (rendering == file || !std::filesystem::is_regular_file(rendering, ec)) return nullptr;
    std::optional<std::vector<uint8_t>> ogg =
        readWholeFile(rendering, FileLimits::RenderingBytes, &m_interrupted);
    if (!ogg) return nullptr;
    return RenderedTune::open(m_mixer, std::move(*ogg), midi, timing);
}

void SequencerMci::add(Device device, const std::string& alias) {
    {
        auto rendering = m_mixer.lockRendering();
        // Live tunes sound through the shared synthesizer, so for them it is the source that joins
        // m_mix, not the tune.
        m_mix.add(device.rendered ? static_cast<MusicSource*>(device.rendered) : m_synth.get());
    }
    m_devices.emplace(alias, std::move(device));
    m_mixer.setMusicSource(&m_mix);
}

void SequencerMci::close(std::map<std::string, Device>::iterator it) {
    // Read now, because the iterator is no longer valid once the entry is erased.
    const bool live = it->second.live != nullptr;
    {
        auto rendering = m_mixer.lockRendering();
        // The mixing callback must lose the pointer before the erase below destroys the tune.
        if (it->second.rendered) m_mix.remove(it->second.rendered);
    }
    m_devices.erase(it); // a live tune resets the synthesizer to silence as it closes
    // Without a live tune the mixing callback need not run the synthesizer (its reverb alone
    // costs about as much as a quiet tune), and with no tune at all it runs no music.
    if (live &&
        std::none_of(m_devices.begin(), m_devices.end(), [](const auto& e) { return e.second.live; })) {
        auto rendering = m_mixer.lockRendering();
        // The synthesizer leaves the mix but stays loaded, so the next live tune does not wait for
        // the soundfont again.
        m_mix.remove(m_synth.get());
    }
    if (m_devices.empty()) m_mixer.setMusicSource(nullptr);
    updateHold();
}

void SequencerMci::updateHold() {
    if (!m_synth) return;
    // Rendered tunes have no live pointer and do not count. With two live tunes, pausing one
    // leaves held false and pausing both makes it true; with no tunes open it is true as well.
    const bool held = std::none_of(m_devices.begin(), m_devices.end(), [](const auto& entry) {
        return entry.second.live && entry.second.live->moving();
    });
    auto rendering = m_mixer.lockRendering();
    m_synth->setTunesHeld(held);
}

bool SequencerMci::synthesizerResting() {
    std::scoped_lock guard(m_lock);
    if (!m_synth) return false;
    // m_lock comes first and the render lock second, as in the commands; taking them the other way
    // round could deadlock.
    auto rendering = m_mixer.lockRendering();
    return m_synth->resting();
}

bool SequencerMci::synthesizerLoaded() {
    // A command on another thread may be loading the synthesizer, and it sets m_synth under this
    // lock.
    std::scoped_lock guard(m_lock);
    return m_synth != nullptr;
}
