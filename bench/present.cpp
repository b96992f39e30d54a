// Presenting the back surface through the SDL backend (offscreen video driver unless the
// environment picks another): the whole 640x480 picture, a single pixel, and a frame of play's
// eight scattered changed rectangles, on their own and as the one rectangle that holds them all;
// then the whole picture and play's rectangles into a window that shows it 2, 3 and 4 times over.
#include "platform/sdl/SdlPlatform.h"
#include "render/Surface.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <map>
#include <memory>

namespace {
struct Window {
    explicit Window(int scale = 1) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        platform = std::make_unique<SdlPlatform>(SdlWindowSizing{scale, {}});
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

Window& scaledWindow(int scale) {
    static std::map<int, std::unique_ptr<Window>> windows;
    std::unique_ptr<Window>& w = windows[scale];
    if (!w) w = std::make_unique<Window>(scale);
    return *w;
}

void presentRect(benchmark::State& state, const Rect& rect, Window& w = window()) {
    if (!w.ready) {
        state.SkipWithError("no SDL window");
        return;
    }
    for (auto _ : state) w.platform->present(w.surface, rect);
    state.SetItemsProcessed(int64_t(state.iterations()) * rect.width() * rect.height());
}

void BM_PresentWholeSurface(benchmark::State& state) {
    presentRect(state, Rect(0, 0, 639, 479));
}
void BM_PresentOnePixel(benchmark::State& state) {
    presentRect(state, Rect(10, 10, 10, 10));
}

// Moths, sparks and the score while playing: a few thousand pixels each, spread over the picture.
constexpr Rect PlayRects[] = {Rect(20, 40, 99, 109),    Rect(500, 30, 579, 99),   Rect(250, 150, 329, 219),
                              Rect(40, 300, 119, 369),  Rect(420, 260, 499, 329), Rect(560, 380, 629, 459),
                              Rect(280, 400, 339, 469), Rect(150, 420, 229, 479)};

void BM_PresentPlayRectangles(benchmark::State& state) {
    Window& w = state.range(0) > 1 ? scaledWindow(int(state.range(0))) : window();
    if (!w.ready) {
        state.SkipWithError("no SDL window");
        return;
    }
    int64_t pixels = 0;
    for (const Rect& r : PlayRects) pixels += r.width() * r.height();
    for (auto _ : state) w.platform->present(w.surface, PlayRects);
    state.SetItemsProcessed(int64_t(state.iterations()) * pixels);
}

void BM_PresentPlayRectanglesUnion(benchmark::State& state) {
    Rect all = PlayRects[0];
    for (const Rect& r : PlayRects) all.unite(r);
    presentRect(state, all);
}
} // namespace

BENCHMARK(BM_PresentWholeSurface)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentOnePixel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentPlayRectangles)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentPlayRectanglesUnion)->Unit(benchmark::kMicrosecond);

namespace {
void BM_PresentWholeSurfaceScaled(benchmark::State& state) {
    presentRect(state, Rect(0, 0, 639, 479), scaledWindow(int(state.range(0))));
}
} // namespace
BENCHMARK(BM_PresentWholeSurfaceScaled)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PresentPlayRectangles)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
