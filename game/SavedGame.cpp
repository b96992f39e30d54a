/*
 * Turns a saved game into 28 bytes and back, and limits its numbers. fromBytes() accepts any bit
 * pattern, so withinReach() should follow before play resumes.
 */
#include "game/SavedGame.h"

#include <algorithm>

std::array<uint8_t, SavedGame::Size> SavedGame::toBytes() const {
    std::array<uint8_t, Size> out{};
    const int32_t fields[7] = {hits, misses, elapsedMs, clockBase, shells, score, ammunition};
    // Lowest byte first: a score of 350 (0x15E), field 5, fills bytes 20 to 23 with 5E 01 00 00.
    for (size_t f = 0; f < 7; ++f)
        for (size_t b = 0; b < 4; ++b) out[f * 4 + b] = uint8_t(uint32_t(fields[f]) >> (8 * b));
    return out;
}

SavedGame SavedGame::fromBytes(std::span<const uint8_t, Size> bytes) {
    int32_t fields[7] = {};
    for (size_t f = 0; f < 7; ++f) {
        uint32_t v = 0;
        for (size_t b = 0; b < 4; ++b) v |= uint32_t(bytes[f * 4 + b]) << (8 * b);
        fields[f] = int32_t(v);
    }
    return SavedGame{fields[0], fields[1], fields[2], fields[3], fields[4], fields[5], fields[6]};
}

SavedGame SavedGame::withinReach(int32_t timeLimitMs, int32_t roundsLimit, bool roundsCount) const {
    SavedGame g = *this;
    g.hits = std::clamp(hits, 0, MostShots);
    g.misses = std::clamp(misses, 0, MostShots);
    g.elapsedMs = std::clamp(elapsedMs, 0, std::max(timeLimitMs, 0));
    g.score = std::clamp(score, 0, MostShots * MostPointsPerShot);
    g.ammunition = std::clamp(ammunition, 0, std::max(roundsLimit, 0));
    // Uses the ammunition already clamped above; a raw negative count would give std::clamp an
    // upper bound below its lower one, which is undefined.
    g.shells = std::clamp(shells, 0, roundsCount ? std::min(2, g.ammunition) : 2);
    return g;
}
