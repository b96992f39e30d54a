// Every sound the game's bank loads: the canonical 44-byte PCM layout it reads, levels that
// leave headroom, no clicks at the edges, and a seamless ambience loop.
#include "DataDir.h"
#include "files/AssetNumbers.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

constexpr int kSoundCount = sound::Count;
// Numbers no event plays; they only have to load.
const std::set<int> kUnplayed = {18, 28, 29, 30, 31, 32, 33, 42, 55};
constexpr int kAmbience = 54;

struct Wave {
    uint32_t rate = 0;
    std::vector<int16_t> samples;
};

// Checks the layout and returns the samples; a failed check is reported against `n`.
std::optional<Wave> readWave(int n) {
    const auto bytes = readData("wav/" + std::to_string(n) + ".wav");
    if (!bytes) {
        ADD_FAILURE() << "wav/" << n << ".wav is missing";
        return std::nullopt;
    }
    const auto& b = *bytes;
    auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
    if (b.size() < 44) {
        ADD_FAILURE() << "wav/" << n << ".wav is " << b.size() << " bytes, shorter than its header";
        return std::nullopt;
    }
    const uint32_t rate = le32(b, 24);
    // Each entry: what is wrong when the condition fails.
    const std::pair<bool, const char*> checks[] = {
        {tag(0) == "RIFF", "no RIFF tag"},
        {le32(b, 4) == b.size() - 8, "RIFF size does not match the file"},
        {tag(8) == "WAVE", "no WAVE tag"},
        {tag(12) == "fmt " && le32(b, 16) == 16, "no 16-byte fmt block at offset 12"},
        {le16(b, 20) == 1, "not PCM"},
        {le16(b, 22) == 1, "not mono"},
        {rate == 22050 || rate == 44100, "neither 22050 nor 44100 Hz"},
        {le32(b, 28) == rate * 2 && le16(b, 32) == 2, "byte rate or block size wrong"},
        {le16(b, 34) == 16, "not 16-bit"},
        {tag(36) == "data", "no data chunk at offset 36"},
        {le32(b, 40) == b.size() - 44, "data size does not match the file"},
    };
    bool ok = true;
    for (const auto& [good, problem] : checks) {
        if (!good) ADD_FAILURE() << "wav/" << n << ".wav: " << problem;
        ok = ok && good;
    }
    if (!ok) return std::nullopt;
    Wave w;
    w.rate = rate;
    for (std::size_t at = 44; at + 1 < b.size(); at += 2)
        w.samples.push_back(static_cast<int16_t>(le16(b, at)));
    return w;
}

int peakOf(const std::vector<int16_t>& s) {
    int peak = 0;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return peak;
}

double dbfs(int peak) {
    return 20.0 * std::log10(std::max(peak, 1) / 32768.0);
}

} // namespace

TEST(WaveFiles, EverySoundHasTheCanonicalLayoutAndHeadroom) {
    for (int n = 0; n < kSoundCount; ++n) {
        const auto w = readWave(n);
        if (!w) continue;
        ASSERT_FALSE(w->samples.empty()) << n;
        const double peak = dbfs(peakOf(w->samples));
        EXPECT_LT(peak, -1.0) << "sound " << n << " peaks at " << peak << " dBFS";
        if (!kUnplayed.contains(n)) {
            // Loud enough to be heard over the music, and not so quiet that it is lost.
            EXPECT_GT(peak, -24.0) << "sound " << n << " peaks at only " << peak << " dBFS";
            EXPECT_LT(w->samples.size(), (n == kAmbience ? 60u : 4u) * w->rate)
                << "sound " << n << " is too long";
        }
    }
}

TEST(WaveFiles, SoundsStartAndEndInSilence) {
    // A sound that begins or ends away from zero clicks when it starts or stops.
    for (int n = 0; n < kSoundCount; ++n) {
        if (n == kAmbience) continue;
        const auto w = readWave(n);
        if (!w || w->samples.empty()) continue;
        EXPECT_LE(std::abs(w->samples.front()), 33) << "sound " << n << " starts with a click";
        EXPECT_LE(std::abs(w->samples.back()), 33) << "sound " << n << " ends with a click";
    }
}

TEST(WaveFiles, AmbienceIsALongSeamlessLoop) {
    const auto w = readWave(kAmbience);
    ASSERT_TRUE(w);
    const auto& s = w->samples;
    EXPECT_GE(s.size(), 20u * w->rate) << "the loop repeats too often to go unnoticed";

    // The step from the last sample back to the first must look like any other step.
    std::vector<int> steps;
    for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::abs(s[i] - s[i - 1]));
    std::sort(steps.begin(), steps.end());
    const int typical = steps[steps.size() * 999 / 1000];
    EXPECT_LE(std::abs(s.front() - s.back()), typical);

    // Quiet enough to sit under everything else: its level over each second stays low.
    const std::size_t second = w->rate;
    for (std::size_t at = 0; at + second <= s.size(); at += second) {
        double sum = 0;
        for (std::size_t i = at; i < at + second; ++i) sum += double(s[i]) * s[i];
        const double rms = 20.0 * std::log10(std::sqrt(sum / second) / 32768.0 + 1e-12);
        EXPECT_LT(rms, -24.0) << "second " << at / second;
        EXPECT_GT(rms, -60.0) << "second " << at / second << " is silent";
    }
}

TEST(WaveFiles, PlayedSoundsAreDistinct) {
    std::map<std::vector<int16_t>, int> seen;
    for (int n = 0; n < kSoundCount; ++n) {
        if (kUnplayed.contains(n)) continue;
        auto w = readWave(n);
        if (!w) continue;
        const auto [it, fresh] = seen.emplace(std::move(w->samples), n);
        EXPECT_TRUE(fresh) << "sound " << n << " is the same as sound " << it->second;
    }
}
