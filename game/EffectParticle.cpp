/*
 * Runs one step a tick of the state in kind; counter times the waiting states in turn and gets a
 * new start value before Holding and Fading.
 */
#include "game/EffectParticle.h"

#include "game/FixedRandom.h"
#include "game/GameRules.h"

void EffectParticle::tick() {
    switch (kind) {
    case Delay:
        if (--counter <= 0) {
            kind = Animating;
            visible = true;
        }
        break;
    case Animating:
        picture += fraction(3, 2);
        if (picture >= Fixed::fromInt(lastFrame)) {
            picture = Fixed::fromInt(lastFrame);
            kind = Holding;
            counter = 100;
        }
        break;
    case Holding:
        if (--counter <= 0) {
            kind = Fading;
            opacity = 255;
            counter = random ? random->range(30, 50) : 30;
        }
        break;
    case Fading:
        // From 255, sixteen ticks bring it to 15 and end the fade, before a counter of 30 or more
        // runs out.
        opacity = uint8_t(opacity > 15 ? opacity - 15 : 0);
        if (--counter <= 0 || opacity < 16) release();
        break;
    default: break;
    }
}
