/*
 * Writes a fixed header followed by the samples, all in little-endian order whatever the machine,
 * because each value is split into bytes by shifting.
 */
#include "sound/WaveFile.h"

#include <algorithm>
#include <cmath>

namespace {

void put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

// The array holds four letters and the terminating zero, which is not written.
void putTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    out.insert(out.end(), tag, tag + 4);
}

} // namespace

std::vector<uint8_t> encodeWave(std::span<const float> samples, uint32_t sampleRate) {
    constexpr uint32_t channels = 1;
    constexpr uint32_t bytesPerSample = 2;
    const auto dataSize = static_cast<uint32_t>(samples.size() * bytesPerSample);

    std::vector<uint8_t> out;
    out.reserve(kWaveHeaderSize + dataSize);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and this field: 44 - 8 = 36 bytes of header plus the
    // data.
    put32(out, 36 + dataSize);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, sampleRate);
    put32(out, sampleRate * channels * bytesPerSample);
    put16(out, channels * bytesPerSample);
    put16(out, bytesPerSample * 8);
    putTag(out, "data");
    put32(out, dataSize);
    for (float s : samples) {
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends symmetric: 1 gives 32767 and -1 gives -32767.
        const auto v = static_cast<int16_t>(std::lround(clamped * 32767.0f));
        put16(out, static_cast<uint16_t>(v));
    }
    return out;
}
