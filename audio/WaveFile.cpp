/*
 * Reads WAVE files with a fixed 44-byte header and converts their samples to the mixer's format.
 * parseCanonicalWave checks the format and returns a view into the caller's bytes, so those must
 * outlive it. mixerSoundBytes tells the converted size beforehand, and toMixerSound does the
 * conversion; both take their length from mixerFrames and so agree.
 */
#include "audio/WaveFile.h"

#include "files/FileLimits.h"

namespace {

constexpr size_t kHeaderSize = 44;
constexpr uint32_t kMinRate = 1000;
constexpr uint32_t kMaxRate = 192000;

// Little-endian; the caller makes sure that at + 1 is inside the span.
uint16_t read16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

uint32_t read32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(read16(b, at)) | (static_cast<uint32_t>(read16(b, at + 2)) << 16);
}

int16_t sampleAt(const WaveView& wave, size_t index) {
    // 8-bit samples are unsigned with silence at 128: 0 becomes -32768, 128 becomes 0 and 255
    // becomes 32512.
    if (wave.format.bitsPerSample == 8) return static_cast<int16_t>((wave.data[index] - 128) << 8);
    return static_cast<int16_t>(read16(wave.data, index * 2));
}

uint64_t mixerFrames(const WaveView& wave, int mixerFrequency) {
    const uint64_t inFrames = wave.format.blockAlign ? wave.data.size() / wave.format.blockAlign : 0;
    if (inFrames == 0 || mixerFrequency <= 0 || wave.format.samplesPerSec == 0) return 0;
    const auto inRate = static_cast<uint64_t>(wave.format.samplesPerSec);
    // Rounds up, so a partial last frame still counts: 3 frames from 44100 to 22050 Hz give 2, not
    // 1.
    return (inFrames * static_cast<uint64_t>(mixerFrequency) + inRate - 1) / inRate;
}

} // namespace

std::optional<WaveView> parseCanonicalWave(std::span<const uint8_t> file) {
    if (file.size() < kHeaderSize) return std::nullopt;
    WaveFormat f;
    f.formatTag = read16(file, 20);
    f.channels = read16(file, 22);
    f.samplesPerSec = read32(file, 24);
    f.avgBytesPerSec = read32(file, 28);
    f.blockAlign = read16(file, 32);
    f.bitsPerSample = read16(file, 34);
    const uint32_t dataSize = read32(file, 40);

    const bool playable = f.formatTag == 1 && (f.channels == 1 || f.channels == 2) &&
                          (f.bitsPerSample == 8 || f.bitsPerSample == 16) &&
                          f.blockAlign == f.channels * f.bitsPerSample / 8 && f.samplesPerSec >= kMinRate &&
                          f.samplesPerSec <= kMaxRate;
    // The size check above keeps this subtraction from wrapping. A playable format has a nonzero
    // blockAlign, which the remainder below relies on.
    if (!playable || dataSize > file.size() - kHeaderSize) return std::nullopt;
    // A trailing partial frame is not played.
    const size_t usable = dataSize - dataSize % f.blockAlign;
    return WaveView{f, file.subspan(kHeaderSize, usable)};
}

uint64_t mixerSoundBytes(const WaveView& wave, int mixerFrequency) {
    return mixerFrames(wave, mixerFrequency) * wave.format.channels * sizeof(int16_t);
}

PcmSound toMixerSound(const WaveView& wave, int mixerFrequency) {
    PcmSound out;
    out.channels = wave.format.channels;
    const auto channels = static_cast<size_t>(out.channels);
    const size_t inFrames = wave.data.size() / wave.format.blockAlign;
    const auto outFrames = static_cast<size_t>(mixerFrames(wave, mixerFrequency));
    // Too long a sound comes back without samples, which SoundBank::convert turns into null.
    if (outFrames == 0 || mixerSoundBytes(wave, mixerFrequency) > FileLimits::SoundSamplesBytes) return out;
    const auto inRate = static_cast<uint64_t>(wave.format.samplesPerSec);
    const auto outRate = static_cast<uint64_t>(mixerFrequency);
    out.samples.resize(outFrames * channels);
    for (size_t i = 0; i < outFrames; ++i) {
        // Position in input frames as 32.16 fixed point.
        const uint64_t pos = (static_cast<uint64_t>(i) * inRate << 16) / outRate;
        // From 22050 to 44100 Hz, output frame 3 lies at 1.5: at is 1 and frac 32768. Since
        // mixerFrames rounds up by less than one frame, at stays below inFrames.
        const size_t at = static_cast<size_t>(pos >> 16);
        const auto frac = static_cast<int32_t>(pos & 0xFFFF);
        // The last input frame has no successor, so it is blended with itself and holds its value.
        const size_t next = at + 1 < inFrames ? at + 1 : at;
        for (size_t c = 0; c < channels; ++c) {
            const int64_t a = sampleAt(wave, at * channels + c);
            const int64_t b = sampleAt(wave, next * channels + c);
            // 64 bits: the step between two full-scale samples times the fraction needs 33.
            out.samples[i * channels + c] = static_cast<int16_t>(a + (((b - a) * frac) >> 16));
        }
    }
    return out;
}
