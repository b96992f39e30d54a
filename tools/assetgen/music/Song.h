#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A tune as notes on a tick grid, ready to be written as a Standard MIDI File.
inline constexpr uint32_t kTicksPerQuarter = 480;

struct SongNote {
    uint32_t tick = 0;
    uint32_t length = 0;
    uint8_t key = 60;
    uint8_t velocity = 90;
};

struct SongTrack {
    std::string name;
    uint8_t channel = 0;  // 0-based; 9 is the General MIDI drum channel
    uint8_t program = 0;  // General MIDI program, 0-based
    uint8_t volume = 100; // controller 7
    uint8_t pan = 64;     // controller 10
    uint8_t reverb = 40;  // controller 91
    uint8_t chorus = 0;   // controller 93
    std::vector<SongNote> notes;
};

struct Song {
    std::string title;
    double tempo = 120; // quarter notes per minute
    uint8_t meterTop = 4;
    uint8_t meterBottom = 4;
    uint32_t lengthTicks = 0;
    std::vector<SongTrack> tracks;

    [[nodiscard]] double seconds() const { return lengthTicks / double(kTicksPerQuarter) * 60.0 / tempo; }
};
