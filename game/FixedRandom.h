#pragma once

#include <cstdint>

// The game's pseudo-random generator: the linear congruential generator of the C standard's
// example rand(), so a seed gives the same sequence everywhere.
class FixedRandom {
public:
    explicit FixedRandom(uint32_t state = 1) : m_state(state) {}

    void seed(uint32_t value) { m_state = value; }
    [[nodiscard]] uint32_t state() const { return m_state; }

    // 0..32767.
    int next() {
        m_state = m_state * 1103515245u + 12345u;
        return int((m_state >> 16) & 0x7FFF);
    }
    // 0..n-1, n taken as unsigned 16-bit. n = 0 gives 0 instead of dividing by zero.
    int below(int n) {
        const uint16_t n16 = uint16_t(n);
        const int v = next();
        return n16 == 0 ? 0 : int(uint16_t(v % n16));
    }
    // lo..hi inclusive, both taken as signed 16-bit; an empty span gives lo.
    int range(int lo, int hi) {
        const int32_t l = int16_t(lo), h = int16_t(hi);
        const int32_t span = h - l + 1;
        const int v = next();
        if (span <= 0) return int16_t(l);
        return int16_t(l + v % span);
    }

private:
    uint32_t m_state;
};
