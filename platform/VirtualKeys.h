/*
 * Gives input code one set of key numbers, so a key compares the same whatever backend sent it.
 * Named constants cover single keys, while digits, letters and keypad digits are contiguous runs
 * whose other members the helpers reach by adding an offset to the first. The helpers check no
 * ranges, so callers must pass values inside the run.
 */
#pragma once

// Key codes as the program sees them: the Windows virtual-key numbers, whatever the backend.
namespace vk {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Clear = 0x0C;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12; // Alt
inline constexpr int Pause = 0x13;
inline constexpr int Capital = 0x14; // Caps Lock
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int Prior = 0x21; // Page Up
inline constexpr int Next = 0x22;  // Page Down
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Snapshot = 0x2C; // Print Screen
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Digit0 = 0x30;  // '0'..'9' follow
inline constexpr int A = 0x41;       // 'A'..'Z' follow
inline constexpr int Numpad0 = 0x60; // keypad digits 0..9 follow
inline constexpr int Multiply = 0x6A;
inline constexpr int Add = 0x6B;
inline constexpr int Subtract = 0x6D;
inline constexpr int Decimal = 0x6E;
inline constexpr int Divide = 0x6F;
inline constexpr int F1 = 0x70; // F1..F24 follow
inline constexpr int F10 = 0x79;
inline constexpr int F11 = 0x7A;
inline constexpr int NumLock = 0x90;
inline constexpr int Scroll = 0x91;
inline constexpr int LShift = 0xA0;
inline constexpr int RShift = 0xA1;
inline constexpr int LControl = 0xA2;
inline constexpr int RControl = 0xA3;
inline constexpr int LMenu = 0xA4;
inline constexpr int RMenu = 0xA5;
inline constexpr int Oem1 = 0xBA;      // ;:
inline constexpr int OemPlus = 0xBB;   // =+
inline constexpr int OemComma = 0xBC;  // ,<
inline constexpr int OemMinus = 0xBD;  // -_
inline constexpr int OemPeriod = 0xBE; // .>
inline constexpr int Oem2 = 0xBF;      // /?
inline constexpr int Oem3 = 0xC0;      // `~
inline constexpr int Oem4 = 0xDB;      // [{
inline constexpr int Oem5 = 0xDC;      // backslash |
inline constexpr int Oem6 = 0xDD;      // ]}
inline constexpr int Oem7 = 0xDE;      // '"

// Takes capitals only: 'C' gives 0x41 + 2 = 0x43, while 'a' would give 0x61, the code of keypad 1.
[[nodiscard]] constexpr int letter(char c) {
    return A + (c - 'A');
}
// Takes the number, not its character: 7 gives 0x37.
[[nodiscard]] constexpr int digit(int d) {
    return Digit0 + d;
}
// d must be 0 to 9; 10 would already give 0x6A, which is Multiply.
[[nodiscard]] constexpr int numpad(int d) {
    return Numpad0 + d;
}
// True for 0x60 to 0x69, so the keypad's operators and decimal key, from 0x6A up, are excluded.
[[nodiscard]] constexpr bool isNumpadDigit(int key) {
    return key >= Numpad0 && key <= Numpad0 + 9;
}
} // namespace vk
