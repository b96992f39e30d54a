#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A sound ready for the mixer: signed 16-bit samples at the mixer's rate, 1 or 2 interleaved channels.
struct PcmSound {
    int channels = 1;
    std::vector<int16_t> samples;

    [[nodiscard]] size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0;
    }
};
