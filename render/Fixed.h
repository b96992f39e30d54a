#pragma once

#include <cstdint>
#include <ostream>

// Signed 24.8 fixed point: positions, speeds and colour arithmetic. All arithmetic is on the raw
// 32-bit value with no saturation, so results match the integer formulas exactly.
class Fixed {
public:
    constexpr Fixed() = default;

    [[nodiscard]] static constexpr Fixed fromRaw(int32_t raw) {
        Fixed f;
        f.m_raw = raw;
        return f;
    }
    [[nodiscard]] static constexpr Fixed fromInt(int32_t i) {
        return fromRaw(static_cast<int32_t>(static_cast<uint32_t>(i) << 8));
    }

    [[nodiscard]] constexpr int32_t raw() const { return m_raw; }
    // Arithmetic shift: rounds toward minus infinity (-1.5 gives -2).
    [[nodiscard]] constexpr int32_t toInt() const { return m_raw >> 8; }
    // Halves round up: 2.5 gives 3, -2.5 gives -2.
    [[nodiscard]] constexpr int32_t rounded() const { return (m_raw + 128) >> 8; }
    // Always 0..255, also for negative values.
    [[nodiscard]] constexpr int32_t fraction() const { return m_raw - ((m_raw >> 8) << 8); }

    constexpr Fixed operator+(Fixed o) const { return fromRaw(wrap(int64_t(m_raw) + o.m_raw)); }
    constexpr Fixed operator-(Fixed o) const { return fromRaw(wrap(int64_t(m_raw) - o.m_raw)); }
    constexpr Fixed operator-() const { return fromRaw(wrap(-int64_t(m_raw))); }
    // The product of the raw values is kept to 32 bits before the shift, as callers expect.
    constexpr Fixed operator*(Fixed o) const { return fromRaw(wrap(int64_t(m_raw) * o.m_raw) >> 8); }
    // Truncates toward zero; the dividend must be below 2^23 in magnitude.
    constexpr Fixed operator/(Fixed o) const { return fromRaw(wrap(int64_t(m_raw) * 256) / o.m_raw); }

    constexpr Fixed& operator+=(Fixed o) { return *this = *this + o; }
    constexpr Fixed& operator-=(Fixed o) { return *this = *this - o; }
    constexpr Fixed& operator*=(Fixed o) { return *this = *this * o; }

    constexpr Fixed operator++(int) {
        Fixed old = *this;
        *this += fromInt(1);
        return old;
    }
    constexpr Fixed operator--(int) {
        Fixed old = *this;
        *this -= fromInt(1);
        return old;
    }

    constexpr auto operator<=>(const Fixed&) const = default;

private:
    static constexpr int32_t wrap(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }

    int32_t m_raw = 0;
};

inline std::ostream& operator<<(std::ostream& os, Fixed f) {
    return os << f.raw() / 256.0 << " (raw " << f.raw() << ")";
}
