#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

// Writes a generated file whole, replacing any earlier one; false when it cannot.
[[nodiscard]] bool writeFile(const std::filesystem::path& path, std::span<const uint8_t> bytes);
