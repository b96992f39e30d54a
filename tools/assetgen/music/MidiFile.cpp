/*
 * Serialises a song into the bytes of a MIDI file held in memory. Each track is first gathered as
 * events with absolute ticks, in any order. trackChunk then sorts them, turns ticks into delta
 * times and adds the end marker and length. The header comes first, then the conductor track, then
 * the song's tracks.
 */
#include "music/MidiFile.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Seven bits a byte, highest group first, with the top bit set on all but the last byte. Groups
// are collected from the low end and then reversed: 200 becomes 0x81 0x48. Five bytes are enough
// for 32 bits, and 0 still yields one byte.
void putVarLen(std::vector<uint8_t>& out, uint32_t v) {
    uint8_t bytes[5];
    int n = 0;
    bytes[n++] = v & 0x7F;
    while ((v >>= 7) != 0) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
    while (n > 0) out.push_back(bytes[--n]);
}

void putBig(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// The bytes hold the message without its delta time, which is known only after sorting.
struct Event {
    uint32_t tick;
    int order; // at one tick: controllers first, then note-offs, then note-ons
    std::vector<uint8_t> bytes;
};

std::vector<uint8_t> trackChunk(std::vector<Event> events, uint32_t endTick) {
    // Note-offs go before note-ons at the same tick so that a repeated key is not silenced as it
    // starts. The sort is stable, so setup events keep the order they were added in.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return std::tie(a.tick, a.order) < std::tie(b.tick, b.order);
    });
    std::vector<uint8_t> body;
    uint32_t now = 0;
    for (const Event& e : events) {
        putVarLen(body, e.tick - now);
        now = e.tick;
        body.insert(body.end(), e.bytes.begin(), e.bytes.end());
    }
    // The track ends at endTick, or at its last event if that is later; the max keeps the unsigned
    // subtraction from wrapping.
    putVarLen(body, std::max(endTick, now) - now);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    putBig(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

Event meta(uint32_t tick, uint8_t type, const std::vector<uint8_t>& data) {
    Event e{tick, 0, {0xFF, type}};
    putVarLen(e.bytes, static_cast<uint32_t>(data.size()));
    e.bytes.insert(e.bytes.end(), data.begin(), data.end());
    return e;
}

Event text(uint32_t tick, uint8_t type, const std::string& s) {
    return meta(tick, type, {s.begin(), s.end()});
}

} // namespace

std::vector<uint8_t> encodeMidi(const Song& song) {
    // Let the last notes ring for a beat before the file ends.
    const uint32_t end = song.lengthTicks + kTicksPerQuarter;

    std::vector<uint8_t> out = {'M', 'T', 'h', 'd'};
    putBig(out, 6, 4);
    putBig(out, 1, 2);
    // The extra one counts the conductor track.
    putBig(out, static_cast<uint32_t>(song.tracks.size() + 1), 2);
    putBig(out, kTicksPerQuarter, 2);

    std::vector<Event> conductor;
    conductor.push_back(text(0, 0x03, song.title));
    // Tempo is stored as microseconds per quarter note in three bytes, high byte first: 120 gives
    // 500000, or 07 A1 20.
    const auto microsPerQuarter = static_cast<uint32_t>(std::lround(60'000'000.0 / song.tempo));
    conductor.push_back(
        meta(0, 0x51,
             {static_cast<uint8_t>(microsPerQuarter >> 16), static_cast<uint8_t>(microsPerQuarter >> 8),
              static_cast<uint8_t>(microsPerQuarter)}));
    // The meter's lower number is stored as a power of two, so 8 becomes 3.
    uint8_t log2Bottom = 0;
    while ((1u << log2Bottom) < song.meterBottom) ++log2Bottom;
    conductor.push_back(meta(0, 0x58, {song.meterTop, log2Bottom, 24, 8}));
    const auto chunk = trackChunk(std::move(conductor), end);
    out.insert(out.end(), chunk.begin(), chunk.end());

    for (const SongTrack& t : song.tracks) {
        const auto ch = static_cast<uint8_t>(t.channel & 0x0F);
        std::vector<Event> events;
        events.push_back(text(0, 0x03, t.name));
        events.push_back({0, 0, {static_cast<uint8_t>(0xC0 | ch), t.program}});
        events.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, t.volume}});
        events.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, t.pan}});
        events.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 91, t.reverb}});
        events.push_back({0, 0, {static_cast<uint8_t>(0xB0 | ch), 93, t.chorus}});
        for (const SongNote& n : t.notes) {
            events.push_back({n.tick, 2, {static_cast<uint8_t>(0x90 | ch), n.key, n.velocity}});
            events.push_back({n.tick + n.length, 1, {static_cast<uint8_t>(0x80 | ch), n.key, 0}});
        }
        const auto c = trackChunk(std::move(events), end);
        out.insert(out.end(), c.begin(), c.end());
    }
    return out;
}
