// The mixing callback at 44100 Hz stereo in blocks of 1024 frames: eight effects at once, with and
// without music. "core_%" is the share of one core the callback takes to keep up with real time.
#include "audio/Mixer.h"

#include "audio/SequencerMci.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Each benchmark builds a Mixer, attaches its sound sources and then calls mix from the benchmark
// loop, one iteration per block, into a buffer of two samples per frame. Effects supplies eight
// synthetic voices, which are asked to play before every block. The music case also writes a
// generated MIDI file and plays it through a SequencerMci bound to the same Mixer. Both end in
// report, which turns CPU time per block into a share of real time.
constexpr int kRate = 44100;
constexpr size_t kFrames = 1024;

// A dense General MIDI tune: four channels of four-note chords on every eighth note, 16 bars.
std::vector<uint8_t> busyTune() {
    std::vector<uint8_t> t;
    // Appends v as a MIDI variable-length quantity. The 7-bit groups are gathered lowest first and
    // pushed in reverse, with the top bit set on all but the last: 240 becomes 0x81 0x70. Five
    // bytes hold any 32-bit value.
    auto delta = [&](uint32_t v) {
        uint8_t b[5];
        int n = 0;
        b[n++] = v & 0x7F;
        while (v >>= 7) b[n++] = static_cast<uint8_t>(0x80 | (v & 0x7F));
        while (n) t.push_back(b[--n]);
    };
    const uint8_t programs[4] = {0, 33, 48, 73};
    for (uint8_t ch = 0; ch < 4; ++ch) {
        delta(0);
        t.insert(t.end(), {static_cast<uint8_t>(0xC0 | ch), programs[ch]});
    }
    for (int step = 0; step < 128; ++step) {
        for (uint8_t ch = 0; ch < 4; ++ch)
            for (uint8_t k : {0, 4, 7, 12}) {
                delta(0);
                t.insert(t.end(), {static_cast<uint8_t>(0x90 | ch),
                                   static_cast<uint8_t>(36 + 12 * ch + k + step % 5), 90});
            }
        // The division in the header is 0x01E0, 480 ticks to a quarter note, so 240 is an eighth.
        // No tempo is set, so MIDI's default of 120 beats a minute applies: 128 steps x 0.25 s =
        // 32 s.
        delta(240);
        for (uint8_t ch = 0; ch < 4; ++ch)
            for (uint8_t k : {0, 4, 7, 12}) {
                delta(0);
                // The key must repeat the note-on expression exactly, or the note would go on
                // sounding. Keys run from 36 to 88, within MIDI's 0 to 127.
                t.insert(t.end(), {static_cast<uint8_t>(0x80 | ch),
                                   static_cast<uint8_t>(36 + 12 * ch + k + step % 5), 0});
            }
    }
    delta(0);
    t.insert(t.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> f{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    // The track length is four bytes, highest first, and is known only once the events are
    // complete.
    for (int s = 24; s >= 0; s -= 8) f.push_back(static_cast<uint8_t>(t.size() >> s));
    f.insert(f.end(), t.begin(), t.end());
    return f;
}

// Eight different one-second effects, restarted whenever they end.
struct Effects {
    explicit Effects(Mixer& mixer) : mixer(mixer) {
        for (int v = 0; v < 8; ++v) {
            auto s = std::make_shared<PcmSound>();
            // Mono and stereo alternate, so both layouts are mixed.
            s->channels = v % 2 + 1;
            s->samples.resize(static_cast<size_t>(kRate * s->channels));
            for (size_t i = 0; i < s->samples.size(); ++i)
                s->samples[i] =
                    static_cast<int16_t>(4000 * std::sin(static_cast<double>(i) * (0.01 + 0.003 * v)));
            voices.push_back(mixer.addVoice(s, v));
        }
    }
    void keepPlaying() {
        for (auto v : voices) mixer.playVoice(v, -600);
    }
    Mixer& mixer;
    std::vector<Mixer::VoiceId> voices;
};

void report(benchmark::State& state) {
    // Inverted rate: CPU seconds per second of audio, in percent.
    state.counters["core_%"] =
        benchmark::Counter(static_cast<double>(kFrames) / kRate / 100.0,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_MixEightEffects(benchmark::State& state) {
    Mixer mixer(nullptr);
    Effects effects(mixer);
    std::vector<int16_t> out(2 * kFrames);
    for (auto _ : state) {
        effects.keepPlaying();
        mixer.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}
BENCHMARK(BM_MixEightEffects);

void BM_MixMusicAndEightEffects(benchmark::State& state) {
    const auto tune =
        std::filesystem::temp_directory_path() / ("marshfire-bench-" + std::to_string(::getpid()) + ".mid");
    {
        const auto bytes = busyTune();
        std::ofstream(tune, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    Mixer mixer(nullptr);
    {
        // The inner scope destroys the sequencer before the mixer it refers to, and before the
        // tune's file is removed.
        SequencerMci mci(mixer);
        const std::string alias = "bench";
        if (mci.sendString("open \"" + tune.string() + "\" type sequencer alias " + alias, nullptr) != 0 ||
            mci.sendString("play " + alias, nullptr) != 0) {
            std::filesystem::remove(tune);
            state.SkipWithError("no soundfont: music cannot play");
            return;
        }
        Effects effects(mixer);
        std::vector<int16_t> out(2 * kFrames);
        std::string mode;
        size_t blocks = 0;
        for (auto _ : state) {
            // The 32 s tune starts again when it ends, so every block is mixed with music.
            if (++blocks % 64 == 0) {
                // The status query and any reopening stay out of the measured time.
                state.PauseTiming();
                mci.sendString("status " + alias + " mode", &mode);
                if (mode == "stopped") {
                    mci.sendString("close " + alias, nullptr);
                    mci.sendString("open \"" + tune.string() + "\" alias " + alias, nullptr);
                    mci.sendString("play " + alias, nullptr);
                }
                state.ResumeTiming();
            }
            effects.keepPlaying();
            mixer.mix(out);
            benchmark::DoNotOptimize(out.data());
        }
        report(state);
    }
    std::filesystem::remove(tune);
}
BENCHMARK(BM_MixMusicAndEightEffects)->MinTime(2.0);

} // namespace

BENCHMARK_MAIN();
