#pragma once

#include "game/GameRules.h"
#include "render/Fixed.h"

#include <array>
#include <cstdint>

// What the player's hands set on the game screen: the directions held, the view's turning
// velocity and its speed ramps, and a shot or a reload asked for. The keys, the mouse and the demo
// pilot all write it; the screen turns the view by it every tick and fires and reloads when asked.
struct Controls {
    enum Direction { Left, Up, Right, Down };

    [[nodiscard]] bool holds(Direction d) const { return held[size_t(d)]; }
    void hold(Direction d, bool on) { held[size_t(d)] = on; }
    void release() { held.fill(false); }
    // The velocity the held directions give: a whole pixel a step sideways, half a pixel up or
    // down, the view moving against the direction.
    void keyboardVelocity() {
        velocityX = holds(Right) ? Fixed::fromInt(-1) : holds(Left) ? Fixed::fromInt(1) : Fixed();
        velocityY = holds(Down) ? -fraction(1, 2) : holds(Up) ? fraction(1, 2) : Fixed();
    }
    void stop() { velocityX = velocityY = Fixed(); }

    std::array<bool, 4> held{};
    Fixed velocityX;
    Fixed velocityY;
    // How many steps of the velocity a tick moves the view: ramps up while a direction is held.
    int16_t multX = 0;
    int16_t multY = 0;
    bool fire = false;
    bool reload = false;
};
