#pragma once

#include <cstdint>

// The game screen's state byte as the screen flow reads it.
namespace flow {
inline constexpr int Ready = 1;
inline constexpr int Playing = 2;
inline constexpr int GameOver = 3;
inline constexpr int Demo = 5;
inline constexpr int Paused = 6;
} // namespace flow
