#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

// Character classes and small string routines over single-byte, 0-terminated texts. They are
// ASCII only and independent of the locale, so the page tokenizer, the tag names and the numbers
// in attributes read the same everywhere. Routines that write take the whole destination buffer
// and never write past it; they always leave it terminated when it has room for a terminator.

// Codes 9..13 and 32.
[[nodiscard]] constexpr bool isSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u >= 9 && u <= 13) || u == 32;
}
// A..Z and a..z only.
[[nodiscard]] constexpr bool isLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
[[nodiscard]] constexpr char toUpper(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
[[nodiscard]] constexpr char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

// Characters before the terminating 0; 0 for a null text.
[[nodiscard]] size_t textLength(const char* text);
// Characters before the first 0 of the buffer, or its size when it holds none.
[[nodiscard]] size_t textLength(std::span<const char> buffer);

// Position of the first c in the text.
[[nodiscard]] std::optional<size_t> findChar(std::string_view text, char c);

// An optional sign, then digits up to the first non-digit; 0 when no digit follows the sign.
// The value wraps like 32-bit arithmetic instead of overflowing.
[[nodiscard]] int parseDecimal(std::string_view text);
// The same, but the value is kept within lo..hi: digits past either end read as that end, however
// many there are. For numbers that outside input may push to any size.
[[nodiscard]] int parseDecimalIn(std::string_view text, int lo, int hi);
// The same with hexadecimal digits of either case.
[[nodiscard]] int parseHex(std::string_view text);
// Radix 10 reads decimal; every other radix reads hexadecimal.
[[nodiscard]] int parseNumber(std::string_view text, int radix);

// Writes the decimal text of v (a minus sign for negative values) and returns its length. A
// buffer too small for it gets an empty text and the result 0; 12 places always suffice.
size_t intToText(std::span<char> buffer, int v);

// Copies source with its terminator. False, with the destination holding the part that fitted,
// when it is too small.
bool copyString(std::span<char> destination, std::string_view source);
// Appends source after the destination's text; false when not all of it fitted.
bool appendString(std::span<char> destination, std::string_view source);
// Copies at most n characters of source and terminates the destination (n + 1 places); false
// when the destination is smaller than that.
bool copyPrefix(std::span<char> destination, std::string_view source, size_t n);

// Moves the tail from position (terminator included) one place right and puts c at position.
// False, changing nothing, when position is past the text or the buffer has no room left.
bool insertCharAt(std::span<char> buffer, char c, size_t position);
// Removes count characters at position by moving the tail after them down; a count running past
// the text removes up to its end, a position past the text removes nothing.
void removeCharsAt(std::span<char> buffer, size_t position, size_t count);

// 0..n-1 from the interface's generator (the C library's rand); 0 for n <= 0.
[[nodiscard]] int randomBelow(int n);
