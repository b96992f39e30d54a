/*
 * Gives the sound and page tests their input: whole files as bytes, and little-endian numbers
 * picked out of them.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// The data directory the build generated, and whole-file reads from it.
inline std::filesystem::path dataDir() {
    return std::filesystem::path(MARSHFIRE_TEST_BINARY_DIR) / "data";
}

inline std::optional<std::vector<uint8_t>> readData(const std::string& name) {
    std::ifstream in(dataDir() / name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Low byte first: 34 12 reads as 0x1234. Nothing checks the index, so callers must ensure that at
// + 1 is inside.
inline uint32_t le16(const std::vector<uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8);
}
inline uint32_t le32(const std::vector<uint8_t>& b, std::size_t at) {
    return le16(b, at) | (le16(b, at + 2) << 16);
}
