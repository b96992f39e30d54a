#pragma once

#include <cstdint>

// Key codes of the program's own, sent in key-down events for the clipboard key combinations.
inline constexpr int KEY_COPY = 0x8000;
inline constexpr int KEY_PASTE = 0x8001;
inline constexpr int KEY_CUT = 0x8002;

// What a key means to the screens and widgets: every key event is read through this mapping.
enum class KeyCommand : uint8_t {
    None = 0,
    UpLeft = 1,
    Up = 2,
    UpRight = 3,
    Left = 4,
    Right = 5,
    DownLeft = 6,
    Down = 7,
    DownRight = 8,
    Fire = 9,
    Enter = 10, // never produced by a key; its inverse is the Enter key
    Escape = 11,
    Backspace = 12,
    Delete = 13,
    W = 14,
    A = 15,
    D = 16,
    S = 17,
    X = 18,
    C = 19,
    B = 20,
    O = 21,
    P = 22,
    Control = 23,
    Home = 24,
    End = 25,
    Copy = 26,
    Paste = 27,
    Cut = 28,
};

// The command of a key code (a virtual-key number or KEY_COPY, KEY_PASTE, KEY_CUT); None for
// keys without one.
[[nodiscard]] KeyCommand keyCommand(int key);

// One key code per command, for screens that feed a command back as a key; 0 for Up, Down and
// values without a key.
[[nodiscard]] int keyOfCommand(KeyCommand command);
[[nodiscard]] inline int keyOfCommand(int command) {
    return keyOfCommand(KeyCommand(uint8_t(command)));
}
