/*
 * Drives a FluidSynth player under the mixer's render lock and reports its state. A seek leaves
 * the tune stopped and remembers the target tick; the next play notes the synthesizer's frame
 * count, and the target stands in for the player's own position until a block has been rendered.
 * The methods take the non-recursive render lock themselves, so a caller must not already hold it.
 */
#include "audio/LiveTune.h"

#include "audio/Mixer.h"
#include "audio/Synthesizer.h"

#include <algorithm>
#include <fluidsynth.h>

namespace {

// FluidSynth renders in blocks of this many frames and moves its players once per block.
constexpr uint64_t kSynthBlockFrames = 64;

} // namespace

std::unique_ptr<LiveTune> LiveTune::open(Mixer& mixer, Synthesizer& synth, std::span<const uint8_t> midi,
                                         TuneTiming timing) {
    auto rendering = mixer.lockRendering();
    fluid_player_t* player = new_fluid_player(synth.handle());
    if (!player) return nullptr;
    if (fluid_player_add_mem(player, midi.data(), midi.size()) != FLUID_OK) {
        delete_fluid_player(player);
        return nullptr;
    }
    return std::unique_ptr<LiveTune>(new LiveTune(mixer, synth, player, std::move(timing)));
}

LiveTune::~LiveTune() {
    auto rendering = m_mixer.lockRendering();
    fluid_player_stop(m_player);
    delete_fluid_player(m_player);
    m_synth.reset();
}

void LiveTune::play() {
    if (ended()) return;
    auto rendering = m_mixer.lockRendering();
    fluid_player_play(m_player);
    m_paused = false;
    m_sought = false;
    // The first play after a seek sets the stamp; pausing and playing again before the block is
    // through keeps it, so the wait does not start over.
    if (m_seekTick && !m_seekPlayedAt) m_seekPlayedAt = m_synth.renderedFrames();
}

void LiveTune::pause() {
    // Asked before locking, because mode() can take the same lock through pendingTick(). A tune
    // stopped by a seek is not Playing, so it does not become paused.
    if (mode() != Mode::Playing) return;
    auto rendering = m_mixer.lockRendering();
    fluid_player_stop(m_player);
    m_paused = true;
}

void LiveTune::seek(int64_t micros) {
    const int64_t tick = std::clamp<int64_t>(timing().tickAt(micros), 0, timing().totalTicks());
    auto rendering = m_mixer.lockRendering();
    fluid_player_stop(m_player);
    fluid_player_seek(m_player, static_cast<int>(tick));
    m_paused = false;
    m_sought = true;
    m_seekTick = tick;
    m_seekPlayedAt.reset();
}

std::optional<int64_t> LiveTune::pendingTick() {
    if (!m_seekTick) return std::nullopt;
    if (m_seekPlayedAt) {
        auto rendering = m_mixer.lockRendering();
        // With play noted at frame 1000, the sought tick is reported until the count reaches 1064.
        if (m_synth.renderedFrames() >= *m_seekPlayedAt + kSynthBlockFrames) {
            m_seekTick.reset();
            m_seekPlayedAt.reset();
            return std::nullopt;
        }
    }
    return m_seekTick;
}

int64_t LiveTune::positionMicros() {
    if (const auto tick = pendingTick()) return timing().microsAt(*tick);
    return timing().microsAt(
        std::min<int64_t>(fluid_player_get_current_tick(m_player), timing().totalTicks()));
}

bool LiveTune::ended() const {
    if (m_paused || m_sought) return false;
    const int status = fluid_player_get_status(m_player);
    if (status == FLUID_PLAYER_READY) return false;
    if (status != FLUID_PLAYER_PLAYING) return true;
    // The player stays "playing" for a while after its last event; the tick count tells the end.
    const int total = fluid_player_get_total_ticks(m_player);
    return total > 0 && fluid_player_get_current_tick(m_player) >= total;
}

Tune::Mode LiveTune::mode() {
    if (m_paused) return Mode::Paused;
    // Decided before the player is asked, as its status and tick may still describe the place
    // before the seek.
    if (m_sought || pendingTick()) return m_sought ? Mode::Stopped : Mode::Playing;
    return fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING && !ended() ? Mode::Playing
                                                                                 : Mode::Stopped;
}

// Leaves out the ended() test, so the synthesizer keeps running while the last notes fade.
bool LiveTune::moving() const {
    return !m_paused && fluid_player_get_status(m_player) == FLUID_PLAYER_PLAYING;
}
