/*
 * Checks how browser key events turn into the numbers and characters that the program uses. The
 * physical key's code and the NumLock state give a virtual key, while the key's text and the
 * modifiers give a typed character. In both directions 0 means none.
 */
#include "platform/web/WebKeyMap.h"

#include "platform/VirtualKeys.h"

#include <gtest/gtest.h>

namespace {
// One physical key code, the NumLock state and the virtual key expected from them.
struct KeyCase {
    const char* code;
    bool numLock;
    int key;
};
} // namespace

TEST(WebKeyMap, PhysicalKeysGiveTheDesktopsVirtualKeys) {
    // Left and right modifiers share one number, as do the two Enter keys. Function keys are
    // numbered in a row, so F24 is F1 + 23. The keypad's operators do not depend on NumLock.
    const KeyCase cases[] = {
        {"KeyA", false, vk::letter('A')},
        {"KeyZ", true, vk::letter('Z')},
        {"Digit0", false, vk::digit(0)},
        {"Digit9", false, vk::digit(9)},
        {"F1", false, vk::F1},
        {"F10", false, vk::F10},
        {"F24", false, vk::F1 + 23},
        {"Space", false, vk::Space},
        {"Enter", false, vk::Return},
        {"NumpadEnter", false, vk::Return},
        {"Escape", false, vk::Escape},
        {"ControlRight", false, vk::Control},
        {"ShiftLeft", false, vk::Shift},
        {"AltRight", false, vk::Menu},
        {"ArrowLeft", false, vk::Left},
        {"ArrowDown", false, vk::Down},
        {"Insert", false, vk::Insert},
        {"Delete", false, vk::Delete},
        {"Backquote", false, vk::Oem3},
        {"Quote", false, vk::Oem7},
        {"NumpadAdd", false, vk::Add},
        {"NumpadDivide", true, vk::Divide},
    };
    for (const KeyCase& c : cases) EXPECT_EQ(virtualKeyFromCode(c.code, c.numLock), c.key) << c.code;
}

TEST(WebKeyMap, TheKeypadsDigitsFollowNumLock) {
    const KeyCase cases[] = {
        {"Numpad7", true, vk::numpad(7)},     {"Numpad7", false, vk::Home},
        {"Numpad0", true, vk::numpad(0)},     {"Numpad0", false, vk::Insert},
        {"Numpad5", false, vk::Clear},        {"Numpad3", false, vk::Next},
        {"NumpadDecimal", true, vk::Decimal}, {"NumpadDecimal", false, vk::Delete},
    };
    // The flag prints as 1 or 0 right behind the code, so a failure shown as Numpad71 is Numpad7
    // with NumLock on.
    for (const KeyCase& c : cases)
        EXPECT_EQ(virtualKeyFromCode(c.code, c.numLock), c.key) << c.code << c.numLock;
}

TEST(WebKeyMap, KeysWithoutANumberAndMalformedCodesGiveNone) {
    // The near misses matter here: F0 and F25 lie just outside F1 to F24, KeyAA and Digit10 have
    // one character too many, and Keya has a small letter. NumLock is on, so that the bad keypad
    // codes go by the digit rule.
    for (const char* code : {"", "Key", "KeyAA", "Keya", "Digit", "Digit10", "F", "F0", "F25", "Fx", "Numpad",
                             "Numpad10", "MetaLeft", "ContextMenu", "IntlBackslash", "Unidentified"})
        EXPECT_EQ(virtualKeyFromCode(code, true), 0) << code;
}

TEST(WebKeyMap, OnlyPrintableAsciiWithoutShortcutModifiersIsTyped) {
    EXPECT_EQ(characterFromKey("a", false, false), 'a');
    EXPECT_EQ(characterFromKey("A", false, false), 'A');
    EXPECT_EQ(characterFromKey(" ", false, false), ' ');
    EXPECT_EQ(characterFromKey("~", false, false), '~');
    EXPECT_EQ(characterFromKey("a", true, false), 0) << "Ctrl+A is a shortcut";
    EXPECT_EQ(characterFromKey("v", false, true), 0) << "Meta+V is a shortcut";
    // Named keys arrive as words, so a text longer than one character types nothing.
    EXPECT_EQ(characterFromKey("Enter", false, false), 0);
    EXPECT_EQ(characterFromKey("Shift", false, false), 0);
    // These two bytes are one accented letter in UTF-8.
    EXPECT_EQ(characterFromKey("\xc3\xa9", false, false), 0) << "beyond ASCII";
    // A single ASCII byte, but a control character, just past the last printable one, '~'.
    EXPECT_EQ(characterFromKey("\x7f", false, false), 0);
    EXPECT_EQ(characterFromKey("", false, false), 0);
}
