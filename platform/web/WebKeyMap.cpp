/*
 * Translates a browser's key event in two separate ways: the code, which names the physical key
 * whatever the layout, becomes a virtual key, and the key text becomes a typed character.
 * Patterned codes (keypad, letters, digits, function keys) are worked out by rule and the others
 * looked up in a table. No state is kept, and 0 means no match in both.
 */
#include "platform/web/WebKeyMap.h"

#include "platform/VirtualKeys.h"

#include <array>

namespace {
struct CodeKey {
    std::string_view code;
    int key;
};

// Both Enter keys share one value, as do the left and right Shift, Control and Alt, so callers
// cannot tell them apart.
constexpr CodeKey kFixedKeys[] = {
    {"Backspace", vk::Back},
    {"Tab", vk::Tab},
    {"Enter", vk::Return},
    {"NumpadEnter", vk::Return},
    {"ShiftLeft", vk::Shift},
    {"ShiftRight", vk::Shift},
    {"ControlLeft", vk::Control},
    {"ControlRight", vk::Control},
    {"AltLeft", vk::Menu},
    {"AltRight", vk::Menu},
    {"Pause", vk::Pause},
    {"CapsLock", vk::Capital},
    {"Escape", vk::Escape},
    {"Space", vk::Space},
    {"PageUp", vk::Prior},
    {"PageDown", vk::Next},
    {"End", vk::End},
    {"Home", vk::Home},
    {"ArrowLeft", vk::Left},
    {"ArrowUp", vk::Up},
    {"ArrowRight", vk::Right},
    {"ArrowDown", vk::Down},
    {"PrintScreen", vk::Snapshot},
    {"Insert", vk::Insert},
    {"Delete", vk::Delete},
    {"NumpadMultiply", vk::Multiply},
    {"NumpadAdd", vk::Add},
    {"NumpadSubtract", vk::Subtract},
    {"NumpadDivide", vk::Divide},
    {"NumLock", vk::NumLock},
    {"ScrollLock", vk::Scroll},
    {"Semicolon", vk::Oem1},
    {"Equal", vk::OemPlus},
    {"Comma", vk::OemComma},
    {"Minus", vk::OemMinus},
    {"Period", vk::OemPeriod},
    {"Slash", vk::Oem2},
    {"Backquote", vk::Oem3},
    {"BracketLeft", vk::Oem4},
    {"Backslash", vk::Oem5},
    {"BracketRight", vk::Oem6},
    {"Quote", vk::Oem7},
};

// What the keypad's digit keys mean with Num Lock off, indexed by the digit printed on them.
constexpr std::array kKeypadNavigation{vk::Insert, vk::End,   vk::Down, vk::Next, vk::Left,
                                       vk::Clear,  vk::Right, vk::Home, vk::Up,   vk::Prior};

// The number in text, which must be all decimal digits; -1 otherwise.
int number(std::string_view text) {
    // Two digits are enough for F24, and the limit keeps n far from overflow.
    if (text.empty() || text.size() > 2) return -1;
    int n = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}

// A text shorter than the prefix gives a shorter substr and compares unequal, so callers may cut
// the prefix off after a match.
bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}
} // namespace

int virtualKeyFromCode(std::string_view code, bool numLock) {
    if (startsWith(code, "Numpad")) {
        const int digit = number(code.substr(6));
        // Numpad7 is the keypad's 7 with Num Lock on and Home with it off.
        if (digit >= 0 && digit <= 9) return numLock ? vk::numpad(digit) : kKeypadNavigation[size_t(digit)];
        if (code == "NumpadDecimal") return numLock ? vk::Decimal : vk::Delete;
    }
    // Keypad codes that are no digit or decimal point, such as NumpadEnter, fall through to the
    // table.
    if (startsWith(code, "Key") && code.size() == 4 && code[3] >= 'A' && code[3] <= 'Z')
        return vk::letter(code[3]);
    if (startsWith(code, "Digit") && code.size() == 6 && code[5] >= '0' && code[5] <= '9')
        return vk::digit(code[5] - '0');
    if (code.size() >= 2 && code[0] == 'F') {
        const int f = number(code.substr(1));
        // F5 gives F1 + 4, which needs the function keys' values to be consecutive.
        if (f >= 1 && f <= 24) return vk::F1 + f - 1;
    }
    for (const CodeKey& k : kFixedKeys)
        if (k.code == code) return k.key;
    return 0;
}

char characterFromKey(std::string_view key, bool control, bool meta) {
    // Named keys such as "Enter" are longer than one byte and give no character, and neither does
    // a key held with Control or Meta, which is a shortcut and not typing.
    if (control || meta || key.size() != 1) return 0;
    const auto c = static_cast<unsigned char>(key[0]);
    // Printable ASCII, space included; 0x7F is the delete control character.
    return c >= 0x20 && c < 0x7F ? char(c) : 0;
}
