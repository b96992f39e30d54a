#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A value that moves from `from` to `to` over a voice's length. Frequencies and cut-offs move
// exponentially; `curve` above 1 keeps the value near `from` longer and then hurries.
struct Glide {
    float from = 0;
    float to = 0;
    float curve = 1;
};

enum class Waveform { Sine, Triangle, Square, Saw, Noise, Crackle };

// One sound source with its envelope and filters. Times are in seconds.
struct Voice {
    Waveform wave = Waveform::Sine;
    float at = 0; // onset within the sound
    float length = 0.2f;
    float gain = 1;
    float attack = 0.002f;
    float hold = 0;
    float decay = 0; // time from the end of the hold to -60 dB; 0 keeps the level
    Glide freq{440, 440, 1};
    std::vector<float> partials;             // frequency ratios summed as sines (bells, chimes)
    float vibratoRate = 0, vibratoDepth = 0; // Hz, semitones
    float tremoloRate = 0, tremoloDepth = 0; // Hz, 0..1
    float fmRatio = 0;
    Glide fmIndex{0, 0, 1};
    float density = 300; // crackle impulses per second
    Glide lowpass{0, 0, 1};
    Glide highpass{0, 0, 1};
    Glide bandpass{0, 0, 1};
    float q = 0.7f;
    int repeat = 1;
    float interval = 0;
    float jitter = 0; // random shift of each repeat's onset, seconds
    float echo = 1;   // gain factor from one repeat to the next
    float drift = 0;  // random pitch change of each repeat, semitones
};

struct SoundRecipe {
    int number = -1;
    std::string name;
    float length = 0;   // 0: until the last voice ends
    float level = -6;   // peak after normalising, dBFS, unless a loudness is given
    float loudness = 0; // below 0: the loudest 100 ms are normalised to this RMS, dBFS
    uint32_t rate = 44100;
    float loopCrossfade = -1; // >= 0 makes a seamless loop of `length` seconds
    uint64_t seed = 1;
    std::vector<Voice> voices;

    [[nodiscard]] bool loops() const { return loopCrossfade >= 0; }
};
