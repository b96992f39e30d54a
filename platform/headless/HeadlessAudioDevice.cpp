/*
 * Turns virtual time into mixed audio: advancing the clock works out how many frames have fallen
 * due and has the callback fill them in blocks. One mutex keeps mixing apart from open, close and
 * lock(); the other guards the clock, format, log and capture. Where both are needed, the mixing
 * one is never awaited while the state one is held.
 */
#include "platform/headless/HeadlessAudioDevice.h"

#include <algorithm>

bool HeadlessAudioDevice::open(const AudioFormat& wanted, MixCallback mix) {
    if (!m_available || !mix || wanted.frequency <= 0 || wanted.channels <= 0 || wanted.frames <= 0)
        return false;
    std::scoped_lock guard(m_mixLock, m_stateLock);
    m_format = wanted;
    m_mix = std::move(mix);
    m_open = true;
    // Counts the frames up to now as done, so time that passed while closed is not mixed after
    // opening.
    m_framesDone = m_nowMicros * static_cast<uint64_t>(m_format.frequency) / 1000000;
    return true;
}

// Waits for a running advance to finish, so it must not be called from inside the callback.
void HeadlessAudioDevice::close() {
    std::scoped_lock guard(m_mixLock, m_stateLock);
    m_open = false;
    m_mix = nullptr;
}

bool HeadlessAudioDevice::isOpen() const {
    std::scoped_lock guard(m_stateLock);
    return m_open;
}

AudioFormat HeadlessAudioDevice::format() const {
    std::scoped_lock guard(m_stateLock);
    return m_format;
}

void HeadlessAudioDevice::record(AudioEvent event) {
    std::scoped_lock guard(m_stateLock);
    event.timeMs = m_nowMicros / 1000;
    m_events.push_back(std::move(event));
}

void HeadlessAudioDevice::advanceMicros(uint64_t us) {
    std::scoped_lock mixGuard(m_mixLock);
    uint64_t due = 0;
    {
        std::scoped_lock guard(m_stateLock);
        // The clock moves even when closed, which keeps event times right.
        m_nowMicros += us;
        if (!m_open) return;
        // Derived from total time so that rounding does not add up: at 44100 Hz, ten 1 ms steps
        // yield 441 frames, not 10 x 44.
        const uint64_t target = m_nowMicros * static_cast<uint64_t>(m_format.frequency) / 1000000;
        due = target - m_framesDone;
        m_framesDone = target;
    }
    // Full device blocks, like a sound card, and one short block for the rest of the time.
    const auto channels = static_cast<size_t>(m_format.channels);
    // With 1024-frame blocks, 1500 due frames become 1024 and then 476.
    while (due > 0) {
        const auto frames =
            static_cast<size_t>(std::min<uint64_t>(due, static_cast<uint64_t>(m_format.frames)));
        m_block.assign(frames * channels, 0);
        // The state lock is free here, so the callback may call record() or format().
        m_mix(m_block);
        due -= frames;
        std::scoped_lock guard(m_stateLock);
        if (m_capture) m_captured.insert(m_captured.end(), m_block.begin(), m_block.end());
    }
}

uint64_t HeadlessAudioDevice::nowMs() const {
    std::scoped_lock guard(m_stateLock);
    return m_nowMicros / 1000;
}

void HeadlessAudioDevice::setCapture(bool on) {
    std::scoped_lock guard(m_stateLock);
    m_capture = on;
}

// Returns a copy; switching capture off keeps the samples gathered so far.
std::vector<int16_t> HeadlessAudioDevice::captured() const {
    std::scoped_lock guard(m_stateLock);
    return m_captured;
}

std::vector<AudioEvent> HeadlessAudioDevice::events() const {
    std::scoped_lock guard(m_stateLock);
    return m_events;
}

void HeadlessAudioDevice::clearEvents() {
    std::scoped_lock guard(m_stateLock);
    m_events.clear();
}

// Sounds that never started have no entry.
std::map<int, int> HeadlessAudioDevice::soundsStarted() const {
    std::scoped_lock guard(m_stateLock);
    std::map<int, int> counts;
    for (const auto& e : m_events)
        if (e.kind == AudioEvent::Kind::SoundStarted) ++counts[e.number];
    return counts;
}

std::vector<std::string> HeadlessAudioDevice::musicCommands() const {
    std::scoped_lock guard(m_stateLock);
    std::vector<std::string> commands;
    for (const auto& e : m_events)
        if (e.kind == AudioEvent::Kind::MusicCommand) commands.push_back(e.text);
    return commands;
}
