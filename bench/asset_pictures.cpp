// The asset generator's pictures: every sprite of the bank drawn with cairo and written as bank
// files. The build regenerates the data directory whenever an asset source changes, and the whole
// generator must stay well under 20 s on two cores; the pictures are most of its work.
#include "Generators.h"
#include "pictures/Groups.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>

namespace {

void BM_GenerateEveryPicture(benchmark::State& state) {
    const auto out = std::filesystem::temp_directory_path() / "marshfire_bench_pictures";
    for (auto _ : state) {
        if (!generatePictures(out)) state.SkipWithError("generation failed");
    }
    std::filesystem::remove_all(out);
}
BENCHMARK(BM_GenerateEveryPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

// One drawing group on its own, on one thread.
void drawGroup(benchmark::State& state, const std::function<void(SpriteSet&, const Fonts&)>& draw) {
    const Fonts fonts;
    for (auto _ : state) {
        SpriteSet set(art::kSpriteCount);
        draw(set, fonts);
        benchmark::DoNotOptimize(set);
    }
}

void BM_Panorama(benchmark::State& state) {
    drawGroup(state, [](SpriteSet& s, const Fonts&) { drawPanorama(s); });
}
void BM_Moths(benchmark::State& state) {
    drawGroup(state, [](SpriteSet& s, const Fonts&) { drawMoths(s); });
}
void BM_GlyphFonts(benchmark::State& state) {
    drawGroup(state, [](SpriteSet& s, const Fonts& f) { drawGlyphFonts(s, f); });
}
void BM_TitleAndEffects(benchmark::State& state) {
    drawGroup(state, [](SpriteSet& s, const Fonts& f) {
        drawTitle(s, f);
        drawGunAndMarks(s);
        drawParticles(s);
    });
}
BENCHMARK(BM_Panorama)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Moths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GlyphFonts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleAndEffects)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
