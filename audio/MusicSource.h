#pragma once

#include <span>

// Something that renders music into the mixer's synthesizer line. render runs inside the mixing
// callback with the mixer's render lock held.
class MusicSource {
public:
    virtual ~MusicSource() = default;
    // Fills frames() * 2 interleaved stereo floats in -1..1.
    virtual void render(std::span<float> stereo) = 0;
};
