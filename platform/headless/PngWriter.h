#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes a picture of blue, green, red pixels (rows of pitch bytes, top row first) as an 8-bit RGB
// PNG file. False when the file cannot be written.
bool writeBgrPng(const std::filesystem::path& path, std::span<const uint8_t> bgr, int width, int height,
                 int pitch);
