/*
 * Builds a small but complete MIDI file in memory, so that tests can write playable tunes of a
 * known length to disk.
 */
#pragma once

#include "WaveFixture.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// A one-track standard MIDI file at 480 ticks a quarter and 120 beats a minute (1 ms = 0.96 ticks):
// notes piano notes, each lasting noteTicks.
inline std::vector<uint8_t> makeTune(int notes, uint32_t noteTicks) {
    std::vector<uint8_t> track;
    // Appends a variable-length number: seven bits a byte, high group first, with the top bit set
    // on all but the last byte. The groups come out lowest first, hence the reversal; 240 becomes
    // 0x81 0x70.
    auto delta = [&](uint32_t v) {
        uint8_t bytes[5];
        int n = 0;
        bytes[n++] = static_cast<uint8_t>(v & 0x7F);
        while (v >>= 7) bytes[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
        while (n) track.push_back(bytes[--n]);
    };
    delta(0);
    track.insert(track.end(), {0xC0, 0x00}); // program: piano
    for (int i = 0; i < notes; ++i) {
        const auto key = static_cast<uint8_t>(60 + (i * 4) % 12);
        delta(0);
        track.insert(track.end(), {0x90, key, 100});
        delta(noteTicks);
        track.insert(track.end(), {0x80, key, 0});
    }
    delta(0);
    track.insert(track.end(), {0xFF, 0x2F, 0x00});

    std::vector<uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    const auto size = static_cast<uint32_t>(track.size());
    // The chunk length goes high byte first, and is known only once the track is complete.
    for (int shift = 24; shift >= 0; shift -= 8) file.push_back(static_cast<uint8_t>(size >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}
