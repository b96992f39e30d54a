#pragma once

#include "platform/GamePad.h"
#include "render/Rect.h"

#include <cstdint>

// One message of the window, as the backends deliver it. Positions are client pixels of the
// 640x480 picture, whatever the window's real size.
struct Event {
    enum class Type : uint8_t {
        None,
        KeyDown,    // key: virtual-key number
        KeyUp,      // key
        Char,       // ch: one single-byte character
        MouseMove,  // x, y
        LeftDown,   // x, y
        LeftUp,     // x, y
        LeftDouble, // x, y: a fast second left press, sent in place of its LeftDown
        RightDown,  // x, y
        RightUp,    // x, y
        Activate,   // active: gained (true) or lost (false); minimized: the change came with minimising
        Paint,      // rect: the part of the client area to present again
        Close,      // the user asked to close the window
        Destroy,    // the window is gone
        Quit,       // code: the loop ends with this exit code
        // A game controller, told apart from the others by pad (a number that stays its own while
        // it is connected):
        PadAdded,      // connected (also each one connected when the program starts)
        PadRemoved,    // disconnected
        PadButtonDown, // key: the PadButton
        PadButtonUp,   // key
        PadAxis,       // key: the PadAxis; code: its new position
    };

    Type type = Type::None;
    int key = 0;
    uint8_t ch = 0;
    uint16_t x = 0;
    uint16_t y = 0;
    bool active = false;
    bool minimized = false;
    Rect rect;
    int code = 0;
    int pad = 0;

    [[nodiscard]] static Event keyDown(int key) { return withKey(Type::KeyDown, key); }
    [[nodiscard]] static Event keyUp(int key) { return withKey(Type::KeyUp, key); }
    [[nodiscard]] static Event character(uint8_t c) {
        Event e;
        e.type = Type::Char;
        e.ch = c;
        return e;
    }
    [[nodiscard]] static Event mouse(Type type, int x, int y) {
        Event e;
        e.type = type;
        e.x = uint16_t(x);
        e.y = uint16_t(y);
        return e;
    }
    [[nodiscard]] static Event activate(bool active, bool minimized = false) {
        Event e;
        e.type = Type::Activate;
        e.active = active;
        e.minimized = minimized;
        return e;
    }
    [[nodiscard]] static Event paint(const Rect& r) {
        Event e;
        e.type = Type::Paint;
        e.rect = r;
        return e;
    }
    [[nodiscard]] static Event of(Type type, int code = 0) {
        Event e;
        e.type = type;
        e.code = code;
        return e;
    }

    [[nodiscard]] static Event padConnected(int pad, bool connected) {
        Event e;
        e.type = connected ? Type::PadAdded : Type::PadRemoved;
        e.pad = pad;
        return e;
    }
    [[nodiscard]] static Event padButton(int pad, PadButton button, bool down) {
        Event e = withKey(down ? Type::PadButtonDown : Type::PadButtonUp, int(button));
        e.pad = pad;
        return e;
    }
    [[nodiscard]] static Event padAxis(int pad, ::PadAxis axis, int value) {
        Event e = withKey(Type::PadAxis, int(axis));
        e.pad = pad;
        e.code = value;
        return e;
    }

private:
    [[nodiscard]] static Event withKey(Type type, int key) {
        Event e;
        e.type = type;
        e.key = key;
        return e;
    }
};
