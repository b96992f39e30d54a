/*
 * Converts between digits and ints, and edits 0-terminated text inside buffers the caller
 * supplies. The number readers share one digit test and stop at the first character it refuses, so
 * trailing text is ignored rather than reported. The writing routines find the current end by
 * looking for the first 0, and appending and prefix copying both go through copyString, which
 * settles truncation and termination in one place.
 */
#include "text/CharUtils.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The -1 is what ends a number in the callers. Letters count only with hex: 'b' gives 11 there and
// -1 in decimal.
int digitValue(char c, bool hex) {
    if (c >= '0' && c <= '9') return c - '0';
    if (hex && c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (hex && c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int parseInRadix(std::string_view text, bool hex) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Unsigned, so that too many digits wrap instead of overflowing: "4294967295" comes back as
    // -1.
    uint32_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], hex);
        if (d < 0) break;
        value = value * (hex ? 16u : 10u) + uint32_t(d);
    }
    return int(negative ? 0u - value : value);
}

} // namespace

size_t textLength(const char* text) {
    return text ? std::strlen(text) : 0;
}

size_t textLength(std::span<const char> buffer) {
    const void* zero = std::memchr(buffer.data(), 0, buffer.size());
    return zero ? size_t(static_cast<const char*>(zero) - buffer.data()) : buffer.size();
}

std::optional<size_t> findChar(std::string_view text, char c) {
    const size_t at = text.find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return at;
}

int parseDecimal(std::string_view text) {
    return parseInRadix(text, false);
}
int parseDecimalIn(std::string_view text, int lo, int hi) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Past the widest int range the value stops growing, so nothing can overflow.
    constexpr int64_t Ceiling = int64_t(1) << 32;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = digitValue(text[i], false);
        if (d < 0) break;
        // Ten times the ceiling plus a digit still fits easily in 64 bits, so the product is sound
        // before min cuts it back.
        value = std::min(value * 10 + d, Ceiling);
    }
    // The sign goes on before the clamp, so "-500" within -10..10 gives -10. lo must not exceed
    // hi.
    return int(std::clamp(negative ? -value : value, int64_t(lo), int64_t(hi)));
}
int parseHex(std::string_view text) {
    return parseInRadix(text, true);
}
int parseNumber(std::string_view text, int radix) {
    return parseInRadix(text, radix != 10);
}

size_t intToText(std::span<char> buffer, int v) {
    char digits[12];
    size_t n = 0;
    // Work on the magnitude as unsigned so the most negative value has one too.
    uint32_t magnitude = v < 0 ? 0u - uint32_t(v) : uint32_t(v);
    // Digits come out lowest first, so -305 is gathered as "503-" and reversed below. Testing at
    // the end lets 0 produce its one digit.
    do {
        digits[n++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (v < 0) digits[n++] = '-';
    if (buffer.size() < n + 1) {
        if (!buffer.empty()) buffer[0] = 0;
        return 0;
    }
    for (size_t i = 0; i < n; ++i) buffer[i] = digits[n - 1 - i];
    buffer[n] = 0;
    return n;
}

bool copyString(std::span<char> destination, std::string_view source) {
    if (destination.empty()) return source.empty();
    const size_t n = std::min(source.size(), destination.size() - 1);
    // memmove allows the source to lie inside the destination.
    std::memmove(destination.data(), source.data(), n);
    destination[n] = 0;
    return n == source.size();
}

bool appendString(std::span<char> destination, std::string_view source) {
    const size_t length = textLength(std::span<const char>(destination));
    // No 0 was found, so there is no end to append at and nothing is written.
    if (length == destination.size()) return source.empty();
    return copyString(destination.subspan(length), source);
}

bool copyPrefix(std::span<char> destination, std::string_view source, size_t n) {
    // Judged by n, not by the source: 8 places with n = 8 give false even for "ab".
    const bool fits = destination.size() > n;
    copyString(destination, source.substr(0, std::min(n, source.size())));
    return fits;
}

bool insertCharAt(std::span<char> buffer, char c, size_t position) {
    const size_t length = textLength(std::span<const char>(buffer));
    // Room is needed for c and the terminator: "abc" just fits a buffer of 5.
    if (position > length || length + 2 > buffer.size()) return false;
    std::memmove(buffer.data() + position + 1, buffer.data() + position, length - position + 1);
    buffer[position] = c;
    return true;
}

void removeCharsAt(std::span<char> buffer, size_t position, size_t count) {
    const size_t length = textLength(std::span<const char>(buffer));
    if (position >= length) return;
    // Comparing with what is left avoids adding position and count, which could wrap for a huge
    // count.
    count = std::min(count, length - position);
    if (count == 0) return;
    const size_t tail = length - position - count;
    std::memmove(buffer.data() + position, buffer.data() + position + count, tail);
    // Written rather than moved along, because a full buffer may have no terminator to move.
    buffer[position + tail] = 0;
}

int randomBelow(int n) {
    return n <= 0 ? 0 : std::rand() % n;
}
