#include "game/Gun.h"

#include "game/GameRules.h"
#include "game/SoundSink.h"

namespace {
constexpr int RestPicture = 507;
constexpr int FiredPicture = 508;
constexpr int LastReloadPicture = 510;
constexpr int FlashPicture = 511;
} // namespace

void Gun::create(const SpriteBank& bank, SoundSink* sounds) {
    m_sounds = sounds;
    m_restY = int16_t(ScreenHeight - pictureHeight(bank, RestPicture));
    setPicture(RestPicture);
    setPosition((ScreenWidth - pictureWidth(bank, RestPicture)) / 2, m_restY);
    flash.setPicture(FlashPicture);
    flash.setPosition(301, 279);
    flash.visible = false;
    kind = Idle;
}

void Gun::play(int number) {
    if (m_sounds) m_sounds->play(number);
}

void Gun::makeIdle() {
    kind = Idle;
    setPicture(RestPicture);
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
    setPicture(FiredPicture);
    kind = Fired;
    if (m_shells >= 1) {
        --m_shells;
        // The flash stands at the muzzle: no gun shown (the free-crosshair game), no flash.
        flash.visible = visible;
        play(37);
        m_timer = 10;
        shellLeft = true;
    } else {
        play(38);
        m_timer = 0;
    }
    return true;
}

bool Gun::reload(int rounds) {
    if (busy()) return false;
    m_filling = int16_t(rounds < 1 ? 1 : rounds > 2 ? 2 : rounds);
    m_shells = 0;
    kind = Reloading;
    m_timer = 10;
    setPicture(FiredPicture);
    m_reloadStep = 1;
    play(39);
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
        --m_timer;
        if (m_timer < 1 && m_shells >= m_filling) {
            makeIdle();
            break;
        }
        if (m_timer % 2 == 0) {
            setPicture(pictureNumber() + m_reloadStep);
            if (pictureNumber() >= LastReloadPicture)
                m_reloadStep = -1;
            else if (m_reloadStep < 0 && pictureNumber() <= FiredPicture)
                setPicture(RestPicture);
        }
        if (m_timer % 5 == 0 && m_shells < m_filling) ++m_shells;
        break;
    default: break;
    }
}
