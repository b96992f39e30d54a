#include "audio/RenderedTune.h"

#include "AudioTestRig.h"
#include "MidiFixture.h"
#include "audio/SequencerMci.h"
#include "audio/TuneTiming.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempDirectory.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <span>

namespace {

const std::filesystem::path kDataMidi = std::filesystem::path(MARSHFIRE_TEST_BINARY_DIR) / "data" / "Midi";
constexpr std::string_view kAlias = "tune";

bool haveSoundfont() {
    for (const auto& sf : SequencerMci::defaultSoundfonts())
        if (std::filesystem::exists(sf)) return true;
    return false;
}

// One tune opened through the command strings on a mixer of its own, with its output captured.
struct Playback {
    AudioTestRig rig;
    SequencerMci mci;

    explicit Playback(const std::filesystem::path& file,
                      std::vector<std::filesystem::path> soundfonts = SequencerMci::defaultSoundfonts())
        : mci(rig.mixer, std::move(soundfonts)) {
        opened = mci.sendString("open \"" + file.string() + "\" type sequencer alias tune", nullptr);
    }
    uint32_t send(const std::string& verb, const std::string& tail = "") {
        return mci.sendString(verb + " " + std::string(kAlias) + tail, nullptr);
    }
    std::string ask(const std::string& item) {
        std::string answer = "error";
        mci.sendString("status " + std::string(kAlias) + " " + item, &answer);
        return answer;
    }
    int64_t askNumber(const std::string& item) { return std::stoll(ask(item)); }
    [[nodiscard]] std::vector<int16_t> output(size_t from = 0) const {
        const auto all = rig.device.captured();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(from, all.size())), all.end()};
    }
    [[nodiscard]] bool live() { return mci.synthesizerLoaded(); }

    uint32_t opened;
};

double decibels(const std::vector<int16_t>& samples) {
    return 20 * std::log10(std::max(rms(samples), 1e-9));
}

// How far b is from a, as the energy of their difference below the energy of a, in decibels.
double differenceDb(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
    double signal = 0, error = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        signal += double(a[i]) * a[i];
        error += (double(a[i]) - b[i]) * (double(a[i]) - b[i]);
    }
    return 10 * std::log10(std::max(error, 1.0) / std::max(signal, 1.0));
}

class RenderedTuneTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (!haveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
        tune = kDataMidi / (std::to_string(GetParam()) + ".mid");
        ASSERT_TRUE(std::filesystem::exists(SequencerMci::renderingOf(tune)))
            << "the build renders every tune";
        // The same file without its rendering beside it plays live.
        std::filesystem::copy_file(tune, dir.path() / "live.mid");
    }

    TempDirectory dir;
    std::filesystem::path tune;
};

// The shipped renderings against the synthesizer playing the same files live, as they sounded
// before there were renderings: the same length, the same positions through play, pause, resume
// and seek, the same loudness and the same wave.
TEST_P(RenderedTuneTest, SoundsAndMovesAsTheTunePlayedLive) {
    Playback rendered(tune);
    Playback live(dir.path() / "live.mid");
    ASSERT_EQ(rendered.opened, MciCommands::kOk);
    ASSERT_EQ(live.opened, MciCommands::kOk);
    EXPECT_FALSE(rendered.live()) << "played from its rendering, without loading a soundfont";
    EXPECT_TRUE(live.live());

    const TuneTiming timing = *TuneTiming::read(fileBytes(tune));
    EXPECT_EQ(rendered.ask("length"), live.ask("length"));
    EXPECT_NEAR(rendered.askNumber("length"), timing.lengthMicros() / 1000, 1);
    // The live player moves its clock once per block of 64 frames, a block behind the sound, in
    // whole milliseconds, and answers in whole milliseconds; each play starts it at a block.
    const double tolerance =
        double(timing.lengthMicros()) / double(timing.totalTicks()) / 1000 + 64 * 1000.0 / 44100 + 2;

    Playback* both[] = {&rendered, &live};
    const auto advance = [&](uint32_t ms) {
        for (Playback* p : both) p->rig.device.advance(ms);
    };
    const auto send = [&](const std::string& verb, const std::string& tail = "") {
        for (Playback* p : both) ASSERT_EQ(p->send(verb, tail), MciCommands::kOk) << verb;
    };
    // Positions are compared from where both last started: the live player's start at a block is
    // not carried on to the next comparison.
    int64_t renderedFrom = 0, liveFrom = 0;
    const auto mark = [&] {
        renderedFrom = rendered.askNumber("position");
        liveFrom = live.askNumber("position");
    };
    const auto positionsAgree = [&](const char* when) {
        EXPECT_EQ(rendered.ask("mode"), live.ask("mode")) << when;
        EXPECT_NEAR(double(rendered.askNumber("position") - renderedFrom),
                    double(live.askNumber("position") - liveFrom), tolerance)
            << when;
    };

    send("play");
    for (int step = 0; step < 6; ++step) {
        advance(500);
        positionsAgree("playing");
    }
    EXPECT_EQ(rendered.askNumber("position"), 3000);
    const auto renderedWave = rendered.output(), liveWave = live.output();
    EXPECT_NEAR(decibels(renderedWave), decibels(liveWave), 1.0) << "the same loudness";
    EXPECT_LT(differenceDb(liveWave, renderedWave), -15.0) << "the same wave, in time with it";

    send("pause");
    advance(700);
    positionsAgree("paused");
    EXPECT_EQ(rendered.ask("mode"), "paused");
    mark();
    send("play");
    advance(500);
    positionsAgree("resumed");
    EXPECT_EQ(rendered.askNumber("position"), 3500);

    // Near the end: both stop at the tune's last event, at its length.
    const int64_t length = rendered.askNumber("length");
    send("seek", " to " + std::to_string(length - 1000));
    EXPECT_EQ(rendered.ask("mode"), "stopped");
    EXPECT_EQ(rendered.askNumber("position"), length - 1000);
    EXPECT_NEAR(double(live.askNumber("position")), double(length - 1000), tolerance);
    mark();
    send("play");
    advance(500);
    positionsAgree("playing to the end");
    EXPECT_EQ(rendered.ask("mode"), "playing");
    advance(1000);
    for (Playback* p : both) {
        EXPECT_EQ(p->ask("mode"), "stopped") << "played to the end";
        EXPECT_EQ(p->askNumber("position"), length);
        EXPECT_EQ(p->send("play"), MciCommands::kOk);
        EXPECT_EQ(p->ask("mode"), "stopped") << "a tune played to its end stays there";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTune, RenderedTuneTest, ::testing::Values(0, 1, 2));

} // namespace

namespace {

class TuneReplacementTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!haveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
        std::filesystem::copy_file(kDataMidi / "0.ogg", dir.path() / "0.ogg");
    }
    TempDirectory dir;
    std::filesystem::path tune = dir.path() / "0.mid";
};

// A tune a player replaced, or one whose rendering cannot be played here, goes through the
// synthesizer live; an old rendering beside it is never played in its place.
TEST_F(TuneReplacementTest, ATuneWithoutAUsableRenderingPlaysLive) {
    const std::vector<uint8_t> ogg = fileBytes(dir.path() / "0.ogg");
    const std::vector<uint8_t> replaced = makeTune(8, 240);
    struct Case {
        const char* what;
        std::vector<uint8_t> midi;
        std::optional<std::vector<uint8_t>> rendering; // none: no file beside the tune
        int rate = 44100;
        bool live = true;
    };
    const Case cases[] = {
        {"the shipped tune and its rendering", fileBytes(kDataMidi / "0.mid"), ogg, 44100, false},
        {"a replaced tune beside the old rendering", replaced, ogg},
        {"a replaced tune alone", replaced, std::nullopt},
        {"a damaged rendering", fileBytes(kDataMidi / "0.mid"),
         std::vector<uint8_t>(ogg.begin(), ogg.begin() + 3000)},
        {"a rendering cut short", fileBytes(kDataMidi / "0.mid"),
         std::vector<uint8_t>(ogg.begin(), ogg.begin() + std::ptrdiff_t(ogg.size() / 2))},
        {"a rendering that is not Ogg", fileBytes(kDataMidi / "0.mid"), replaced},
        {"a mixer at another rate", fileBytes(kDataMidi / "0.mid"), ogg, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(tune, c.midi);
        std::filesystem::remove(dir.path() / "0.ogg");
        if (c.rendering) writeFile(dir.path() / "0.ogg", *c.rendering);
        HeadlessAudioDevice device;
        Mixer mixer(&device);
        mixer.start({c.rate, 2, c.rate / 100});
        device.setCapture(true);
        SequencerMci mci(mixer);
        ASSERT_EQ(mci.sendString("open \"" + tune.string() + "\" alias tune", nullptr), MciCommands::kOk);
        EXPECT_EQ(mci.synthesizerLoaded(), c.live);
        ASSERT_EQ(mci.sendString("play tune", nullptr), MciCommands::kOk);
        device.advance(1000);
        EXPECT_GT(rms(device.captured()), 50) << "the tune is heard";
        std::string position;
        ASSERT_EQ(mci.sendString("status tune position", &position), MciCommands::kOk);
        EXPECT_NEAR(std::stoi(position), 1000, 3);
    }
}

TEST_F(TuneReplacementTest, ARenderedTunePlaysWithoutASoundfont) {
    std::filesystem::copy_file(kDataMidi / "0.mid", tune);
    writeFile(dir.path() / "live.mid", makeTune(8, 240));
    Playback rendered(tune, {dir.path() / "missing.sf2"});
    ASSERT_EQ(rendered.opened, MciCommands::kOk);
    rendered.send("play");
    rendered.rig.device.advance(1000);
    EXPECT_GT(rms(rendered.output()), 50);
    EXPECT_EQ(
        rendered.mci.sendString("open \"" + (dir.path() / "live.mid").string() + "\" alias other", nullptr),
        MciCommands::kHardware)
        << "a tune without a rendering still needs the soundfont";
}

// The largest difference between two stretches of captured stereo samples.
int largestDifference(std::span<const int16_t> a, std::span<const int16_t> b) {
    int most = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

// A pause, a resume and a seek go on from exactly the sound the tune has there, with a short fade
// instead of a click.
TEST(RenderedTunePositions, PauseResumeAndSeekLandOnTheSameSound) {
    const auto midi = kDataMidi / "0.mid";
    if (!std::filesystem::exists(SequencerMci::renderingOf(midi))) GTEST_SKIP() << "no rendering built";
    constexpr size_t kFade = 2 * 441;                                 // samples of the 10 ms fade
    const auto samples = [](int ms) { return size_t(ms) * 441 / 5; }; // stereo at 44100 Hz
    Playback straight(midi);
    straight.send("play");
    straight.rig.device.advance(3000);
    const std::vector<int16_t> reference = straight.output();
    const auto at = [&](int ms) { return std::span(reference).subspan(samples(ms)); };

    Playback paused(midi);
    paused.send("play");
    paused.rig.device.advance(1000);
    paused.send("pause");
    paused.rig.device.advance(500);
    const std::vector<int16_t> held = paused.output(samples(1000));
    EXPECT_LT(largestDifference(held, at(1000).first(2)), 600) << "the fade starts where the sound was";
    EXPECT_EQ(loudFrames({held.begin() + kFade, held.end()}), 0u) << "silent once faded out";
    paused.send("play");
    paused.rig.device.advance(500);
    const std::vector<int16_t> resumed = paused.output(samples(1500));
    EXPECT_LE(largestDifference(std::span(resumed).subspan(kFade), at(1000).subspan(kFade, samples(490))), 1)
        << "after the fade in, the sound from where it paused";

    Playback sought(midi);
    sought.send("seek", " to 2000");
    sought.send("play");
    sought.rig.device.advance(500);
    const std::vector<int16_t> fromSeek = sought.output();
    EXPECT_LE(largestDifference(std::span(fromSeek).subspan(kFade), at(2000).subspan(kFade, samples(490))),
              1);
}

// A tiny Standard MIDI File: a header with the division and these tracks.
std::vector<uint8_t> midiFile(uint16_t division, std::initializer_list<std::vector<uint8_t>> tracks) {
    std::vector<uint8_t> file{'M',
                              'T',
                              'h',
                              'd',
                              0,
                              0,
                              0,
                              6,
                              0,
                              1,
                              0,
                              uint8_t(tracks.size()),
                              uint8_t(division >> 8),
                              uint8_t(division)};
    for (const auto& t : tracks) {
        file.insert(file.end(), {'M', 'T', 'r', 'k', 0, 0, uint8_t(t.size() >> 8), uint8_t(t.size())});
        file.insert(file.end(), t.begin(), t.end());
    }
    return file;
}

TEST(TuneTimingTest, TellsTimeThroughTempoChangesAndDamagedTracks) {
    // Tempo 500000 us a quarter, then twice as fast from tick 960 (delta 0x87 0x40 = 960).
    const std::vector<uint8_t> tempos{0,    0xFF, 0x51, 3,    0x07, 0xA1, 0x20, 0x87, 0x40, 0xFF,
                                      0x51, 3,    0x03, 0xD0, 0x90, 0,    0xFF, 0x2F, 0};
    // A note from 0 to 1920 in running status, then the end.
    const std::vector<uint8_t> notes{0, 0x90, 60, 100, 0x8F, 0x00, 60, 0, 0, 0xFF, 0x2F, 0};
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        int64_t ticks;
        int64_t lengthMicros;
    };
    const Case cases[] = {
        {"a tempo change in another track", midiFile(480, {tempos, notes}), 1920, 1'500'000},
        {"the default tempo", midiFile(480, {notes}), 1920, 2'000'000},
        {"a time-code division: 25 frames of 40 ticks", midiFile(0xE728, {notes}), 1920, 1'920'000},
        {"a track cut short in a note", midiFile(480, {{0, 0x90, 60, 100, 0x8F, 0x00, 60}}), 1920, 2'000'000},
        {"a track whose length runs past the file",
         [&] {
             auto b = midiFile(480, {notes});
             b[21] = 0x7F;
             return b;
         }(),
         1920, 2'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto timing = TuneTiming::read(c.bytes);
        ASSERT_TRUE(timing);
        EXPECT_EQ(timing->totalTicks(), c.ticks);
        EXPECT_EQ(timing->lengthMicros(), c.lengthMicros);
        for (int64_t tick : {int64_t(0), int64_t(480), int64_t(960), int64_t(1440)})
            EXPECT_EQ(timing->tickAt(timing->microsAt(tick)), tick) << tick;
    }
    const auto changed = *TuneTiming::read(midiFile(480, {tempos, notes}));
    EXPECT_EQ(changed.microsAt(960), 1'000'000);
    EXPECT_EQ(changed.tickAt(1'250'000), 1440);
    EXPECT_FALSE(TuneTiming::read(std::vector<uint8_t>{'R', 'I', 'F', 'F', 0, 0, 0, 6, 0, 1, 0, 1, 1, 0xE0}));
    EXPECT_FALSE(TuneTiming::read(midiFile(0, {notes}))) << "no ticks a quarter";
}

} // namespace

namespace {

// Each whole tune from its rendering against the same file live, to the end of its tail: the
// loudness of the whole and of each second, and how far the waves are apart. It prints the
// figures; MARSHFIRE_LONG_MUSIC=1 runs it (about eight seconds).
TEST(RenderedTuneWhole, EveryTuneSoundsAsItDidLiveFromStartToEnd) {
    if (!std::getenv("MARSHFIRE_LONG_MUSIC"))
        GTEST_SKIP() << "set MARSHFIRE_LONG_MUSIC=1 to compare whole tunes";
    if (!haveSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        TempDirectory dir;
        const auto tune = kDataMidi / (std::to_string(n) + ".mid");
        std::filesystem::copy_file(tune, dir.path() / "live.mid");
        Playback rendered(tune);
        Playback live(dir.path() / "live.mid");
        ASSERT_FALSE(rendered.live());
        const int64_t length = rendered.askNumber("length");
        for (Playback* p : {&rendered, &live}) {
            p->send("play");
            p->rig.device.advance(uint32_t(length) + 2000); // the last notes and the reverb die away
        }
        const auto a = live.output(), b = rendered.output();
        double worstSecond = 0;
        const size_t second = 2 * 44100;
        for (size_t at = 0; at + second <= a.size(); at += second) {
            const std::vector<int16_t> sa(a.begin() + std::ptrdiff_t(at),
                                          a.begin() + std::ptrdiff_t(at + second));
            const std::vector<int16_t> sb(b.begin() + std::ptrdiff_t(at),
                                          b.begin() + std::ptrdiff_t(at + second));
            if (rms(sa) > 100) worstSecond = std::max(worstSecond, std::fabs(decibels(sa) - decibels(sb)));
        }
        double dot = 0, aa = 0, bb = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            dot += double(a[i]) * b[i];
            aa += double(a[i]) * a[i];
            bb += double(b[i]) * b[i];
        }
        const double correlation = dot / std::sqrt(aa * bb);
        std::printf(
            "tune %d: %.1f s, loudness live %.2f dB, rendered %.2f dB; seconds at most %.2f dB apart; "
            "difference %.1f dB below the wave; correlation %.4f\n",
            n, double(length) / 1000, decibels(a), decibels(b), worstSecond, differenceDb(a, b), correlation);
        EXPECT_NEAR(decibels(a), decibels(b), 1.0);
        EXPECT_LT(worstSecond, 1.0);
        EXPECT_LT(differenceDb(a, b), -15.0);
    }
}

} // namespace
