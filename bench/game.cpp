// The game's per-tick costs on the generated pictures: one world frame with every target in the
// air, one whole tick of the game screen (logic, changed-rectangle drawing, the rectangle to
// present), and one full drawing of a busy scene.

#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "files/SpriteBank.h"
#include "game/FixedRandom.h"
#include "game/GameScreen.h"
#include "game/GameWorld.h"
#include "game/SoundSink.h"
#include "platform/VirtualKeys.h"
#include "render/RectList.h"
#include "render/Surface.h"
#include "tests/support/QuietGameServices.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

const SpriteBank& bank() {
    static const std::unique_ptr<SpriteBank> b =
        SpriteBank::load(std::filesystem::path(MARSHFIRE_DATA_DIR) / "640x480", nullptr);
    return *b;
}

struct BenchServices : QuietGameServices {
    BenchServices()
        : QuietGameServices(RecordStore(std::filesystem::temp_directory_path() / "marshfire-bench-game"),
                            20261218) {
        clock = 1000;
    }
};

// Every target that is not in the air is sent up.
void launchAll(GameWorld& world) {
    for (int i = 0; i < world.targetCount(); ++i)
        if (world.targets()[i].kind == TargetWaiting) world.targets()[i].setKind(TargetClimbing);
}

void worldFrame(benchmark::State& state) {
    FixedRandom random(7);
    SilentSounds sounds;
    GameWorld world;
    world.create(bank(), random, &sounds);
    world.setRules(GameType::Crossfire, 0);
    world.setShown(true);
    world.reset();
    int n = 0;
    for (auto _ : state) {
        if (++n % 16 == 0) launchAll(world);
        world.frame();
    }
}
BENCHMARK(worldFrame);

struct Game {
    explicit Game(bool steering) : objects(4000), dirty(4000), screen(services) {
        services.options().setGameType(GameType::Crossfire);
        services.options().setControls(0);
        screen.init(nullptr, const_cast<SpriteBank*>(&bank()), &objects, &dirty);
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

// A tick of play while the view stands still: the targets, the gun and the HUD change.
void screenTickStill(benchmark::State& state) {
    Game g(false);
    int n = 0;
    for (auto _ : state) {
        if (++n % 16 == 0) launchAll(g.screen.world());
        g.tick();
        if (n % 40 == 0) {
            g.screen.fire();
            if (g.screen.world().shellsLoaded() == 0) g.screen.reload();
        }
    }
}
BENCHMARK(screenTickStill);

// A tick of play while the view turns: every layer moves, so nearly the whole screen is redrawn.
void screenTickTurning(benchmark::State& state) {
    Game g(true);
    int n = 0;
    for (auto _ : state) {
        if (++n % 16 == 0) launchAll(g.screen.world());
        if (n % 60 == 0) {
            // Turn the other way before the panorama's end stops the view.
            static bool left = true;
            g.screen.onKeyUp(left ? vk::Left : vk::Right);
            left = !left;
            g.screen.onKeyDown(left ? vk::Left : vk::Right);
        }
        g.tick();
    }
}
BENCHMARK(screenTickTurning);

// The whole scene drawn fresh, as it is behind every dialog that opens, closes or animates.
void fullSceneDrawing(benchmark::State& state) {
    Game g(false);
    for (auto _ : state) g.screen.drawScene();
}
BENCHMARK(fullSceneDrawing);

} // namespace

BENCHMARK_MAIN();
