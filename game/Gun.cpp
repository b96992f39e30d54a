/*
 * Runs the gun as a small state machine: fire and reload start an action only from Idle, tick
 * carries it forward, and makeIdle ends it. A shot keeps the gun busy for 15 ticks, ten as Fired
 * and five as Recovering; pulling the trigger on an empty gun takes six.
 */
#include "game/Gun.h"

#include "files/AssetNumbers.h"
#include "game/GameRules.h"
#include "game/SoundSink.h"

void Gun::create(const SpriteBank& bank, SoundSink* sounds) {
    m_sounds = sounds;
    m_restY = int16_t(ScreenHeight - pictureHeight(bank, sprite::GunAtRest));
    setPicture(sprite::GunAtRest);
    setPosition((ScreenWidth - pictureWidth(bank, sprite::GunAtRest)) / 2, m_restY);
    flash.setPicture(sprite::MuzzleFlash);
    flash.setPosition(301, 279);
    flash.visible = false;
    kind = Idle;
}

void Gun::play(int number) {
    if (m_sounds) m_sounds->play(number);
}

void Gun::makeIdle() {
    kind = Idle;
    setPicture(sprite::GunAtRest);
    y = Fixed::fromInt(m_restY);
    flash.visible = false;
}

void Gun::setShells(int n) {
    m_shells = int16_t(n < 0 ? 0 : n > 2 ? 2 : n);
    makeIdle();
}

bool Gun::fire(bool& shellLeft) {
    shellLeft = false;
    if (busy()) return false;
    setPicture(sprite::GunFired);
    kind = Fired;
    if (m_shells >= 1) {
        --m_shells;
        // The flash stands at the muzzle: no gun shown (the free-crosshair game), no flash.
        flash.visible = visible;
        play(sound::GunFires);
        m_timer = 10;
        shellLeft = true;
    } else {
        play(sound::GunEmpty);
        m_timer = 0;
    }
    return true;
}

bool Gun::reload(int rounds) {
    if (busy()) return false;
    m_filling = int16_t(rounds < 1 ? 1 : rounds > 2 ? 2 : rounds);
    // Shells still loaded are given up, since m_filling is the full count to reach.
    m_shells = 0;
    kind = Reloading;
    m_timer = 10;
    setPicture(sprite::GunFired);
    m_reloadStep = 1;
    play(sound::Reload);
    y = Fixed::fromInt(310);
    return true;
}

void Gun::tick() {
    switch (kind) {
    case Fired:
        --m_timer;
        if (m_timer < 5) flash.visible = false;
        if (m_timer <= 0) {
            kind = Recovering;
            m_timer = 5;
        }
        break;
    case Recovering:
        if (--m_timer <= 0) makeIdle();
        break;
    case Reloading:
        // Counting down from 10, m_timer divides by 5 at 5 and at 0, and a shell goes in each
        // time. Two shells are complete at 0, so the eleventh tick ends the reload; a single shell
        // is in at 5, and the tenth tick ends it.
        --m_timer;
        if (m_timer < 1 && m_shells >= m_filling) {
            makeIdle();
            break;
        }
        if (m_timer % 2 == 0) {
            // Moves one picture every second tick and turns back at GunReloaded.
            setPicture(pictureNumber() + m_reloadStep);
            if (pictureNumber() >= sprite::GunReloaded)
                m_reloadStep = -1;
            else if (m_reloadStep < 0 && pictureNumber() <= sprite::GunFired)
                setPicture(sprite::GunAtRest);
        }
        if (m_timer % 5 == 0 && m_shells < m_filling) ++m_shells;
        break;
    default: break;
    }
}
