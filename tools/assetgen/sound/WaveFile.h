#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The canonical 44-byte PCM WAVE layout the game's sound bank reads: RIFF header, a 16-byte fmt
// block at offset 20, the data chunk header at 36 and the samples from offset 44.
inline constexpr std::size_t kWaveHeaderSize = 44;

// Converts samples in -1..1 to 16-bit mono PCM (values beyond the range are clamped).
[[nodiscard]] std::vector<uint8_t> encodeWave(std::span<const float> samples, uint32_t sampleRate);
