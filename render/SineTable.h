#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// sin(d degrees) in 24.8 fixed point for whole degrees 0..359, as fixed data.
class SineTable {
public:
    [[nodiscard]] static int32_t at(int degrees) { return s_entries[std::size_t(degrees)]; }
    [[nodiscard]] static const std::array<int32_t, 360>& entries() { return s_entries; }

private:
    static const std::array<int32_t, 360> s_entries;
};
