#pragma once

#include <string_view>

// The virtual key of a browser key event, from its physical key (KeyboardEvent.code, which does
// not change with the keyboard layout) and whether Num Lock is on (getModifierState("NumLock")).
// The keypad's digits follow Num Lock as on a desktop: navigation keys while it is off. 0 for a
// key the program has no number for.
[[nodiscard]] int virtualKeyFromCode(std::string_view code, bool numLock);

// The character a key event types, as the program takes characters: a single printable ASCII
// byte (KeyboardEvent.key of length 1), and none with Control or Meta held, which make shortcuts.
// 0 for none.
[[nodiscard]] char characterFromKey(std::string_view key, bool control, bool meta);
