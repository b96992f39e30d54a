/*
 * Parses a Standard MIDI File into a tempo map and converts positions between ticks and
 * microseconds with it. The reading pass walks the track chunks, and each track adds its tempo
 * changes to one shared map keyed by absolute tick, because a change in one track applies to them
 * all. The map is then flattened into a list that also holds the time at which each change sounds.
 * Both conversions search that list for the segment in force and interpolate inside it. Files with
 * a time-code division use a fixed tick length instead.
 */
#include "audio/TuneTiming.h"

#include <algorithm>
#include <map>

namespace {

// A bounds-checked cursor. m_at never passes the end, so left() cannot wrap below zero.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    [[nodiscard]] bool atEnd() const { return m_at >= m_bytes.size(); }
    [[nodiscard]] size_t left() const { return m_bytes.size() - m_at; }
    std::optional<uint8_t> byte() {
        if (atEnd()) return std::nullopt;
        return m_bytes[m_at++];
    }
    std::optional<uint8_t> peek() const {
        if (atEnd()) return std::nullopt;
        return m_bytes[m_at];
    }
    // A variable-length quantity: at most four bytes of seven bits.
    std::optional<uint32_t> number() {
        // The bytes 0x81 0x48 give (1 << 7) | 0x48 = 200. A fourth byte that still has its top bit
        // set makes the number invalid.
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const auto b = byte();
            if (!b) return std::nullopt;
            v = (v << 7) | (*b & 0x7Fu);
            if (!(*b & 0x80)) return v;
        }
        return std::nullopt;
    }
    bool skip(uint64_t n) {
        if (n > left()) return false;
        m_at += static_cast<size_t>(n);
        return true;
    }
    [[nodiscard]] size_t at() const { return m_at; }

private:
    std::span<const uint8_t> m_bytes;
    size_t m_at = 0;
};

uint32_t bigEndian(std::span<const uint8_t> b) {
    uint32_t v = 0;
    for (uint8_t x : b) v = (v << 8) | x;
    return v;
}

// Reads one track's events, noting its tempo changes (tick to microseconds per quarter) and
// returning the tick of its last event.
int64_t readTrack(std::span<const uint8_t> track, std::map<int64_t, int64_t>& tempos) {
    Reader r(track);
    int64_t tick = 0;
    uint8_t running = 0;
    while (!r.atEnd()) {
        const auto delta = r.number();
        if (!delta) break;
        const auto first = r.peek();
        if (!first) break;
        uint8_t status = running;
        // A byte below 0x80 is left unread here: it is already the first data byte of an event
        // that reuses the running status.
        if (*first & 0x80) {
            status = *r.byte();
        } else if (!running) {
            break; // data without a status to run on
        }
        tick += *delta;
        if (status == 0xFF) {
            const auto type = r.byte();
            const auto length = r.number();
            // This check is what allows the unchecked byte() dereferences below.
            if (!type || !length || *length > r.left()) break;
            if (*type == 0x51 && *length == 3) {
                const uint8_t a = *r.byte(), b = *r.byte(), c = *r.byte();
                // The bytes 07 A1 20 give 500000. Zero is dropped because tickAt divides by this
                // value.
                const int64_t micros = (int64_t(a) << 16) | (int64_t(b) << 8) | c;
                if (micros > 0) tempos[tick] = micros;
            } else {
                r.skip(*length);
            }
            if (*type == 0x2F) break;
        } else if (status == 0xF0 || status == 0xF7) {
            const auto length = r.number();
            if (!length || !r.skip(*length)) break;
        } else if (status >= 0x80 && status < 0xF0) {
            running = status;
            // Program change and channel pressure carry one data byte, the other channel messages
            // two.
            const int size = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            if (!r.skip(static_cast<uint64_t>(size))) break;
        } else {
            break; // a system message that has no place in a file
        }
    }
    return tick;
}

} // namespace

std::optional<TuneTiming> TuneTiming::read(std::span<const uint8_t> midi) {
    if (midi.size() < 14 || bigEndian(midi.subspan(0, 4)) != 0x4D546864) return std::nullopt;
    const uint32_t headerLength = bigEndian(midi.subspan(4, 4));
    const uint32_t tracks = bigEndian(midi.subspan(10, 2));
    const uint32_t division = bigEndian(midi.subspan(12, 2));
    TuneTiming timing;
    if (division & 0x8000) {
        // Frames per second as a negative byte, then ticks per frame; 29 stands for 29.97.
        const int fps = 256 - static_cast<int>(division >> 8);
        // A division of 0xE728 gives 256 - 231 = 25 frames of 40 ticks, so 1000 microseconds per
        // tick.
        const int perFrame = static_cast<int>(division & 0xFF);
        if (fps <= 0 || perFrame == 0) return std::nullopt;
        timing.m_timeCode = true;
        timing.m_microsPerTick = std::max<int64_t>(1, 1'000'000 / (int64_t(fps) * perFrame));
    } else {
        if (division == 0) return std::nullopt;
        timing.m_ticksPerQuarter = division;
    }

    // The default of 120 quarters a minute, replaced by a change at tick 0. This entry keeps
    // m_tempos from being empty, which both lookups rely on.
    std::map<int64_t, int64_t> tempos{{0, 500000}};
    size_t at = 8 + uint64_t(headerLength) <= midi.size() ? 8 + headerLength : midi.size();
    uint32_t seen = 0;
    while (seen < tracks && midi.size() - at >= 8) {
        const auto header = midi.subspan(at, 8);
        // A length that runs past the file is cut to what is left, so a truncated last track is
        // still read.
        const uint64_t length = std::min<uint64_t>(bigEndian(header.subspan(4, 4)), midi.size() - at - 8);
        const auto body = midi.subspan(at + 8, static_cast<size_t>(length));
        at += 8 + static_cast<size_t>(length);
        // A chunk of another kind is skipped and not counted as a track.
        if (bigEndian(header.subspan(0, 4)) != 0x4D54726B) continue;
        ++seen;
        timing.m_totalTicks = std::max(timing.m_totalTicks, readTrack(body, tempos));
    }

    int64_t micros = 0;
    for (const auto& [tick, perQuarter] : tempos) {
        if (!timing.m_tempos.empty()) {
            const Tempo& previous = timing.m_tempos.back();
            // At 96 ticks per quarter, a change at tick 192 after the default sounds at 192 *
            // 500000 / 96 = 1000000.
            micros += (tick - previous.tick) * previous.microsPerQuarter / timing.m_ticksPerQuarter;
        }
        timing.m_tempos.push_back({tick, micros, perQuarter});
    }
    return timing;
}

// Needs tick >= 0, so that an entry at or before it exists for std::prev.
int64_t TuneTiming::microsAt(int64_t tick) const {
    if (m_timeCode) return tick * m_microsPerTick;
    auto it = std::upper_bound(m_tempos.begin(), m_tempos.end(), tick,
                               [](int64_t t, const Tempo& tempo) { return t < tempo.tick; });
    const Tempo& tempo = *std::prev(it);
    return tempo.micros + (tick - tempo.tick) * tempo.microsPerQuarter / m_ticksPerQuarter;
}

int64_t TuneTiming::tickAt(int64_t micros) const {
    if (micros <= 0) return 0;
    if (m_timeCode) return micros / m_microsPerTick;
    auto it = std::upper_bound(m_tempos.begin(), m_tempos.end(), micros,
                               [](int64_t us, const Tempo& tempo) { return us < tempo.micros; });
    const Tempo& tempo = *std::prev(it);
    // The inverse of microsAt, rounded down. If the tempo becomes 250000 at tick 192 (1000000 us,
    // 96 per quarter), 1250000 us gives 192 + 250000 * 96 / 250000 = 288.
    return tempo.tick + (micros - tempo.micros) * m_ticksPerQuarter / tempo.microsPerQuarter;
}
