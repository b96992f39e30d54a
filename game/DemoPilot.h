#pragma once

#include <cstdint>

struct Controls;
class FixedRandom;
class GameWorld;
class Target;

// Plays the demo like a keyboard player: each tick it picks a target, steers towards it with the
// directions it holds, asks for a shot when the target comes into the sight and for a reload when
// the gun is empty. It reads the world and writes only the controls, as the keys would, and the
// screen's countdown, which it uses as its cool-down between shots.
class DemoPilot {
public:
    // A new demo: no target chosen.
    void start() { m_target = nullptr; }
    // One tick of the pilot, before the screen steers by the controls. random gives the draw of the
    // tick's chance shot.
    void play(const GameWorld& world, FixedRandom& random, Controls& controls, int32_t& countdown);

    [[nodiscard]] const Target* target() const { return m_target; }

private:
    const Target* m_target = nullptr;
};
