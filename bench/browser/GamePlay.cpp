// The game's per-tick costs, timed the same way wherever it runs: built natively and for the web
// browser, so that one run (run.mjs) sets the two side by side. The cases are those of
// bench/game.cpp: a tick of play while the view stands still, one while it turns (nearly the
// whole screen redrawn), and a full drawing of the scene. Prints one JSON object: milliseconds per
// iteration of each case, the median of several rounds.
//
//   marshfire-bench-play [DATA_DIR [ROWS]]   (the web build reads /data)
//
// ROWS picks the row blitters by name (plain, sse41, avx2) instead of the fastest there is.

#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/SpriteBank.h"
#include "game/FixedRandom.h"
#include "game/GameScreen.h"
#include "game/SoundSink.h"
#include "platform/VirtualKeys.h"
#include "render/BlitRows.h"
#include "render/RectList.h"
#include "render/Surface.h"
#include "tests/support/QuietGameServices.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct BenchServices : QuietGameServices {
    BenchServices()
        : QuietGameServices(RecordStore(std::filesystem::temp_directory_path() / "marshfire-bench-play"),
                            20261218) {
        clock = 1000;
    }
};

void launchAll(GameWorld& world) {
    for (int i = 0; i < world.targetCount(); ++i)
        if (world.targets()[i].kind == TargetWaiting) world.targets()[i].setKind(TargetClimbing);
}

struct Game {
    Game(SpriteBank& bank, bool steering) : objects(4000), dirty(4000), screen(services) {
        services.options().setGameType(GameType::Crossfire);
        services.options().setControls(0);
        screen.init(nullptr, &bank, &objects, &dirty);
        screen.setBackgroundColour(0xFFFFFF);
        screen.setBackgroundFill(0);
        screen.setMode(PlayIdle);
        screen.newGame();
        screen.onKeyDown(vk::Return);
        if (steering) screen.onKeyDown(vk::Left);
        launchAll(screen.world());
        for (int i = 0; i < 40; ++i) tick();
    }
    void tick() {
        services.clock += 45;
        screen.tick();
    }
    BenchServices services;
    PtrList<DisplayObject> objects;
    RectList dirty;
    GameScreen screen;
};

// Milliseconds per call of step: the median of rounds of count calls each, after a second of calls
// that are not counted (a browser runs its first, quickly compiled code until the optimised code
// is ready, which a busy machine makes later).
double timeIt(int rounds, int count, const std::function<void(int)>& step) {
    std::vector<double> each;
    int n = 0;
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(1);
         std::chrono::steady_clock::now() < end;)
        for (int i = 0; i < count; ++i) step(++n);
    for (int r = 0; r < rounds; ++r) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) step(++n);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        each.push_back(took.count() / count);
    }
    std::sort(each.begin(), each.end());
    return each[each.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
#ifdef MARSHFIRE_DATA_DIR
    const std::filesystem::path data = argc > 1 ? argv[1] : MARSHFIRE_DATA_DIR;
#else
    const std::filesystem::path data = argc > 1 ? argv[1] : "/data";
#endif
    const std::unique_ptr<SpriteBank> bank = SpriteBank::load(data / "640x480", nullptr);
    if (!bank || bank->spriteCount() == 0) {
        std::fprintf(stderr, "marshfire-bench-play: no picture bank in %s\n", data.c_str());
        return 1;
    }
    if (argc > 2) {
        const std::string wanted = argv[2];
        const BlitRows* rows = wanted == "plain"   ? &plainBlitRows()
                               : wanted == "sse41" ? sse41BlitRows()
                               : wanted == "avx2"  ? avx2BlitRows()
                                                   : nullptr;
        if (!rows) {
            std::fprintf(stderr, "marshfire-bench-play: no row blitters %s here\n", wanted.c_str());
            return 2;
        }
        selectBlitRows(rows);
    }
    Game still(*bank, false);
    const double stillMs = timeIt(9, 200, [&](int n) {
        if (n % 16 == 0) launchAll(still.screen.world());
        still.tick();
        if (n % 40 == 0) {
            still.screen.fire();
            if (still.screen.world().shellsLoaded() == 0) still.screen.reload();
        }
    });
    Game turning(*bank, true);
    bool left = true;
    const double turningMs = timeIt(9, 200, [&](int n) {
        if (n % 16 == 0) launchAll(turning.screen.world());
        if (n % 60 == 0) {
            // Turn the other way before the panorama's end stops the view.
            turning.screen.onKeyUp(left ? vk::Left : vk::Right);
            left = !left;
            turning.screen.onKeyDown(left ? vk::Left : vk::Right);
        }
        turning.tick();
    });
    const double sceneMs = timeIt(9, 50, [&](int) { still.screen.drawScene(); });
    std::printf("{\"rows\": \"%s\", \"tickStillMs\": %.4f, \"tickTurningMs\": %.4f, \"fullSceneMs\": %.4f}\n",
                std::string(activeBlitRows().name).c_str(), stillMs, turningMs, sceneMs);
    return 0;
}
