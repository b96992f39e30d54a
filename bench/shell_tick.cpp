// One tick of the whole application shell on the headless platform: the main loop's wait, the
// time check, the tick of the active screen and the frame statistics.
#include "app/Application.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDirectory.h"

#include <benchmark/benchmark.h>
#include <filesystem>

namespace {
void BM_ShellTick(benchmark::State& state) {
    const TempDirectory records("bench");
    if (records.path().empty()) {
        state.SkipWithError("no temporary directory");
        return;
    }
    HeadlessPlatform platform;
    Application app(platform, {records.path() / "no-data", records.path()});
    if (!app.create("Marshfire", 640, 480)) {
        state.SkipWithError("no application");
        return;
    }
    app.show();
    app.loop().setStatsEnabled(state.range(0) != 0);
    app.loop().begin();
    for (auto _ : state) {
        const int64_t before = app.loop().intervals();
        while (app.loop().intervals() == before) app.loop().step();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}
} // namespace

BENCHMARK(BM_ShellTick)->Arg(0)->Arg(1)->ArgName("stats");
BENCHMARK_MAIN();
