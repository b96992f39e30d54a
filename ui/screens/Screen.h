#pragma once

#include "ui/screens/ScreenState.h"

#include <cstdint>
#include <nlohmann/json_fwd.hpp>

class SpriteBank;
class Surface;

// The root of every screen: the game screen and every menu and dialog. The application delivers
// ticks, keys and mouse events through the virtual operations (in this slot order) to the one
// screen that is current. Operations returning bool report true for "done" in the root.
class Screen {
public:
    Screen() = default;
    virtual ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // Stores what the screen draws with (the back surface may be null: then nothing is drawn) and
    // builds the screen: returns build().
    bool init(Surface* backSurface, SpriteBank* sprites);

    virtual bool build() { return true; }                // from init
    virtual bool onPushed() { return true; }             // right after being pushed
    virtual bool tick() { return true; }                 // once per frame while current
    virtual bool onKeyDown(int /*key*/) { return true; } // key codes of the window procedure
    virtual bool onKeyUp(int /*key*/) { return true; }
    virtual bool onChar(int /*ch*/) { return true; }
    virtual bool onMouseDown(int /*x*/, int /*y*/) { return true; } // left button down
    virtual bool onDoubleClick(int /*x*/, int /*y*/) { return true; }
    virtual bool onMouseUp(int /*x*/, int /*y*/) { return true; }
    virtual bool onDrag(int /*x*/, int /*y*/) { return true; } // moved, left held
    virtual bool onMouseMove(int /*x*/, int /*y*/) { return true; }
    virtual bool onRightDown(int /*x*/, int /*y*/) { return true; }
    virtual bool onRightUp(int /*x*/, int /*y*/) { return true; }
    virtual void setState(int state) { m_state = uint8_t(state); }

    // Adds what this screen wants a run's report to show (the play harness's JSON).
    virtual void report(nlohmann::json& /*out*/) const {}

    [[nodiscard]] int state() const { return m_state; }

    // Background fill: on, with this 0x00RRGGBB colour.
    void setBackgroundColour(uint32_t colour) {
        m_backgroundFill = 1;
        m_backgroundColour = colour;
    }
    void setBackgroundFill(int flag) { m_backgroundFill = uint8_t(flag); }
    [[nodiscard]] uint32_t backgroundColour() const { return m_backgroundColour; }
    [[nodiscard]] int backgroundFill() const { return m_backgroundFill; }

    // Fills the whole back surface with the background colour when the fill is on.
    void clearBackground();
    // Draws the whole picture this screen stands on into the back surface, without presenting it.
    // The root has none but its background; the game screen draws its display list.
    virtual void drawScene();

    [[nodiscard]] Surface* backSurface() const { return m_backSurface; }
    [[nodiscard]] SpriteBank* sprites() const { return m_sprites; }

protected:
    uint8_t m_state = 0;
    Surface* m_backSurface = nullptr;
    SpriteBank* m_sprites = nullptr;
    uint32_t m_backgroundColour = 0;
    uint8_t m_backgroundFill = 0;
};
