#pragma once

#include "game/DisplayObject.h"

class FixedRandom;

// A small sparkle placed in screen coordinates: it waits, animates up to its last frame, holds,
// fades and is free again. Its kind byte is its state.
class EffectParticle : public DisplayObject {
public:
    enum State : uint8_t { Delay = 0, Animating = 1, Holding = 2, Fading = 3, Free = 4 };

    void release() {
        kind = Free;
        visible = false;
    }
    void tick() override;
    [[nodiscard]] bool isFree() const { return kind == Free; }

    int32_t counter = 0;
    int32_t lastFrame = 0;
    FixedRandom* random = nullptr;
};
