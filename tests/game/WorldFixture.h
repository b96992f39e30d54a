#pragma once

#include "TestBank.h"
#include "game/FixedRandom.h"
#include "game/GameRules.h"
#include "game/GameWorld.h"
#include "game/SoundSink.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <vector>

class RecordingSounds : public SoundSink {
public:
    void play(int number) override { played.push_back(number); }
    [[nodiscard]] bool heard(int number) const {
        return std::find(played.begin(), played.end(), number) != played.end();
    }
    std::vector<int> played;
};

// A world over the test bank, reset for a game of the given type and level.
struct WorldFixture {
    explicit WorldFixture(GameType gameType = GameType::Crossfire, int level = 0, uint32_t seed = 12345)
        : random(seed) {
        world.create(testbank::gameBank(), random, &sounds);
        world.setRules(gameType, level);
        world.setShown(true);
        world.reset();
    }
    // Puts target i in level flight at a screen position.
    Target& flyAt(int i, int sx, int sy, int vx = 12) {
        Target& t = world.targets()[i];
        t.setKind(vx < 0 ? TargetFlyLeft : TargetFlyRight);
        t.velocityX = Fixed::fromInt(vx);
        t.worldX = sx - world.cameraX();
        t.worldY = sy - world.cameraY();
        t.followCamera(world.cameraX(), world.cameraY());
        t.visible = true;
        return t;
    }
    // Sends every other target far away and out of sight.
    void clearTargets() {
        for (int i = 0; i < world.targetCount(); ++i) {
            Target& t = world.targets()[i];
            t.setKind(TargetWaiting);
            t.timer = 30000;
            t.x = Fixed::fromInt(-20000);
            t.y = Fixed::fromInt(-20000);
        }
    }

    FixedRandom random;
    RecordingSounds sounds;
    GameWorld world;
};
