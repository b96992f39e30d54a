// The asset generator's audio part: synthesising every sound effect from its recipe and
// compiling the three tunes to MIDI. The whole data directory is built on every build, so
// this must stay at a fraction of a second.
#include "music/MidiFile.h"
#include "music/SongReader.h"
#include "sound/RecipeBook.h"
#include "sound/Synth.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>

namespace {

const std::filesystem::path kAssets = MARSHFIRE_ASSET_SOURCE_DIR;

std::vector<std::filesystem::path> filesIn(const char* folder, const char* extension) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(kAssets / folder)) {
        if (e.path().extension() == extension) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

void BM_SynthesiseEverySound(benchmark::State& state) {
    RecipeBook book;
    for (const auto& f : filesIn("sounds", ".sound")) {
        if (auto text = TextSource::load(f); !text || !book.read(*text)) state.SkipWithError("bad recipes");
    }
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (const auto& [number, recipe] : book.recipes()) {
            const auto samples = renderSound(recipe);
            seconds += double(samples.size()) / recipe.rate;
            benchmark::DoNotOptimize(samples.data());
        }
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

void BM_CompileEveryTune(benchmark::State& state) {
    std::vector<TextSource> sources;
    for (const auto& f : filesIn("music", ".song")) {
        if (auto text = TextSource::load(f)) sources.push_back(std::move(*text));
    }
    for (auto _ : state) {
        for (const TextSource& s : sources) {
            const auto song = readSong(s);
            if (!song)
                state.SkipWithError("bad tune");
            else
                benchmark::DoNotOptimize(encodeMidi(*song).data());
        }
    }
}
BENCHMARK(BM_CompileEveryTune)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
