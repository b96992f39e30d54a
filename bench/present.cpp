// Presenting the back surface through the SDL backend (offscreen video driver unless the
// environment picks another): the whole 640x480 picture, and a single pixel.
#include "platform/sdl/SdlPlatform.h"
#include "render/Surface.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {
struct Window {
    Window() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = std::make_unique<SdlPlatform>();
        ready = platform->started() && platform->createWindow("Marshfire", 640, 480);
        surface.fill(0x336699);
    }
    std::unique_ptr<SdlPlatform> platform;
    Surface surface{640, 480};
    bool ready = false;
};

Window& window() {
    static Window w;
    return w;
}

void presentRect(benchmark::State& state, const Rect& rect) {
    Window& w = window();
    if (!w.ready) {
        state.SkipWithError("no SDL window");
        return;
    }
    for (auto _ : state)
        w.platform->present(w.surface, rect);
    state.SetItemsProcessed(int64_t(state.iterations()) * rect.width() * rect.height());
}

void BM_PresentWholeSurface(benchmark::State& state) { presentRect(state, Rect(0, 0, 639, 479)); }
void BM_PresentOnePixel(benchmark::State& state) { presentRect(state, Rect(10, 10, 10, 10)); }
} // namespace

BENCHMARK(BM_PresentWholeSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOnePixel)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
