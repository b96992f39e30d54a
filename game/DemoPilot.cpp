/*
 * Drives a GameScreen in place of a player: it sets the held-direction flags that keys would set
 * and calls the screen's own fire() and reload(). GameScreen::tick() calls it before
 * rampMultipliers() and steer(), so what it decides moves the view in the same tick. The chosen
 * target and the waiting count live in the screen, and startDemo() clears both.
 */
#include "game/DemoPilot.h"

#include "game/FixedRandom.h"
#include "game/GameScreen.h"
#include "game/GameServices.h"

#include <cstdlib>

namespace {

// The reference point: a target standing here has the centre of its hit area on the sight.
constexpr int RefX = 320;
constexpr int RefY = 290;
constexpr int AimX = 329;
constexpr int AimY = 307;

// Only a target in flight with worldX from 320 to 4800 counts; in a world 5120 wide that leaves
// out half a screen at either end.
bool eligible(const Target& t) {
    const bool flying = t.kind == TargetClimbing || t.kind == TargetLeaving || t.kind == TargetFlyLeft ||
                        t.kind == TargetFlyRight;
    return flying && t.worldX >= 320 && t.worldX <= 4800;
}

} // namespace

void DemoPilot::run(GameScreen& s) {
    GameWorld& world = s.m_world;
    const int n = world.targetCount();
    if (s.m_multX > 8) s.m_multX = 8;
    if (s.m_multY > 8) s.m_multY = 8;
    if (s.m_demoTarget && (s.m_demoTarget->worldX < 320 || s.m_demoTarget->worldX > 4800))
        s.m_demoTarget = nullptr;

    if (world.shellsLoaded() == 0) {
        if (s.m_countdown == 0 && !world.gunBusy()) {
            s.m_countdown = -1;
            s.reload();
        } else {
            s.m_countdown -= n;
            if (s.m_countdown < 0) s.m_countdown = 0;
        }
        return;
    }

    // Drawn once for the whole tick: values 981 to 1000, about 2% of ticks, allow a shot at a
    // target that is merely near the sight.
    const int r = s.m_services.random().range(0, 1000);
    for (int i = 0; i < n; ++i) {
        Target& t = world.targets()[i];
        if (!eligible(t)) {
            if (s.m_demoTarget == &t) s.m_demoTarget = nullptr;
            continue;
        }
        const int x = t.screenX(), y = t.screenY();
        const bool chance =
            t.hitTest(AimX, AimY) || (r > 980 && std::abs(RefX - x) < 100 && std::abs(RefY - y) < 66);
        if (s.m_countdown >= 1) {
            --s.m_countdown;
            continue;
        }
        if (chance) {
            s.fire();
            s.m_velX = s.m_velY = Fixed();
            // Each eligible target takes one off per tick and GameScreen::tick() takes another:
            // with four targets, all eligible, the 20 is used up in four ticks.
            s.m_countdown = 5 * n;
            s.m_demoTarget = nullptr;
            s.m_held.fill(false);
            return;
        }
        if (!s.m_demoTarget) {
            if (x >= -50 && x <= 690 && y >= -50 && y <= 530) {
                s.m_demoTarget = &t;
                s.m_countdown = 5 * n;
            } else {
                s.m_held.fill(false);
            }
            continue;
        }
        const Target& d = *s.m_demoTarget;
        // A target right of the sight gives a negative dx and asks for HeldRight. If the view
        // still moves the other way, the multiplier drops to 0 so that the turn builds up from
        // rest.
        const int dx = RefX - d.screenX(), dy = RefY - d.screenY();
        if (std::abs(dx) < 7) {
            s.fire();
            s.m_velX = Fixed();
            s.m_countdown = 5 * n;
            s.m_demoTarget = nullptr;
            return;
        }
        if (dx < -25) {
            s.m_held[GameScreen::HeldRight] = true;
            s.m_held[GameScreen::HeldLeft] = false;
            if (s.m_velX > Fixed()) s.m_multX = 0;
        } else if (dx > 25) {
            s.m_held[GameScreen::HeldLeft] = true;
            s.m_held[GameScreen::HeldRight] = false;
            if (s.m_velX < Fixed()) s.m_multX = 0;
        }
        if (std::abs(dy) <= 20) {
            s.m_held[GameScreen::HeldUp] = s.m_held[GameScreen::HeldDown] = false;
            s.m_velY = Fixed();
        } else if (dy < -49) {
            s.m_held[GameScreen::HeldDown] = true;
            s.m_held[GameScreen::HeldUp] = false;
            if (s.m_velY > Fixed()) s.m_multY = 0;
        } else if (dy > 49) {
            s.m_held[GameScreen::HeldUp] = true;
            s.m_held[GameScreen::HeldDown] = false;
            if (s.m_velY < Fixed()) s.m_multY = 0;
        } else if (s.m_multY > 0) {
            --s.m_multY;
        }
        // tick() worked out the velocities before calling run(), so they are redone from the new
        // flags.
        s.keyboardVelocity();
    }
}
