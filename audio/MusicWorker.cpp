/*
 * Plays tunes by sending command strings to the sequencer, from its own thread or, without one,
 * from within the caller's. A public call stores its arguments under m_shared and signals an
 * event; handle then reads them and sends the commands. Arguments have a single slot and events do
 * not queue, so repeated requests merge and the latest values win. m_playing and m_paused record
 * what the caller asked for, while m_sequencerPaused follows what was sent.
 */
#include "audio/MusicWorker.h"

#include "files/RegularFile.h"

#include <cstdio>

namespace {

// The alias is joined on directly, so the verb must end in a blank and the tail begin with one.
std::string command(std::string_view verb, std::string_view tail = {}) {
    std::string s(verb);
    s += MusicWorker::kAlias;
    s += tail;
    return s;
}

} // namespace

MusicWorker::MusicWorker(MciCommands& mci, Mixer* mixer, uint32_t seed)
    : m_mci(mci), m_midiVolume(VolumeControl::create(mixer, VolumeControl::Synthesizer)) {
    m_savedMidiVolume = m_midiVolume->getVolume();
    m_random.seed(seed);
    // Started last, because the thread uses the members set up above.
    if constexpr (kOwnThread) m_thread = std::thread([this] { run(); });
}

MusicWorker::~MusicWorker() {
    // The worker must be finished before the former volume is put back.
    shutdown();
    m_midiVolume->setVolume(m_savedMidiVolume);
}

void MusicWorker::shutdown() {
    m_events.signal(kQuit);
    if constexpr (!kOwnThread) {
        serve();
        return;
    }
    // A tune being read is not needed any more: the read gives up, and with it the sequencer's lock.
    m_mci.setInterrupted(true);
    std::unique_lock guard(m_endLock);
    if (!m_ended.wait_for(guard, kShutdownWait, [this] { return m_finished; })) {
        // The worker is stuck in a command: close the sequencer from here. A thread cannot be
        // killed safely, so it is still joined once its command returns.
        guard.unlock();
        send(command("close "));
    } else {
        guard.unlock();
    }
    m_thread.join();
    m_mci.setInterrupted(false);
}

// In lockstep the request has been served on return. The caller must not hold m_shared, which the
// handler takes.
void MusicWorker::request(EventIndex event) {
    m_events.signal(event);
    if (m_lockstep) waitUntilServed();
}

void MusicWorker::waitUntilServed() {
    if constexpr (kOwnThread)
        m_events.waitUntilIdle();
    else
        serve();
}

void MusicWorker::setLockstep(bool on) {
    if (on) waitUntilServed();
    m_lockstep = on;
}

void MusicWorker::keepTime(uint32_t nowMs) {
    if (!m_clockStarted) {
        m_clockStarted = true;
        m_lastPollMs = nowMs;
        return;
    }
    // Unsigned subtraction survives the clock's wrap: from 0xFFFFFFF0 to 0x10 counts as 32 ms.
    if (nowMs - m_lastPollMs < kPollIntervalMs) return;
    m_lastPollMs = nowMs;
    request(kPoll);
}

void MusicWorker::play(int track) {
    {
        std::scoped_lock guard(m_shared);
        m_requestTrack = track;
        // Withdraws an earlier pause that is not yet served, so it cannot halt the new tune.
        m_wantPaused = false;
    }
    request(kPlay);
    m_playing = true;
    m_paused = false;
}

void MusicWorker::stop() {
    request(kStop);
    m_playing = false;
    m_paused = true;
}

void MusicWorker::pause() {
    {
        std::scoped_lock guard(m_shared);
        m_wantPaused = true;
    }
    request(kPause);
    m_paused = true;
}

void MusicWorker::resume() {
    {
        std::scoped_lock guard(m_shared);
        m_wantPaused = false;
    }
    request(kResume);
    m_paused = false;
}

void MusicWorker::remove(int track) {
    {
        std::scoped_lock guard(m_shared);
        m_requestTrack = track;
    }
    request(kRemove);
}

std::optional<std::string> MusicWorker::openCommand(const std::string& fileName) {
    const std::string tail = " type sequencer alias " + std::string(kAlias);
    // A blank is fine inside quotes, as in "my tune.mid"; a name holding a quote goes bare, and
    // one starting with a quote gets ./ in front. A name with both has no usable form.
    if (fileName.find('"') == std::string::npos) return "open \"" + fileName + "\"" + tail;
    // A bare name runs to the next blank; only a name that begins with a quote would read as quoted.
    if (fileName.find_first_of(" \t") == std::string::npos)
        return "open " + std::string(fileName.front() == '"' ? "./" : "") + fileName + tail;
    return std::nullopt;
}

bool MusicWorker::addTrack(int track, const std::filesystem::path& fileName) {
    // Not opened to wait on: a FIFO here would otherwise hold up the start of the program.
    if (!RegularFile::open(fileName)) return false;
    // Checked before the name is stored, so startTrack can build a command for each stored tune.
    if (!openCommand(fileName.string())) {
        if (!m_nameRefusalSaid)
            std::fprintf(
                stderr,
                "marshfire: %s cannot be played: a tune's name cannot hold both a double quote and a "
                "blank; playing without music\n",
                fileName.c_str());
        m_nameRefusalSaid = true;
        return false;
    }
    {
        std::scoped_lock guard(m_shared);
        m_pendingName = fileName.string();
        m_requestTrack = track;
    }
    m_events.signal(kAdd);
    // The handler sets m_requestTrack to -1 once it has taken the name. Waiting for that keeps the
    // next addTrack from overwriting the single slot; track itself must not be -1.
    for (;;) {
        {
            std::scoped_lock guard(m_shared);
            if (m_requestTrack == -1) break;
        }
        if constexpr (kOwnThread)
            std::this_thread::yield();
        else
            serve();
    }
    return true;
}

void MusicWorker::setVolume(int32_t volume) {
    m_volume = volume;
    m_midiVolume->setVolume(volume);
}

void MusicWorker::setAutoContinue(bool on) {
    std::scoped_lock guard(m_shared);
    m_autoContinue = on;
}

int MusicWorker::randomTrack() {
    if (m_tracks.empty()) return -1;
    // Draws an entry rather than a number, since skipped files leave gaps in the numbering.
    const auto n = static_cast<size_t>(m_random() % m_tracks.size());
    return std::next(m_tracks.begin(), static_cast<std::ptrdiff_t>(n))->first;
}

void MusicWorker::startTrack(int track) {
    send(command("close ", " wait"));
    if (track == -1) track = randomTrack();
    // With no tunes the random pick is -1, which is not found; the old tune is already closed, so
    // silence follows.
    const auto it = m_tracks.find(track);
    if (it == m_tracks.end()) return;
    send(command("close "));
    if (const auto open = openCommand(it->second)) send(*open);
    send(command("play "));
    m_sequencerPaused = false;
}

void MusicWorker::followPauseRequest() {
    bool wanted = false;
    {
        std::scoped_lock guard(m_shared);
        wanted = m_wantPaused;
    }
    // Compares the latest wish with the sequencer's state: a pause and resume that both arrive
    // before being served send nothing.
    if (wanted == m_sequencerPaused) return;
    send(command(wanted ? "pause " : "play  "));
    m_sequencerPaused = wanted;
}

void MusicWorker::run() {
    while (handle(m_events.wait())) {
    }
}

void MusicWorker::serve() {
    if constexpr (kOwnThread) return;
    // After quit no further event is handled, so a late request has no effect.
    if (m_finished) return;
    for (int event; (event = m_events.wait(std::chrono::milliseconds(0))) != decltype(m_events)::kTimeout;)
        if (!handle(event)) return;
}

bool MusicWorker::handle(int event) {
    switch (event) {
    case kQuit: break;
    case kPlay: {
        int track = 0;
        {
            std::scoped_lock guard(m_shared);
            track = m_requestTrack;
        }
        startTrack(track);
        break;
    }
    case kStop: send(command("close ", " wait")); break;
    case kResume:
    case kPause: followPauseRequest(); break;
    case kRemove: {
        std::scoped_lock guard(m_shared);
        if (m_requestTrack == -1)
            m_tracks.clear();
        else
            m_tracks.erase(m_requestTrack);
        break;
    }
    case kAdd: {
        std::scoped_lock guard(m_shared);
        m_tracks[m_requestTrack] = m_pendingName;
        m_requestTrack = -1;
        break;
    }
    case kPoll: {
        std::string mode;
        // After a stop no device is open under the alias, so the status fails and no new tune
        // starts.
        if (send(command("status ", " mode wait"), &mode) != MciCommands::kOk) break;
        bool follow = false;
        {
            std::scoped_lock guard(m_shared);
            follow = m_autoContinue;
        }
        // A paused tune still counts as current; with any other mode, such as stopped, a random
        // one follows.
        if (mode.compare(0, 4, "play") != 0 && mode.compare(0, 5, "pause") != 0 && follow) startTrack(-1);
        break;
    }
    }
    if (event != kQuit) return true;
    send(command("close "));
    {
        // Set under the lock shutdown() waits with, so the wake-up cannot be missed.
        std::scoped_lock guard(m_endLock);
        m_finished = true;
    }
    m_ended.notify_all();
    return false;
}
