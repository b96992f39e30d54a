#pragma once

#include "audio/Mixer.h"
#include "platform/headless/HeadlessAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <vector>

// A started mixer on a headless device at 44100 Hz stereo, 441 frames per block (10 ms).
struct AudioTestRig {
    HeadlessAudioDevice device;
    Mixer mixer{&device};

    explicit AudioTestRig(bool available = true) : device(available) {
        mixer.start({44100, 2, 441});
        device.setCapture(true);
    }

    [[nodiscard]] std::vector<AudioEvent> eventsOf(AudioEvent::Kind kind) const {
        std::vector<AudioEvent> out;
        for (auto& e : device.events())
            if (e.kind == kind) out.push_back(e);
        return out;
    }
};

// The frames of captured stereo output whose left sample is not silent.
inline size_t loudFrames(const std::vector<int16_t>& stereo) {
    size_t n = 0;
    for (size_t i = 0; i < stereo.size(); i += 2) n += stereo[i] != 0;
    return n;
}

inline double rms(const std::vector<int16_t>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}
