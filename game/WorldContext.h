#pragma once

#include "files/GameType.h"

#include <cstdint>

class FixedRandom;
class SoundSink;
class SpriteBank;

// What the world shares with its targets: pictures, the game's generator, the sounds, the
// rules of the game being played and where the camera stands.
struct WorldContext {
    const SpriteBank* bank = nullptr;
    FixedRandom* random = nullptr;
    SoundSink* sounds = nullptr;
    GameType gameType = GameType::Crossfire;
    uint8_t level = 0;
    int32_t cameraX = 0;
    int32_t cameraY = 0;
};
