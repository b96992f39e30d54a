/*
 * Turns an SDL key into a virtual-key number by trying rules in a fixed order: keypad digits and
 * period first, then the layout's symbol, then the table of fixed places, and last the ranges of
 * letter, digit and function key places. The first rule that matches decides, so reordering them
 * changes the result for some layouts.
 */
#include "platform/sdl/SdlKeyMap.h"

#include "platform/VirtualKeys.h"

namespace {
struct ScancodeKey {
    SDL_Scancode scancode;
    int key;
};

// Looked up by scancode alone. Left and right modifiers share one number, as do both Enter keys,
// so callers cannot tell them apart.
constexpr ScancodeKey kFixedKeys[] = {
    {SDL_SCANCODE_BACKSPACE, vk::Back},
    {SDL_SCANCODE_TAB, vk::Tab},
    {SDL_SCANCODE_RETURN, vk::Return},
    {SDL_SCANCODE_KP_ENTER, vk::Return},
    {SDL_SCANCODE_LSHIFT, vk::Shift},
    {SDL_SCANCODE_RSHIFT, vk::Shift},
    {SDL_SCANCODE_LCTRL, vk::Control},
    {SDL_SCANCODE_RCTRL, vk::Control},
    {SDL_SCANCODE_LALT, vk::Menu},
    {SDL_SCANCODE_RALT, vk::Menu},
    {SDL_SCANCODE_PAUSE, vk::Pause},
    {SDL_SCANCODE_CAPSLOCK, vk::Capital},
    {SDL_SCANCODE_ESCAPE, vk::Escape},
    {SDL_SCANCODE_SPACE, vk::Space},
    {SDL_SCANCODE_PAGEUP, vk::Prior},
    {SDL_SCANCODE_PAGEDOWN, vk::Next},
    {SDL_SCANCODE_END, vk::End},
    {SDL_SCANCODE_HOME, vk::Home},
    {SDL_SCANCODE_LEFT, vk::Left},
    {SDL_SCANCODE_UP, vk::Up},
    {SDL_SCANCODE_RIGHT, vk::Right},
    {SDL_SCANCODE_DOWN, vk::Down},
    {SDL_SCANCODE_PRINTSCREEN, vk::Snapshot},
    {SDL_SCANCODE_INSERT, vk::Insert},
    {SDL_SCANCODE_DELETE, vk::Delete},
    {SDL_SCANCODE_KP_MULTIPLY, vk::Multiply},
    {SDL_SCANCODE_KP_PLUS, vk::Add},
    {SDL_SCANCODE_KP_MINUS, vk::Subtract},
    {SDL_SCANCODE_KP_DIVIDE, vk::Divide},
    {SDL_SCANCODE_NUMLOCKCLEAR, vk::NumLock},
    {SDL_SCANCODE_SCROLLLOCK, vk::Scroll},
    {SDL_SCANCODE_SEMICOLON, vk::Oem1},
    {SDL_SCANCODE_EQUALS, vk::OemPlus},
    {SDL_SCANCODE_COMMA, vk::OemComma},
    {SDL_SCANCODE_MINUS, vk::OemMinus},
    {SDL_SCANCODE_PERIOD, vk::OemPeriod},
    {SDL_SCANCODE_SLASH, vk::Oem2},
    {SDL_SCANCODE_GRAVE, vk::Oem3},
    {SDL_SCANCODE_LEFTBRACKET, vk::Oem4},
    {SDL_SCANCODE_BACKSLASH, vk::Oem5},
    {SDL_SCANCODE_RIGHTBRACKET, vk::Oem6},
    {SDL_SCANCODE_APOSTROPHE, vk::Oem7},
};

// What the keypad's digit keys mean with Num Lock off, indexed by the digit printed on them.
constexpr int kKeypadNavigation[10] = {vk::Insert, vk::End,   vk::Down, vk::Next, vk::Left,
                                       vk::Clear,  vk::Right, vk::Home, vk::Up,   vk::Prior};
} // namespace

int virtualKeyFromSdl(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
    const bool numLock = (mod & KMOD_NUM) != 0;
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_0) {
        // SDL numbers the keypad 1 to 9 and then 0, so 0 needs its own case. Keypad 3 gives digit
        // 3: numpad(3) with Num Lock on, otherwise entry 3 of the table, vk::Next.
        const int digit = scancode == SDL_SCANCODE_KP_0 ? 0 : scancode - SDL_SCANCODE_KP_1 + 1;
        return numLock ? vk::numpad(digit) : kKeypadNavigation[digit];
    }
    if (scancode == SDL_SCANCODE_KP_PERIOD) return numLock ? vk::Decimal : vk::Delete;

    // Has to precede the place-based rules: on a French layout the key at the US Q place sends
    // SDLK_a and must give A. On Dvorak the semicolon place types s, which the table below would
    // otherwise turn into Oem1.
    if (sym >= SDLK_a && sym <= SDLK_z) return vk::A + (sym - SDLK_a);
    if (sym >= SDLK_0 && sym <= SDLK_9) return vk::Digit0 + (sym - SDLK_0);
    for (const ScancodeKey& k : kFixedKeys)
        if (k.scancode == scancode) return k.key;
    // Reached when the symbol is neither a Latin letter nor a digit, as on a Cyrillic layout,
    // where the key's US place then names the letter.
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return vk::A + (scancode - SDL_SCANCODE_A);
    // The top row's scancodes also run 1 to 9 and then 0. The 3 key gives Digit0 + 1 + 2, which is
    // digit 3.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_0)
        return scancode == SDL_SCANCODE_0 ? vk::Digit0 : vk::Digit0 + 1 + (scancode - SDL_SCANCODE_1);
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return vk::F1 + (scancode - SDL_SCANCODE_F1);
    // SDL's F13 does not follow F12 directly, so this range is counted separately: F14 gives F1 +
    // 12 + 1.
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F24)
        return vk::F1 + 12 + (scancode - SDL_SCANCODE_F13);
    return 0;
}
