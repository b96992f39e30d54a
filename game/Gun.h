#pragma once

#include "game/DisplayObject.h"

class SoundSink;

// The gun at the bottom of the screen: two shells, a muzzle flash and an eleven-tick reload.
class Gun : public DisplayObject {
public:
    enum State : uint8_t { Idle = 0, Fired = 1, Recovering = 2, Reloading = 3 };

    void create(const SpriteBank& bank, SoundSink* sounds);
    // False when the gun is busy. Otherwise it fires; shellLeft says whether a shell went out.
    bool fire(bool& shellLeft);
    // False when the gun is busy. Otherwise it reloads with up to two shells: fewer when fewer
    // rounds are left to load.
    bool reload(int rounds = 2);
    void tick() override;
    void setShells(int n);
    void makeIdle();

    [[nodiscard]] bool busy() const { return kind != Idle; }
    [[nodiscard]] int shells() const { return m_shells; }
    [[nodiscard]] int timer() const { return m_timer; }

    DisplayObject flash;

private:
    void play(int number);

    SoundSink* m_sounds = nullptr;
    int16_t m_shells = 2;
    int16_t m_timer = 0;
    int16_t m_filling = 2;
    int16_t m_restY = 0;
    int8_t m_reloadStep = 1;
};
