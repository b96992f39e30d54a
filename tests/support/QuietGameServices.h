#pragma once

#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "game/FixedRandom.h"
#include "game/GameServices.h"
#include "game/SoundSink.h"
#include "render/Surface.h"

#include <memory>

// The application as the game screen sees it, for programs that only run the game: a clock the
// caller moves, a back surface nobody looks at, silence, and records where the caller says.
class QuietGameServices : public GameServices {
public:
    QuietGameServices(RecordStore store, uint32_t seed) : m_store(std::move(store)), m_random(seed) {}

    uint32_t now() const override { return clock; }
    Surface& surface() override { return m_surface; }
    void present(const Rect& r) override { presented = r; }
    void setCursorVisible(bool) override {}
    void cursorPosition(int& x, int& y) const override {
        x = 320;
        y = 240;
    }
    void setCursorPosition(int, int) override {}
    void command(Command) override {}
    void minimize() override {}
    void setDisplayMode(bool) override {}
    void openGreetingCard() override {}
    OptionsRecord& options() override { return m_options; }
    const RecordStore& records() const override { return m_store; }
    FixedRandom& random() override { return m_random; }
    std::unique_ptr<SoundSink> makeSounds(int) override { return std::make_unique<SilentSounds>(); }

    uint32_t clock = 100000;
    Rect presented;

private:
    RecordStore m_store;
    Surface m_surface{640, 480};
    FixedRandom m_random;
    OptionsRecord m_options;
};
