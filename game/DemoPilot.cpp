#include "game/DemoPilot.h"

#include "game/Controls.h"
#include "game/FixedRandom.h"
#include "game/GameWorld.h"

#include <cstdlib>

namespace {

// Where a target it can reach flies: beyond this stretch of the world it is let go.
constexpr int ReachLeft = 320;
constexpr int ReachRight = 4800;
// A target standing inside this screen rectangle can be chosen.
constexpr int ChooseLeft = -50, ChooseTop = -50, ChooseRight = 690, ChooseBottom = 530;
// The fastest it turns the view: its speed ramps stop here.
constexpr int16_t TopSpeed = 8;

bool inReach(const Target& t) {
    return t.worldX >= ReachLeft && t.worldX <= ReachRight;
}

bool eligible(const Target& t) {
    const bool flying = t.kind == TargetClimbing || t.kind == TargetLeaving || t.kind == TargetFlyLeft ||
                        t.kind == TargetFlyRight;
    return flying && inReach(t);
}

// The velocity the held directions give has a sign the pilot reads to see whether it turns back.
bool turningLeft(const Controls& c) {
    return c.velocityX > Fixed();
}
bool turningRight(const Controls& c) {
    return c.velocityX < Fixed();
}
bool turningUp(const Controls& c) {
    return c.velocityY > Fixed();
}
bool turningDown(const Controls& c) {
    return c.velocityY < Fixed();
}

} // namespace

void DemoPilot::play(const GameWorld& world, FixedRandom& random, Controls& controls, int32_t& countdown) {
    const int n = world.targetCount();
    if (controls.multX > TopSpeed) controls.multX = TopSpeed;
    if (controls.multY > TopSpeed) controls.multY = TopSpeed;
    if (m_target && !inReach(*m_target)) m_target = nullptr;

    if (world.shellsLoaded() == 0) {
        if (countdown == 0 && !world.gunBusy()) {
            countdown = -1;
            controls.reload = true;
        } else {
            countdown -= n;
            if (countdown < 0) countdown = 0;
        }
        return;
    }

    // A target sits on the reference point when the centre of its hit area is on the sight.
    int aimX = 0, aimY = 0;
    world.aimPoint(aimX, aimY);
    const int refX = aimX - Target::HitCentreX, refY = aimY - Target::HitCentreY;

    const int r = random.range(0, 1000);
    for (int i = 0; i < n; ++i) {
        const Target& t = world.targets()[i];
        if (!eligible(t)) {
            if (m_target == &t) m_target = nullptr;
            continue;
        }
        const int x = t.screenX(), y = t.screenY();
        const bool chance =
            t.hitTest(aimX, aimY) || (r > 980 && std::abs(refX - x) < 100 && std::abs(refY - y) < 66);
        if (countdown >= 1) {
            --countdown;
            continue;
        }
        if (chance) {
            controls.fire = true;
            controls.stop();
            countdown = 5 * n;
            m_target = nullptr;
            controls.release();
            return;
        }
        if (!m_target) {
            if (x >= ChooseLeft && x <= ChooseRight && y >= ChooseTop && y <= ChooseBottom) {
                m_target = &t;
                countdown = 5 * n;
            } else {
                controls.release();
            }
            continue;
        }
        const int dx = refX - m_target->screenX(), dy = refY - m_target->screenY();
        if (std::abs(dx) < 7) {
            controls.fire = true;
            controls.velocityX = Fixed();
            countdown = 5 * n;
            m_target = nullptr;
            return;
        }
        // Turning back, the view starts again from rest.
        if (dx < -25) {
            controls.hold(Controls::Right, true);
            controls.hold(Controls::Left, false);
            if (turningLeft(controls)) controls.multX = 0;
        } else if (dx > 25) {
            controls.hold(Controls::Left, true);
            controls.hold(Controls::Right, false);
            if (turningRight(controls)) controls.multX = 0;
        }
        if (std::abs(dy) <= 20) {
            controls.hold(Controls::Up, false);
            controls.hold(Controls::Down, false);
            controls.velocityY = Fixed();
        } else if (dy < -49) {
            controls.hold(Controls::Down, true);
            controls.hold(Controls::Up, false);
            if (turningUp(controls)) controls.multY = 0;
        } else if (dy > 49) {
            controls.hold(Controls::Up, true);
            controls.hold(Controls::Down, false);
            if (turningDown(controls)) controls.multY = 0;
        } else if (controls.multY > 0) {
            // Nearly level with it: the vertical turn slows down.
            --controls.multY;
        }
        controls.keyboardVelocity();
    }
}
