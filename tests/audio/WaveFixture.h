/*
 * Builds a WAVE file as a byte vector: a 44-byte header followed by the sample bytes as given. A
 * WaveSpec fills the header, and its fields may contradict each other or the samples, which is how
 * the tests get malformed files.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Writes small canonical WAVE files for the audio tests.
struct WaveSpec {
    uint16_t formatTag = 1;
    uint16_t channels = 1;
    uint32_t rate = 44100;
    uint16_t bits = 16;
    // Wider than the 16-bit field it fills, so that -1 stays apart from every value a test can ask
    // for, 0 included.
    int32_t blockAlign = -1;       // -1: channels * bits / 8
    int64_t declaredDataSize = -1; // -1: the real size of the samples
};

// Low byte first, as WAVE files need, whatever the host's order: 1000 is written as E8 03.
inline void put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

inline void put32(std::vector<uint8_t>& b, uint32_t v) {
    put16(b, static_cast<uint16_t>(v));
    put16(b, static_cast<uint16_t>(v >> 16));
}

inline std::vector<uint8_t> makeWave(const WaveSpec& spec, const std::vector<uint8_t>& data) {
    const uint16_t align = spec.blockAlign >= 0 ? static_cast<uint16_t>(spec.blockAlign)
                                                : static_cast<uint16_t>(spec.channels * spec.bits / 8);
    const auto dataSize = spec.declaredDataSize >= 0 ? static_cast<uint32_t>(spec.declaredDataSize)
                                                     : static_cast<uint32_t>(data.size());
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The RIFF size leaves out the first 8 bytes: 44 - 8 = 36, plus the samples. A declared size
    // near the 32-bit top wraps here, 0xFFFFFFF0 giving 20.
    put32(b, 36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, spec.formatTag);
    put16(b, spec.channels);
    put32(b, spec.rate);
    put32(b, spec.rate * align);
    put16(b, align);
    put16(b, spec.bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataSize);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// 16-bit mono samples, all of one value.
inline std::vector<uint8_t> constantSamples16(size_t frames, int16_t value) {
    std::vector<uint8_t> d;
    for (size_t i = 0; i < frames; ++i) put16(d, static_cast<uint16_t>(value));
    return d;
}

inline void writeFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the file is no longer open when
    // the function returns.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
