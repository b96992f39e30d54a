/*
 * Turns a text into decimal digits and back. scrambleResult puts two checksums before the text and
 * mixes each byte with its predecessor and a cycling key byte. unscramble reverses this in the
 * same order, then recomputes the checksums over the recovered text; unscrambleResult reduces its
 * outcome to a text or nothing.
 */
#include "contest/ResultCode.h"

namespace resultcode {
namespace {

struct Checksums {
    uint8_t plain = 0;
    uint8_t masked = 0;
};

// Both sums wrap modulo 256: "A" gives plain 65 and masked 65 ^ 0xB4 = 245.
Checksums checksums(std::string_view text) {
    Checksums sums;
    for (const char c : text) {
        sums.plain = uint8_t(sums.plain + uint8_t(c));
        sums.masked = uint8_t(sums.masked + (uint8_t(c) ^ ChecksumMask));
    }
    return sums;
}

} // namespace

Decoded unscramble(std::string_view code) {
    // The minimum length keeps substr and plain[0] and plain[1] below in range; six digits can
    // carry an empty text.
    if (code.size() % DigitsPerByte != 0 || code.size() < DigitsPerByte * ChecksumBytes)
        return {Fault::Length, 0, {}};
    std::string plain;
    plain.reserve(code.size() / DigitsPerByte);
    uint8_t prev = ChainStart;
    for (size_t i = 0; i * DigitsPerByte < code.size(); ++i) {
        unsigned value = 0;
        for (size_t k = 0; k < DigitsPerByte; ++k) {
            const char c = code[i * DigitsPerByte + k];
            if (c < '0' || c > '9') return {Fault::Digit, i, {}};
            value = value * 10 + unsigned(c - '0');
        }
        if (value > 255) return {Fault::Group, i, {}};
        const uint8_t b = uint8_t(value) ^ prev ^ Key[i % Key.size()];
        plain += char(b);
        // The chain continues from the recovered byte, not from the scrambled value.
        prev = b;
    }
    std::string text = plain.substr(ChecksumBytes);
    const Checksums sums = checksums(text);
    if (uint8_t(plain[0]) != sums.plain || uint8_t(plain[1]) != sums.masked) return {Fault::Checksum, 0, {}};
    return {Fault::None, 0, std::move(text)};
}

} // namespace resultcode

std::string scrambleResult(std::string_view text) {
    using namespace resultcode;
    const Checksums sums = checksums(text);
    std::string code;
    code.reserve((text.size() + ChecksumBytes) * DigitsPerByte);
    uint8_t prev = ChainStart;
    size_t i = 0;
    auto append = [&](uint8_t b) {
        // For "A" the first group is 65 ^ 0x6B ^ 0x5A = 112 and the whole code "112167115".
        const unsigned x = b ^ prev ^ Key[i % Key.size()];
        code += char('0' + x / 100);
        code += char('0' + x / 10 % 10);
        code += char('0' + x % 10);
        prev = b;
        ++i;
    };
    append(sums.plain);
    append(sums.masked);
    for (const char c : text) append(uint8_t(c));
    return code;
}

std::optional<std::string> unscrambleResult(std::string_view code) {
    resultcode::Decoded decoded = resultcode::unscramble(code);
    if (decoded.fault != resultcode::Fault::None) return std::nullopt;
    return std::move(decoded.text);
}
