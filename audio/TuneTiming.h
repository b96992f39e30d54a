#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// When each tick of a Standard MIDI File sounds: its division and its tempo changes, so that a
// position can be told in milliseconds whichever way the tune is played (live or from its
// rendering). A damaged track is read up to where it breaks, as the synthesizer reads it.
class TuneTiming {
public:
    // None when the bytes do not begin with a MIDI header.
    [[nodiscard]] static std::optional<TuneTiming> read(std::span<const uint8_t> midi);

    // The tick of the last event of the longest track.
    [[nodiscard]] int64_t totalTicks() const { return m_totalTicks; }
    [[nodiscard]] int64_t microsAt(int64_t tick) const;
    // The last tick that has begun at micros (0 before the start).
    [[nodiscard]] int64_t tickAt(int64_t micros) const;
    [[nodiscard]] int64_t lengthMicros() const { return microsAt(m_totalTicks); }

private:
    struct Tempo {
        int64_t tick = 0;
        int64_t micros = 0; // when the change sounds
        int64_t microsPerQuarter = 500000;
    };

    // For a time-code division (frames per second and ticks per frame) the tempo does not count.
    int64_t m_ticksPerQuarter = 96;
    bool m_timeCode = false;
    int64_t m_microsPerTick = 0; // time-code division only
    std::vector<Tempo> m_tempos; // by tick; the first one at tick 0
    int64_t m_totalTicks = 0;
};
