#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The result code that the game's Publish puts in the contest address and the contest board reads
// back: three decimal digits per byte for two checksums and then the text, each byte chained to the
// previous plain byte and a key table. The game and the board link this one copy, so the three
// constants cannot drift apart; a change to them breaks every code already published.
namespace resultcode {

inline constexpr std::array<uint8_t, 10> Key = {0x5A, 0x13, 0xC7, 0x2E, 0x91, 0x4B, 0xF0, 0x68, 0x3D, 0xA5};
inline constexpr uint8_t ChainStart = 0x6B;
inline constexpr uint8_t ChecksumMask = 0xB4;

// Digits per byte of the scrambled text, and the two checksum bytes in front of the text.
inline constexpr size_t DigitsPerByte = 3;
inline constexpr size_t ChecksumBytes = 2;

// Why unscramble refused a code.
enum class Fault {
    None,
    Length,   // not whole groups of three digits, or too short for the two checksums
    Digit,    // a character other than 0 to 9
    Group,    // a group above 255
    Checksum, // the text disagrees with either checksum
};

struct Decoded {
    Fault fault = Fault::None;
    size_t group = 0; // the zero-based group of three digits a Digit or Group fault is in
    std::string text; // the result text when fault is None
};

// The text of a code, or the first fault found in it.
[[nodiscard]] Decoded unscramble(std::string_view code);

} // namespace resultcode

// 3 x (length + 2) digits.
[[nodiscard]] std::string scrambleResult(std::string_view text);
// The text, or nothing when the code is not three-digit groups of bytes or either checksum
// disagrees.
[[nodiscard]] std::optional<std::string> unscrambleResult(std::string_view code);
