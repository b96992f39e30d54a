#pragma once

#include <cstdint>

// The byte by which a screen hands work to the application. Only the low eight bits of a command
// code count; command 0 does nothing.
using Command = uint8_t;

[[nodiscard]] constexpr Command commandOf(int code) {
    return Command(code & 0xFF);
}
