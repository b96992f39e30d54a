/*
 * Checks virtualKeyFromSdl, which turns an SDL scancode, key symbol and modifier state into the
 * program's key number. A table of cases covers the mapping itself, and a second test adds
 * modifiers that must leave the result alone. The function is called directly with constants, so
 * no window or event queue is involved.
 */
#include "platform/sdl/SdlKeyMap.h"

#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {
// One call to the mapping and its answer. The scancode gives the key's place on the keyboard and
// sym what the layout puts there; the two can differ.
struct KeyCase {
    // Printed when the case fails, so it should tell the case apart from its neighbours.
    const char* name;
    SDL_Scancode scancode;
    SDL_Keycode sym;
    // Only KMOD_NUM appears in the table, where it decides between a keypad digit and a navigation
    // key.
    Uint16 mod;
    // A plain number rather than a vk constant, so a wrong constant cannot change both sides of
    // the comparison. 0 means the key has no number.
    int expected;
};

// Letters and digits go by symbol first: the Q place with symbol a gives 65. With SDLK_UNKNOWN the
// place decides, so the C place gives 67. Keypad digits with Num Lock are 96 plus the digit, 8
// giving 104; without it, 8 gives 38, the same as the Up arrow. Left and right Shift or Control
// share one number, as do both Enter keys. Function keys run on from F1 at 112, so F13 is 124.
const KeyCase kCases[] = {
    {"letter by symbol", SDL_SCANCODE_A, SDLK_a, 0, 65},
    {"letter Z", SDL_SCANCODE_Z, SDLK_z, 0, 90},
    {"letter on a moved key follows the symbol", SDL_SCANCODE_Q, SDLK_a, 0, 65},
    {"letter of a non-Latin layout falls back to the place", SDL_SCANCODE_C, SDLK_UNKNOWN, 0, 67},
    {"digit 0", SDL_SCANCODE_0, SDLK_0, 0, 48},
    {"digit 9", SDL_SCANCODE_9, SDLK_9, 0, 57},
    {"digit 1 by place", SDL_SCANCODE_1, SDLK_UNKNOWN, 0, 49},
    {"digit 0 by place", SDL_SCANCODE_0, SDLK_UNKNOWN, 0, 48},
    {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 0, 8},
    {"tab", SDL_SCANCODE_TAB, SDLK_TAB, 0, 9},
    {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13},
    {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, 0, 13},
    {"left shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, 0, 16},
    {"right shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, 16},
    {"left control", SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 17},
    {"right control", SDL_SCANCODE_RCTRL, SDLK_RCTRL, 0, 17},
    {"alt", SDL_SCANCODE_LALT, SDLK_LALT, 0, 18},
    {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27},
    {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 32},
    {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, 0, 33},
    {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 34},
    {"end", SDL_SCANCODE_END, SDLK_END, 0, 35},
    {"home", SDL_SCANCODE_HOME, SDLK_HOME, 0, 36},
    {"left", SDL_SCANCODE_LEFT, SDLK_LEFT, 0, 37},
    {"up", SDL_SCANCODE_UP, SDLK_UP, 0, 38},
    {"right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, 0, 39},
    {"down", SDL_SCANCODE_DOWN, SDLK_DOWN, 0, 40},
    {"insert", SDL_SCANCODE_INSERT, SDLK_INSERT, 0, 45},
    {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, 0, 46},
    {"keypad 0, Num Lock on", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96},
    {"keypad 8, Num Lock on", SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM, 104},
    {"keypad 9, Num Lock on", SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 105},
    {"keypad 0, Num Lock off is Insert", SDL_SCANCODE_KP_0, SDLK_KP_0, 0, 45},
    {"keypad 1, Num Lock off is End", SDL_SCANCODE_KP_1, SDLK_KP_1, 0, 35},
    {"keypad 2, Num Lock off is Down", SDL_SCANCODE_KP_2, SDLK_KP_2, 0, 40},
    {"keypad 3, Num Lock off is Page Down", SDL_SCANCODE_KP_3, SDLK_KP_3, 0, 34},
    {"keypad 4, Num Lock off is Left", SDL_SCANCODE_KP_4, SDLK_KP_4, 0, 37},
    {"keypad 5, Num Lock off is Clear", SDL_SCANCODE_KP_5, SDLK_KP_5, 0, 12},
    {"keypad 6, Num Lock off is Right", SDL_SCANCODE_KP_6, SDLK_KP_6, 0, 39},
    {"keypad 7, Num Lock off is Home", SDL_SCANCODE_KP_7, SDLK_KP_7, 0, 36},
    {"keypad 8, Num Lock off is Up", SDL_SCANCODE_KP_8, SDLK_KP_8, 0, 38},
    {"keypad 9, Num Lock off is Page Up", SDL_SCANCODE_KP_9, SDLK_KP_9, 0, 33},
    {"keypad point, Num Lock on", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110},
    {"keypad point, Num Lock off is Delete", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 46},
    {"keypad multiply", SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106},
    {"keypad plus", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, 107},
    {"keypad minus", SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, 109},
    {"keypad divide", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, 0, 111},
    {"F1", SDL_SCANCODE_F1, SDLK_F1, 0, 112},
    {"F12", SDL_SCANCODE_F12, SDLK_F12, 0, 123},
    {"F13", SDL_SCANCODE_F13, SDLK_F13, 0, 124},
    {"Num Lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, 0, 144},
    {"Scroll Lock", SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, 0, 145},
    {"Pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, 0, 19},
    {"Caps Lock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK, 0, 20},
    {"Print Screen", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, 44},
    {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, 0, 186},
    {"apostrophe", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, 222},
    {"a key the program has no number for", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, 0, 0},
};

// EXPECT lets the loop go on after a mismatch, so one run reports every failing case.
TEST(SdlKeyMap, GivesTheVirtualKeyOfEveryKeyThePlayerUses) {
    for (const KeyCase& c : kCases)
        EXPECT_EQ(virtualKeyFromSdl(c.scancode, c.sym, c.mod), c.expected) << c.name;
}

// Num Lock must affect the keypad alone: the separate Insert key stays Insert with it on, while
// keypad 0 would become 96. Shift and Control do not alter the number of a letter either.
TEST(SdlKeyMap, OtherModifiersDoNotChangeAKey) {
    EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT | KMOD_CTRL | KMOD_NUM), 65);
    EXPECT_EQ(virtualKeyFromSdl(SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NUM | KMOD_SHIFT), vk::Insert);
}
} // namespace
