// The game's music in the mixing callback at 44100 Hz stereo in blocks of 1024 frames: each of the
// three tunes played from its rendering and, for comparison, the same file played live by the
// synthesizer. "core_%" is the share of one core the callback takes to keep up with real time.
#include "audio/Mixer.h"
#include "audio/SequencerMci.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr size_t kFrames = 1024;
const std::filesystem::path kMidi = std::filesystem::path(MARSHFIRE_DATA_DIR) / "Midi";

void playTune(benchmark::State& state, const std::filesystem::path& file) {
    Mixer mixer(nullptr);
    SequencerMci mci(mixer);
    if (mci.sendString("open \"" + file.string() + "\" alias tune", nullptr) != 0 ||
        mci.sendString("play tune", nullptr) != 0) {
        state.SkipWithError("the tune cannot play (no data, or no soundfont for a live tune)");
        return;
    }
    state.SetLabel(mci.synthesizerLoaded() ? "live" : "rendered");
    std::vector<int16_t> out(2 * kFrames);
    std::string mode;
    size_t blocks = 0;
    for (auto _ : state) {
        // The tune starts again when it ends, so every block is mixed with music.
        if (++blocks % 256 == 0) {
            state.PauseTiming();
            mci.sendString("status tune mode", &mode);
            if (mode == "stopped") {
                mci.sendString("seek tune to start", nullptr);
                mci.sendString("play tune", nullptr);
            }
            state.ResumeTiming();
        }
        mixer.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    // Inverted rate: CPU seconds per second of audio, in percent.
    state.counters["core_%"] =
        benchmark::Counter(static_cast<double>(kFrames) / kRate / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_RenderedTune(benchmark::State& state) {
    playTune(state, kMidi / (std::to_string(state.range(0)) + ".mid"));
}
BENCHMARK(BM_RenderedTune)->DenseRange(0, 2)->MinTime(2.0);

// The same file without its rendering beside it.
void BM_LiveTune(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("marshfire-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "tune.mid";
    std::filesystem::copy_file(kMidi / (std::to_string(state.range(0)) + ".mid"), file,
                               std::filesystem::copy_options::overwrite_existing);
    playTune(state, file);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LiveTune)->DenseRange(0, 2)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
