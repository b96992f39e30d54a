/*
 * Builds a sound by rendering each repeat of each voice into its own buffer, adding the buffers
 * into one mix and scaling that. renderVoice runs oscillator, tremolo, filters and envelope sample
 * by sample, while renderSound places the passes, folds loops and cleans up one-shots before it
 * measures the level. A single generator seeded from the recipe feeds jitter, drift and noise in
 * turn, so an added voice or repeat changes the random values of those that follow.
 */
#include "sound/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// splitmix64: small, fast and the same on every machine.
class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}
    // Both float draws below keep the top 24 bits, which a float holds exactly, so rounding can
    // never bring the result up to 1.
    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [-1, 1).
    float signedUnit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 23) - 1.0f; }
    // Uniform in [0, 1).
    float unit() { return static_cast<float>(next() >> 40) / static_cast<float>(1ull << 24); }

private:
    uint64_t m_state;
};

// Interpolates by ratio, as pitch is heard: 200 to 800 gives 400 at u = 0.5, or 283 with curve 2.
// A ratio needs two positive ends; with either at zero or below, the value stays at from, so a
// glide cannot start or end at 0.
float glideAt(const Glide& g, float u) {
    if (g.from <= 0 || g.to <= 0 || g.from == g.to) return g.from;
    const float shaped = g.curve == 1 ? u : std::pow(u, g.curve);
    return g.from * std::pow(g.to / g.from, shaped);
}

// Topology-preserving state-variable filter; the cut-off may change every sample.
class StateVariableFilter {
public:
    enum class Mode { Low, High, Band };
    StateVariableFilter(Mode mode, float q) : m_mode(mode), m_k(1.0f / std::max(q, 0.1f)) {}

    float process(float in, float cutoff, float rate) {
        // tan() grows without bound toward half the sample rate, so the cut-off stops at 0.45 of
        // the rate, 19845 Hz at 44100.
        const float fc = std::clamp(cutoff, 10.0f, 0.45f * rate);
        const float g = std::tan(std::numbers::pi_v<float> * fc / rate);
        const float a1 = 1.0f / (1.0f + g * (g + m_k));
        const float a2 = g * a1;
        const float a3 = g * a2;
        const float v3 = in - m_ic2;
        const float v1 = a1 * m_ic1 + a2 * v3;
        const float v2 = m_ic2 + a2 * m_ic1 + a3 * v3;
        m_ic1 = 2 * v1 - m_ic1;
        m_ic2 = 2 * v2 - m_ic2;
        switch (m_mode) {
        case Mode::Low: return v2;
        case Mode::Band: return v1;
        case Mode::High: return in - m_k * v1 - v2;
        }
        return v2;
    }

private:
    Mode m_mode;
    float m_k;
    float m_ic1 = 0, m_ic2 = 0;
};

// Band-limited step correction for the square and saw oscillators.
float polyBlep(float t, float dt) {
    // t is the phase and dt its step per sample. Only samples within one step of the wrap are
    // corrected: just after it the result runs from -1 to 0, just before it from 0 to 1, which
    // brings a saw or square to its midpoint at the jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float envelopeAt(const Voice& v, float t) {
    float e;
    if (t < v.attack) {
        e = t / v.attack;
    } else if (t < v.attack + v.hold || v.decay <= 0) {
        e = 1.0f;
    } else {
        // exp(-6.9078) is 0.001, or -60 dB, reached after decay seconds; half way through, the
        // level is -30 dB.
        e = std::exp(-6.9078f * (t - v.attack - v.hold) / v.decay);
    }
    // A short release at the very end so a voice cut by its length never clicks.
    const float release = std::min(0.006f, v.length * 0.25f);
    const float left = v.length - t;
    if (left < release) e *= std::max(left, 0.0f) / release;
    return e;
}

// One pass of a voice, `count` samples long, at a pitch factor.
std::vector<float> renderVoice(const Voice& v, float rate, float pitch, Random& rng) {
    const auto count = static_cast<std::size_t>(std::max(v.length, 0.0f) * rate);
    std::vector<float> out(count);
    StateVariableFilter low(StateVariableFilter::Mode::Low, v.q);
    StateVariableFilter high(StateVariableFilter::Mode::High, 0.7f);
    StateVariableFilter band(StateVariableFilter::Mode::Band, v.q);
    std::vector<float> partialPhase(v.partials.size(), 0.0f);
    float phase = 0;
    float crackle = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float u = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
        float f = glideAt(v.freq, u) * pitch;
        if (v.vibratoDepth != 0)
            f *= std::exp2(v.vibratoDepth * std::sin(kTwoPi * v.vibratoRate * t) / 12.0f);
        const float dt = std::min(f / rate, 0.49f);
        const float env = envelopeAt(v, t);

        float s = 0;
        switch (v.wave) {
        case Waveform::Sine:
            if (v.partials.empty()) {
                const float index = glideAt(v.fmIndex, u);
                s = std::sin(kTwoPi * phase +
                             (v.fmRatio > 0 ? index * std::sin(kTwoPi * phase * v.fmRatio) : 0));
            } else {
                // Higher partials die away sooner, as they do on a struck glass.
                for (std::size_t k = 0; k < v.partials.size(); ++k) {
                    const float ratio = v.partials[k];
                    // Each partial keeps its own wrapped phase, because the shared phase times a
                    // fractional ratio would jump whenever it wraps.
                    partialPhase[k] += dt * ratio;
                    partialPhase[k] -= std::floor(partialPhase[k]);
                    // The envelope is applied again at the end of the loop, so ratio 4, with
                    // exponent 1 here, decays as env squared, while ratios up to 1 follow env
                    // itself. The weight falls with the place in the list, not with the ratio.
                    s += std::sin(kTwoPi * partialPhase[k]) *
                         std::pow(env, std::max(std::sqrt(ratio) - 1.0f, 0.0f)) / static_cast<float>(k + 1);
                }
            }
            break;
        case Waveform::Triangle: s = 4.0f * std::abs(phase - 0.5f) - 1.0f; break;
        case Waveform::Square:
            s = (phase < 0.5f ? 1.0f : -1.0f) + polyBlep(phase, dt) -
                polyBlep(std::fmod(phase + 0.5f, 1.0f), dt);
            break;
        case Waveform::Saw: s = 2.0f * phase - 1.0f - polyBlep(phase, dt); break;
        case Waveform::Noise: s = rng.signedUnit(); break;
        case Waveform::Crackle:
            crackle *= 0.55f;
            // The chance per sample is density / rate, so 300 at 44100 Hz gives about 300 impulses
            // a second, each shrinking to 0.55 of itself per sample.
            if (rng.unit() < v.density / rate) crackle += rng.signedUnit() * 1.5f;
            s = crackle;
            break;
        }
        phase += dt;
        phase -= std::floor(phase);

        if (v.tremoloDepth != 0)
            s *= 1.0f - v.tremoloDepth * (0.5f - 0.5f * std::cos(kTwoPi * v.tremoloRate * t));
        // A cut-off starting at 0 leaves its filter out. The cut-offs follow the pitch factor, so
        // a drifted repeat keeps its tone colour.
        if (v.lowpass.from > 0) s = low.process(s, glideAt(v.lowpass, u) * pitch, rate);
        if (v.highpass.from > 0) s = high.process(s, glideAt(v.highpass, u) * pitch, rate);
        if (v.bandpass.from > 0) s = band.process(s, glideAt(v.bandpass, u) * pitch, rate);
        out[i] = s * env * v.gain;
    }
    return out;
}

void removeDc(std::vector<float>& s, float rate) {
    const float r = std::exp(-kTwoPi * 20.0f / rate);
    float x1 = 0, y1 = 0;
    for (float& v : s) {
        const float y = v - x1 + r * y1;
        // v refers into s, so the input must be saved before the output overwrites it.
        x1 = v;
        y1 = y;
        v = y;
    }
}

void fadeEdges(std::vector<float>& s, float rate) {
    // A quarter of the length caps each fade, so the two never overlap. Under four samples both
    // are 0, and the loops with their divisions are skipped.
    const auto in = std::min<std::size_t>(s.size() / 4, static_cast<std::size_t>(0.002f * rate));
    const auto out = std::min<std::size_t>(s.size() / 4, static_cast<std::size_t>(0.012f * rate));
    for (std::size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

// The RMS of the loudest 100 ms: how loud a short effect sounds, roughly.
float loudestWindowRms(const std::vector<float>& s, float rate) {
    const auto window = std::max<std::size_t>(static_cast<std::size_t>(0.1f * rate), 1);
    const auto hop = std::max<std::size_t>(window / 10, 1);
    double loudest = 0;
    for (std::size_t at = 0; at < s.size(); at += hop) {
        const std::size_t end = std::min(at + window, s.size());
        double sum = 0;
        for (std::size_t i = at; i < end; ++i) sum += double(s[i]) * s[i];
        // Dividing by the full window even when the sound is shorter counts the rest as silence:
        // 50 ms at RMS 0.5 measures 0.35.
        loudest = std::max(loudest, sum / double(window));
        if (end == s.size()) break;
    }
    return static_cast<float>(std::sqrt(loudest));
}

} // namespace

std::vector<float> renderSound(const SoundRecipe& recipe) {
    const auto rate = static_cast<float>(recipe.rate);
    float length = recipe.length;
    if (length <= 0) {
        for (const Voice& v : recipe.voices) {
            // A voice at 0.1 with 3 repeats every 0.2, jitter 0.01 and length 0.2 ends by 0.71,
            // which makes the sound 0.73 seconds long.
            const float last = v.at + static_cast<float>(std::max(v.repeat - 1, 0)) * v.interval + v.jitter;
            length = std::max(length, last + v.length);
        }
        length += 0.02f;
    }
    const auto count = std::max<std::size_t>(static_cast<std::size_t>(length * rate), 1);
    std::vector<float> mix(count, 0.0f);
    const bool loop = recipe.loops();
    const auto fade = static_cast<std::size_t>(std::max(recipe.loopCrossfade, 0.0f) * rate);

    Random rng(recipe.seed);
    for (const Voice& voice : recipe.voices) {
        Voice pass = voice;
        // A bed voice as long as the loop is rendered with extra tail that is crossfaded into
        // its head, so the seam carries on the same sound.
        const bool bed = loop && voice.length * rate >= static_cast<float>(count);
        if (bed) pass.length = static_cast<float>(count + fade) / rate;
        for (int r = 0; r < std::max(voice.repeat, 1); ++r) {
            const float onset =
                voice.at + static_cast<float>(r) * voice.interval + voice.jitter * rng.signedUnit();
            const float pitch = std::exp2(voice.drift * rng.signedUnit() / 12.0f);
            std::vector<float> samples = renderVoice(pass, rate, pitch, rng);
            const float g = std::pow(voice.echo, static_cast<float>(r));
            if (bed) {
                for (std::size_t i = 0; i < count; ++i) {
                    float s = samples[i];
                    if (i < fade) {
                        const float w = static_cast<float>(i) / static_cast<float>(fade);
                        const float angle = w * std::numbers::pi_v<float> / 2;
                        // The squares of the two weights sum to 1, which keeps the power even. At
                        // i = 0 the output is all tail, samples[count], which follows on from the
                        // loop's last sample; by i = fade the head has taken over.
                        s = samples[i] * std::sin(angle) + samples[i + count] * std::cos(angle);
                    }
                    mix[i] += s * g;
                }
                // A bed fills the loop from sample 0, so its onset is not used.
                continue;
            }
            const auto start = static_cast<long long>(std::lround(std::max(onset, 0.0f) * rate));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                auto at = static_cast<std::size_t>(start) + i;
                if (loop) {
                    // A tail past the end wraps to the start: with count 1000, start 900 and i 250
                    // land on 150.
                    at %= count;
                } else if (at >= count) {
                    break;
                }
                mix[at] += samples[i] * g;
            }
        }
    }

    // Loops skip both steps, since edge fades would leave a dip at the seam.
    if (!loop) {
        removeDc(mix, rate);
        fadeEdges(mix, rate);
    }
    float peak = 0;
    for (float v : mix) peak = std::max(peak, std::abs(v));
    if (peak > 0) {
        float scale = std::pow(10.0f, recipe.level / 20.0f) / peak;
        if (recipe.loudness < 0) {
            const float loudest = loudestWindowRms(mix, rate);
            if (loudest > 0) scale = std::pow(10.0f, recipe.loudness / 20.0f) / loudest;
        }
        // The ceiling wins over the requested loudness: with peak 0.8 and RMS 0.05, -20 dBFS asks
        // for a factor of 2, but the limit is 0.841 / 0.8, about 1.05.
        scale = std::min(scale, std::pow(10.0f, kPeakCeiling / 20.0f) / peak);
        for (float& v : mix) v *= scale;
    }
    return mix;
}
