/*
 * Plays the game without a display from a script of timed events. run builds the headless platform
 * and the application on top of it, then in each tick delivers the due events, steps the loop
 * until its interval count moves, and takes the shots wanted for that tick. Loops that step the
 * game ask ended first, which also collects the exit code. report can then put the outcome into
 * JSON from what the platform and the application recorded.
 */
#include "PlayHarness.h"

#include "app/Application.h"
#include "audio/MusicPlayer.h"
#include "files/SpriteBank.h"
#include "platform/headless/HeadlessPlatform.h"

#include <nlohmann/json.hpp>

PlayHarness::PlayHarness(Options options) : m_options(std::move(options)) {}

PlayHarness::~PlayHarness() {
    // The application was built on a reference to the platform, so it has to go first.
    m_app.reset();
    m_platform.reset();
}

// Calls the loop's end once, when the quit is first seen, and keeps its result. A failed start
// sets the exit code directly and counts as ended too.
bool PlayHarness::ended() {
    if (!m_exitCode && m_app && m_app->loop().quitReceived()) m_exitCode = m_app->loop().end();
    return m_exitCode.has_value();
}

// Steps until the queue is empty, so one event is fully handled before the next is pushed. A quit
// in between stops it with events still waiting.
void PlayHarness::drain() {
    while (!ended() && m_platform->pendingEvents() > 0) m_app->loop().step();
}

void PlayHarness::deliver(const ScriptEvent& ev) {
    using K = ScriptEvent::Kind;
    using T = Event::Type;
    HeadlessPlatform& p = *m_platform;
    switch (ev.kind) {
    case K::KeyDown: p.push(Event::keyDown(ev.key)); break;
    case K::KeyUp: p.push(Event::keyUp(ev.key)); break;
    case K::Key:
        p.push(Event::keyDown(ev.key));
        // The release is left for the next tick, so the game sees the key held for one: a Key at
        // tick 10 goes up at the start of tick 11. If the run ends at tick 10, the release is not
        // sent.
        m_followUps.push_back({ev.tick + 1, K::KeyUp, ev.key, 0, 0, {}, ev.line});
        break;
    case K::Char: p.push(Event::character(uint8_t(ev.key))); break;
    case K::Move: p.pushMouse(T::MouseMove, ev.x, ev.y); break;
    case K::Down: p.pushMouse(T::LeftDown, ev.x, ev.y); break;
    case K::Up: p.pushMouse(T::LeftUp, ev.x, ev.y); break;
    case K::Click:
    case K::Double:
        // A double click differs only in its press; both kinds share the release in the next tick.
        p.pushMouse(ev.kind == K::Click ? T::LeftDown : T::LeftDouble, ev.x, ev.y);
        m_followUps.push_back({ev.tick + 1, K::Up, 0, ev.x, ev.y, {}, ev.line});
        break;
    case K::RightDown: p.pushMouse(T::RightDown, ev.x, ev.y); break;
    case K::RightUp: p.pushMouse(T::RightUp, ev.x, ev.y); break;
    case K::Activate: p.push(Event::activate(true)); break;
    case K::Deactivate: p.push(Event::activate(false)); break;
    // This and the clipboard change the platform's state without pushing an event.
    case K::NumLock: p.setNumLock(ev.key != 0); break;
    case K::Clipboard: p.setClipboardContent(ev.text); break;
    case K::Close: p.push(Event::of(T::Close)); break;
    // Goes straight to the application, past the event queue; the drain below then handles
    // whatever it queued.
    case K::Command: m_app->command(ev.key); break;
    case K::PadConnect: p.push(Event::padConnected(ev.x, true)); break;
    case K::PadDisconnect: p.push(Event::padConnected(ev.x, false)); break;
    case K::PadDown: p.push(Event::padButton(ev.x, PadButton(ev.key), true)); break;
    case K::PadUp: p.push(Event::padButton(ev.x, PadButton(ev.key), false)); break;
    case K::Pad:
        p.push(Event::padButton(ev.x, PadButton(ev.key), true));
        m_followUps.push_back({ev.tick + 1, K::PadUp, ev.key, ev.x, 0, {}, ev.line});
        break;
    // Pad events reuse the mouse fields: x is the pad, key the button or axis, and y the axis
    // value.
    case K::PadAxis: p.push(Event::padAxis(ev.x, PadAxis(ev.key), ev.y)); break;
    }
    drain();
}

// One tick may have several shots. A failed one does not stop the others, and m_error keeps the
// last failure.
bool PlayHarness::takeShots(int tick) {
    bool ok = true;
    for (const auto& [when, file] : m_options.shots) {
        if (when != tick) continue;
        if (!m_platform->saveFrame(file)) {
            m_error = "cannot write " + file.string();
            ok = false;
        }
    }
    return ok;
}

bool PlayHarness::run() {
    m_platform = std::make_unique<HeadlessPlatform>(m_options.startMs);
    m_app = std::make_unique<Application>(
        *m_platform,
        AppPaths{m_options.dataDirectory, m_options.recordsDirectory, ContestServer::fromEnvironment()},
        m_options.run);
    // A run never starts a browser: the pages the game would open are only listed.
    m_app->setUrlOpener([this](std::string_view url) {
        m_urlsOpened.emplace_back(url);
        return true;
    });
    if (!m_app->create("Marshfire", 640, 480)) {
        m_platform->messageBox("Alert", "Cannot innitialize the application! Please reinstall.");
        m_exitCode = 1;
        m_error = "the game did not start: " + m_platform->messageBoxes().back().text;
        // True even though the game did not start: the return value only says whether the shots
        // were written. The failed start shows in the exit code and in m_error.
        return true;
    }
    // The music's worker thread serves each request before the game goes on, so its commands
    // repeat with the rest of the run.
    if (MusicPlayer* music = m_app->musicPlayer()) music->worker().setLockstep(true);
    if (m_options.requireSpriteBank && (!m_app->bank() || m_app->bank()->spriteCount() == 0)) {
        m_exitCode = 1;
        // This failure may have come without a message box, so the list is tested before its last
        // entry is read.
        m_error = "the game did not start: " + (m_platform->messageBoxes().empty()
                                                    ? std::string("no pictures")
                                                    : m_platform->messageBoxes().back().text);
        return true;
    }
    m_app->show();
    m_app->loop().begin();
    // Tick 0 is the picture after the loop has begun and before any script event.
    bool ok = takeShots(0);
    const std::vector<ScriptEvent>& script = m_options.script;
    size_t next = 0;
    for (int tick = 1; tick <= m_options.ticks && !ended(); ++tick) {
        std::vector<ScriptEvent> followUps;
        // Takes the releases left by the tick before and empties the member, so those queued from
        // here on wait for the next tick. They go before the script's events: a key pressed in two
        // consecutive ticks is released before it goes down again.
        followUps.swap(m_followUps);
        for (const ScriptEvent& ev : followUps)
            if (!ended()) deliver(ev);
        // The script must be in ascending tick order, since an event waits behind any later one
        // placed before it. Events for tick 0 are delivered in tick 1.
        for (; next < script.size() && script[next].tick <= tick && !ended(); ++next) deliver(script[next]);
        // Read after the events are delivered, because draining them may already have moved the
        // count. Each tick thus runs at least one interval after its input, unless the game ends.
        const int64_t before = m_app->loop().intervals();
        while (!ended() && m_app->loop().intervals() == before) m_app->loop().step();
        // A tick in which the game ends is not counted and gets no shots or callback.
        if (ended()) break;
        m_ticksRun = tick;
        // takeShots stands first so that it still runs after an earlier failure.
        ok = takeShots(tick) && ok;
        if (m_options.afterTick) m_options.afterTick(tick);
    }
    return ok;
}

void PlayHarness::report(nlohmann::json& out) const {
    // Null when the game was still running after the last tick.
    out["exitCode"] = m_exitCode ? nlohmann::json(*m_exitCode) : nlohmann::json();
    out["ticks"] = m_ticksRun;
    if (m_app) m_app->report(out);
    // Before run there is no platform, and the report stops with the two values above.
    if (!m_platform) return;
    nlohmann::json boxes = nlohmann::json::array();
    for (const auto& box : m_platform->messageBoxes())
        boxes.push_back({{"caption", box.caption}, {"text", box.text}});
    out["messageBoxes"] = boxes;
    out["clipboard"] = m_platform->clipboardContent();
    out["urlsOpened"] = m_urlsOpened;
    // Sounds by how often they started; the music commands in order, without the once-a-second
    // status polls.
    const HeadlessAudioDevice& audio = m_platform->audio();
    // Made an object from the start, so that a run without sounds reports {} and not null.
    nlohmann::json sounds = nlohmann::json::object();
    for (const auto& [number, count] : audio.soundsStarted()) sounds[std::to_string(number)] = count;
    nlohmann::json music = nlohmann::json::array();
    for (const auto& command : audio.musicCommands())
        if (command.rfind("status ", 0) != 0) music.push_back(command);
    // The volume each mixer line was last set to, and the attenuation the last sound started with.
    nlohmann::json lines = nlohmann::json::object();
    nlohmann::json attenuation;
    // The events are in order and each one overwrites the value before it, which leaves the last.
    // The attenuation stays null if no sound started.
    for (const AudioEvent& event : audio.events()) {
        if (event.kind == AudioEvent::Kind::LineVolume)
            lines[std::to_string(event.number)] = event.value;
        else if (event.kind == AudioEvent::Kind::SoundStarted)
            attenuation = event.value;
    }
    out["audio"] = {{"soundsPlayed", sounds},
                    {"musicCommands", music},
                    {"lineVolumes", lines},
                    {"lastSoundAttenuation", attenuation}};
    out["window"] = {{"x", m_platform->windowPos().x},
                     {"y", m_platform->windowPos().y},
                     {"shown", m_platform->windowShown()},
                     {"destroyed", m_platform->windowDestroyed()}};
}
