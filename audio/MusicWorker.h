#pragma once

#include "audio/EventSet.h"
#include "audio/MciCommands.h"
#include "audio/VolumeControl.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>

// The thread that sends every sequencer command, so that opening and closing a tune never stalls
// the main loop. The main thread signals it through events and shares the requested track and a
// file name with it under one lock. Once a second of the main loop's clock (keepTime) it polls the
// sequencer and follows a finished tune with a random one, drawn from a generator seeded by the
// owner: the same seed and the same requests at the same times give the same commands.
// Where there are no threads (the browser build), the owner runs the worker's loop instead: it
// calls serve() from its main loop, which handles what was signalled.
class MusicWorker {
public:
    enum EventIndex : size_t { kQuit = 0, kPlay, kStop, kResume, kPause, kRemove, kAdd, kPoll, kEventCount };
    static constexpr std::string_view kAlias = "ZUzoviRuv_Bkground_Music";
    static constexpr uint32_t kPollIntervalMs = 1000;
    static constexpr std::chrono::milliseconds kShutdownWait{1000};
#ifdef __EMSCRIPTEN__
    static constexpr bool kOwnThread = false;
#else
    static constexpr bool kOwnThread = true;
#endif

    // mci outlives the worker. mixer may be null (no synthesizer line). seed starts the generator
    // that picks the tunes.
    MusicWorker(MciCommands& mci, Mixer* mixer, uint32_t seed);
    ~MusicWorker();
    MusicWorker(const MusicWorker&) = delete;
    MusicWorker& operator=(const MusicWorker&) = delete;

    // Main thread. Each signals one event; the flags follow the request.
    void play(int track);
    void stop();
    void pause();
    void resume();
    void remove(int track);
    // The main loop's clock in milliseconds (wrapping): a poll once kPollIntervalMs have passed
    // since the last one, the first a full interval after the first call.
    void keepTime(uint32_t nowMs);
    // On: every request above returns only once the worker has served it, so the commands follow
    // the requests in their order and at the caller's moment, whatever the threads' speeds (a
    // caller on a virtual clock then repeats exactly). Switching on first waits for the worker to
    // serve what it was asked before.
    void setLockstep(bool on);
    // Checks that the file is a regular file whose name the open command can carry, hands it to
    // the worker and waits until the worker took it. A name the command cannot carry is said on
    // standard error, once.
    bool addTrack(int track, const std::filesystem::path& fileName);
    // The command that opens a tune: the name in double quotes, or bare when it holds a double
    // quote itself. None when it holds a double quote and a blank, which no form can carry.
    [[nodiscard]] static std::optional<std::string> openCommand(const std::string& fileName);
    // Writes volume to the synthesizer line.
    void setVolume(int32_t volume);

    [[nodiscard]] bool playing() const {
        return m_playing;
    }
    [[nodiscard]] bool paused() const {
        return m_paused;
    }
    [[nodiscard]] int32_t volume() const {
        return m_volume;
    }
    [[nodiscard]] int32_t savedVolume() const {
        return m_savedMidiVolume;
    }
    void setAutoContinue(bool on);
    // Without a thread of its own: handles every signalled event. Does nothing while the worker
    // has its own thread.
    void serve();

private:
    void run();
    // One turn of the loop: the event the wait returned. False on quit.
    bool handle(int event);
    void startTrack(int track);
    // Pauses or resumes the tune as the latest request wants, when it is not so already.
    void followPauseRequest();
    [[nodiscard]] int randomTrack();
    uint32_t send(std::string_view command, std::string* answer = nullptr) {
        return m_mci.sendString(command, answer);
    }
    void shutdown();
    // Signals a request; in lockstep, returns once it is served.
    void request(EventIndex event);
    // Returns once every request signalled so far has been served.
    void waitUntilServed();

    MciCommands& m_mci;
    std::unique_ptr<VolumeControl> m_midiVolume;
    int32_t m_savedMidiVolume = -1;
    int32_t m_volume = 0x8000;
    bool m_playing = false;
    bool m_paused = false;
    bool m_nameRefusalSaid = false;
    bool m_lockstep = false;
    bool m_clockStarted = false;
    uint32_t m_lastPollMs = 0;

    // Guarded by m_shared.
    std::mutex m_shared;
    int32_t m_requestTrack = -1;
    std::string m_pendingName;
    bool m_autoContinue = true;
    // What the last of play, pause and resume asked for. The events are served lowest number
    // first, not in the order they came, so the worker follows this rather than the event.
    bool m_wantPaused = false;

    // Touched by the worker only.
    std::map<int, std::string> m_tracks;
    std::minstd_rand m_random;
    bool m_sequencerPaused = false; // what the worker last told the sequencer

    EventSet<kEventCount> m_events{{true, false, false, false, false, false, false}};
    std::mutex m_endLock;
    std::condition_variable m_ended;
    bool m_finished = false;
    std::thread m_thread;
};
