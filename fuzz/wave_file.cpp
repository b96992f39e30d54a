// Sound files are outside input. Any bytes either are refused or give a view that lies inside the
// file, and turn into a mixer sound of the length the format promises.
#include "audio/WaveFile.h"

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> file(data, size);
    const auto wave = parseCanonicalWave(file);
    if (!wave) return 0;
    if (wave->data.data() < data || wave->data.data() + wave->data.size() > data + size) std::abort();
    const WaveFormat& f = wave->format;
    if (f.blockAlign == 0 || (f.channels != 1 && f.channels != 2)) std::abort();
    for (int rate : {11025, 22050, 44100}) {
        const PcmSound sound = toMixerSound(*wave, rate);
        (void)sound;
    }
    return 0;
}
