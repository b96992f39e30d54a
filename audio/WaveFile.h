#pragma once

#include "audio/PcmSound.h"

#include <cstdint>
#include <optional>
#include <span>

// The PCM format block of a WAVE file, as stored at offset 20 of the canonical layout.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

struct WaveView {
    WaveFormat format;
    std::span<const uint8_t> data; // inside the file, starting at offset 44
};

// Reads the canonical 44-byte layout only: format block at offset 20, data size at offset 40,
// samples from offset 44. Refuses a file shorter than its header and data, and any format the
// mixer cannot play (not PCM, not 1 or 2 channels of 8 or 16 bits, inconsistent block size).
[[nodiscard]] std::optional<WaveView> parseCanonicalWave(std::span<const uint8_t> file);

// The bytes toMixerSound makes of wave at that rate, whether or not it will make them.
[[nodiscard]] uint64_t mixerSoundBytes(const WaveView& wave, int mixerFrequency);

// Converts to 16-bit samples at the mixer's rate (linear interpolation), keeping the channels. A
// sound that would grow past FileLimits::SoundSamplesBytes is not made: the result is empty.
[[nodiscard]] PcmSound toMixerSound(const WaveView& wave, int mixerFrequency);
