// Asking for a sound without mixer voices (no output device): the game asks for some sounds every
// frame, so each request must cost far less than converting the sound's samples.
#include "audio/Mixer.h"
#include "audio/SoundBank.h"
#include "tests/support/TempDirectory.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A canonical WAVE file of two seconds of 16-bit mono noise at 22050 Hz, in dir.
std::filesystem::path writeLongSound(const TempDirectory& dir) {
    if (dir.path().empty()) std::abort();
    const std::filesystem::path file = dir.path() / "long.wav";
    const uint32_t frames = 44100, rate = 22050, bytes = frames * 2;
    std::vector<uint8_t> b;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put(36 + bytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(rate, 4), put(rate * 2, 4), put(2, 2), put(16, 2);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put(bytes, 4);
    for (uint32_t i = 0; i < frames; ++i) put(uint32_t(i * 2654435761u >> 16), 2);
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return file;
}

void BM_PlayOnceRequest(benchmark::State& state) {
    const TempDirectory dir("bench");
    const std::filesystem::path file = writeLongSound(dir);
    Mixer mixer(nullptr);
    SoundBank bank(mixer);
    if (!bank.load(0, file)) {
        state.SkipWithError("cannot load the sound");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(bank.play(0));
}
BENCHMARK(BM_PlayOnceRequest);

} // namespace

BENCHMARK_MAIN();
