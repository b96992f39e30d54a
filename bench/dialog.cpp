// Dialog drawing over a running game: an active dialog's tick redraws only the widgets that
// changed, and a full draw repaints the scene and every widget.
#include "app/Application.h"
#include "platform/VirtualKeys.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/DialogScreen.h"
#include "ui/widgets/Widget.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

#ifndef MARSHFIRE_BUILD_DATA_DIR
#define MARSHFIRE_BUILD_DATA_DIR "data"
#endif

// An application with a game in play and the dialog of command opened over it.
class DialogBench {
public:
    explicit DialogBench(int command) {
        app = std::make_unique<Application>(platform, AppPaths{MARSHFIRE_BUILD_DATA_DIR, records.path()});
        if (!app->create("Marshfire", 640, 480)) return;
        app->show();
        app->loop().begin();
        platform.push(Event::keyDown(vk::Space));
        platform.push(Event::keyUp(vk::Space));
        ticks(5);
        app->command(command);
        ticks(2);
        dialog = dynamic_cast<DialogScreen*>(app->screens().topDialog());
    }

    void ticks(int n) {
        const int64_t target = app->loop().intervals() + n;
        while (app->loop().intervals() < target && !app->loop().quitReceived()) app->loop().step();
    }

    TempDirectory records{"bench"}; // made before the application, removed after it
    HeadlessPlatform platform;
    std::unique_ptr<Application> app;
    DialogScreen* dialog = nullptr;
};

void BM_DialogTickOneChangedButton(benchmark::State& state) {
    DialogBench bench(8); // "Start new game?": panel, message, two buttons
    if (!bench.dialog || bench.dialog->widgetCount() < 4) {
        state.SkipWithError("no message box");
        return;
    }
    Widget* button = bench.dialog->widget(3);
    for (auto _ : state) {
        button->setChanged(true);
        bench.dialog->tick();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_DialogTickNothingChanged(benchmark::State& state) {
    DialogBench bench(8);
    if (!bench.dialog) {
        state.SkipWithError("no message box");
        return;
    }
    for (auto _ : state) bench.dialog->tick();
    state.SetItemsProcessed(int64_t(state.iterations()));
}

void BM_MainMenuFullDrawOverTheGame(benchmark::State& state) {
    DialogBench bench(103);
    if (!bench.dialog) {
        state.SkipWithError("no main menu");
        return;
    }
    for (auto _ : state) bench.dialog->draw(true);
    state.SetItemsProcessed(int64_t(state.iterations()));
}

} // namespace

BENCHMARK(BM_DialogTickOneChangedButton);
BENCHMARK(BM_DialogTickNothingChanged);
BENCHMARK(BM_MainMenuFullDrawOverTheGame);
BENCHMARK_MAIN();
