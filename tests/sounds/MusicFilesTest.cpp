// The three tunes: Standard MIDI Files of the right length with real structure, that
// FluidSynth plays with the General MIDI soundfont, at a level under the sound effects.
#include "DataDir.h"
#include "FluidRender.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Filled by summarise(). When ok is false, error says why and the other fields may be only partly
// set, so ok has to be checked before the rest is read.
struct MidiSummary {
    bool ok = false;
    std::string error;
    uint32_t division = 0;
    uint32_t barTicks = 0;
    double seconds = 0;
    std::set<int> programmedChannels; // channels that got a program before their first note
    // Channels are counted from zero, so the drum channel that musicians call 10 is key 9.
    std::map<int, int> notesByChannel;
    std::set<std::vector<uint32_t>> bars;     // distinct bar contents: (channel, offset, key) packed
    std::set<std::vector<uint32_t>> leadBars; // the same for channel 0 alone
};

// Joins n bytes into one number, highest byte first, as MIDI files store them: 01 E0 gives 1 * 256
// + 224 = 480. The caller must have made sure that at + n lies within b, and n may be 4 at most.
uint32_t be(const std::vector<uint8_t>& b, std::size_t at, int n) {
    uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | b[at + i];
    return v;
}

// A reader of its own, so the files are checked against the format and not against our writer.
MidiSummary summarise(const std::vector<uint8_t>& b) {
    MidiSummary s;
    // The size test has to stand first: || stops there for a short file, so the reads after it
    // stay inside the 14 bytes of the header.
    if (b.size() < 14 || std::string(b.begin(), b.begin() + 4) != "MThd" || be(b, 4, 4) != 6) {
        s.error = "no MThd header";
        return s;
    }
    const uint32_t format = be(b, 8, 2), tracks = be(b, 10, 2);
    s.division = be(b, 12, 2);
    // A set top bit in the division means SMPTE frame timing, to which the tempo sums below do not
    // apply. Zero would make them divide by zero.
    if (format != 1 || (s.division & 0x8000) != 0 || s.division == 0) {
        s.error = "not format 1 with ticks per quarter";
        return s;
    }
    struct Note {
        uint32_t tick;
        int channel;
        int key;
    };
    std::vector<Note> notes;
    // Tempo events of all tracks meet here, and the map sorts them by tick, which the time sum
    // below relies on.
    std::map<uint32_t, uint32_t> tempos; // tick -> microseconds per quarter
    uint32_t meterTop = 4, meterBottom = 4, lastTick = 0;
    std::map<int, uint32_t> firstNote, firstProgram;
    std::size_t at = 14;
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > b.size() || std::string(b.begin() + at, b.begin() + at + 4) != "MTrk") {
            s.error = "track " + std::to_string(t) + " has no MTrk header";
            return s;
        }
        // The chunk length leaves out its own eight-byte header, so end is the first byte after
        // this track's events.
        const std::size_t end = at + 8 + be(b, at + 4, 4);
        if (end > b.size()) {
            s.error = "track " + std::to_string(t) + " runs past the file";
            return s;
        }
        at += 8;
        uint32_t tick = 0;
        uint8_t status = 0;
        bool ended = false;
        // Reads a variable-length number: seven bits a byte, highest first, the top bit set while
        // more bytes follow. 83 60 gives 3 * 128 + 96 = 480. It moves at past what it read.
        auto varLen = [&]() {
            uint32_t v = 0;
            while (at < end) {
                const uint8_t c = b[at++];
                v = (v << 7) | (c & 0x7F);
                if (!(c & 0x80)) break;
            }
            return v;
        };
        while (at < end && !ended) {
            // Times are stored as the distance from the event before in the same track, so tick is
            // a running sum that starts over for each track.
            tick += varLen();
            if (at >= end) break;
            // Running status: a byte without the top bit is already data, and the last status
            // still holds. 90 3C 64, a delta, then 40 64 are two note-ons on channel 0.
            if (b[at] & 0x80) status = b[at++];
            if (status == 0xFF) {
                const uint8_t type = b[at++];
                const uint32_t len = varLen();
                // Three bytes of microseconds per quarter: 07 A1 20 is 500000, or 120 beats a
                // minute.
                if (type == 0x51 && len == 3) tempos[tick] = be(b, at, 3);
                if (type == 0x58 && len == 4) {
                    meterTop = b[at];
                    // The lower number of the meter is stored as a power of two: 3 stands for 1 <<
                    // 3 = 8.
                    meterBottom = 1u << b[at + 1];
                }
                if (type == 0x2F) ended = true;
                at += len;
                // A meta event cancels running status, so 0xFF must not carry over to a data byte
                // that follows.
                status = 0;
            } else if (status == 0xF0 || status == 0xF7) {
                at += varLen();
            } else {
                const int kind = status & 0xF0, channel = status & 0x0F;
                // Program change and channel pressure carry one data byte, the other channel
                // messages two. A wrong count would throw off the reading of the rest of the
                // track.
                const int dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
                const uint8_t d1 = b[at], d2 = dataBytes == 2 ? b[at + 1] : 0;
                at += dataBytes;
                // A note-on with velocity 0 is MIDI's other way to write a note-off, so it is not
                // counted as a note.
                if (kind == 0x90 && d2 > 0) {
                    notes.push_back({tick, channel, d1});
                    firstNote.emplace(channel, tick);
                }
                if (kind == 0xC0) firstProgram.emplace(channel, tick);
            }
            lastTick = std::max(lastTick, tick);
        }
        if (!ended) {
            s.error = "track " + std::to_string(t) + " has no end-of-track event";
            return s;
        }
        at = end;
    }
    // Time through the tempo map.
    uint32_t prevTick = 0, micros = 500000;
    double seconds = 0;
    for (const auto& [tick, value] : tempos) {
        // The stretch before a tempo event is timed with the tempo in force until then. At 480
        // ticks a quarter, 960 ticks at 500000 last 960 * 500000 / 480 / 1e6 = 1 second. A tempo
        // at tick 0 adds nothing and just replaces the default.
        seconds += double(tick - prevTick) * micros / s.division / 1e6;
        prevTick = tick;
        micros = value;
    }
    s.seconds = seconds + double(lastTick - prevTick) * micros / s.division / 1e6;
    // One meter, the last one read, serves the whole file. At 480 ticks a quarter, 4/4 gives 1920
    // ticks and 6/8 gives 480 * 4 * 6 / 8 = 1440.
    s.barTicks = s.division * 4 * meterTop / meterBottom;
    std::map<uint32_t, std::vector<uint32_t>> barContents, leadContents;
    for (const Note& n : notes) {
        ++s.notesByChannel[n.channel];
        // The tick is taken within its bar, so a repeated bar packs to the same numbers wherever
        // it stands. Key 60 on channel 1, 480 ticks into the bar, becomes 0x0101E03C.
        const uint32_t packed = (uint32_t(n.channel) << 24) | ((n.tick % s.barTicks) << 8) | uint32_t(n.key);
        barContents[n.tick / s.barTicks].push_back(packed);
        if (n.channel == 0) leadContents[n.tick / s.barTicks].push_back(packed);
    }
    for (auto& [bar, c] : barContents) {
        // Notes arrive track by track; sorted, two bars with the same notes compare equal and the
        // set keeps just one.
        std::sort(c.begin(), c.end());
        s.bars.insert(c);
    }
    for (auto& [bar, c] : leadContents) {
        std::sort(c.begin(), c.end());
        s.leadBars.insert(c);
    }
    for (const auto& [channel, tick] : firstNote) {
        const auto p = firstProgram.find(channel);
        if (p != firstProgram.end() && p->second <= tick) s.programmedChannels.insert(channel);
    }
    s.ok = true;
    return s;
}

// The loudest sample against full scale: 16384 gives about -6 dB. The peak starts at 1 so that
// silence gives about -90 dB and not the logarithm of zero, and the cast to int leaves room for
// the absolute value of -32768.
double peakDb(const std::vector<int16_t>& s) {
    int peak = 1;
    for (int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
    return 20.0 * std::log10(peak / 32768.0);
}

class MusicFiles : public ::testing::TestWithParam<int> {};

} // namespace

TEST_P(MusicFiles, IsAStandardMidiTuneWithStructure) {
    const auto bytes = readData("Midi/" + std::to_string(GetParam()) + ".mid");
    ASSERT_TRUE(bytes) << "Midi/" << GetParam() << ".mid is missing";
    const MidiSummary s = summarise(*bytes);
    ASSERT_TRUE(s.ok) << s.error;

    EXPECT_GE(s.seconds, 90.0);
    EXPECT_LE(s.seconds, 180.0);
    EXPECT_GT(s.notesByChannel.count(9), 0u) << "no drums on channel 10";
    int melodic = 0;
    for (const auto& [channel, count] : s.notesByChannel) {
        if (channel == 9) continue;
        ++melodic;
        EXPECT_TRUE(s.programmedChannels.contains(channel))
            << "channel " << channel + 1 << " plays without a program";
    }
    EXPECT_GE(melodic, 3) << "a tune needs at least melody, harmony and bass";
    // One bar looped is not a tune: the melody and the whole arrangement must keep changing.
    EXPECT_GE(s.leadBars.size(), 16u);
    EXPECT_GE(s.bars.size(), 32u);
}

TEST_P(MusicFiles, PlaysThroughFluidSynthUnderTheEffects) {
    if (!fluid_render::findSoundfont()) GTEST_SKIP() << "no General MIDI soundfont installed";
    const auto path = dataDir() / "Midi" / (std::to_string(GetParam()) + ".mid");
    const auto rendered = fluid_render::render(path, 30.0);
    ASSERT_TRUE(rendered.ok) << "FluidSynth could not play " << path;
    // render() works in blocks of 1024 frames, so 30 seconds come out as 1292 blocks, a few frames
    // over. It stops early when the tune ends, and a tune shorter than 29 seconds fails here.
    ASSERT_GE(rendered.stereo.size(), std::size_t(2 * 29 * rendered.rate));

    // Sound in every second after the first, so the tune has no gaps.
    const std::size_t second = 2 * std::size_t(rendered.rate);
    for (std::size_t at = second; at + second <= rendered.stereo.size(); at += second) {
        double sum = 0;
        for (std::size_t i = at; i < at + second; ++i) sum += double(rendered.stereo[i]) * rendered.stereo[i];
        EXPECT_GT(std::sqrt(sum / second), 30.0) << "silent at second " << at / second;
    }

    // Beneath the loudest effect, the shot, so the game's sounds stay on top.
    const auto shot = readData("wav/37.wav");
    ASSERT_TRUE(shot && shot->size() > 44);
    std::vector<int16_t> shotSamples;
    for (std::size_t i = 44; i + 1 < shot->size(); i += 2)
        shotSamples.push_back(static_cast<int16_t>(le16(*shot, i)));
    // Six decibels less is about half the shot's peak amplitude.
    EXPECT_LT(peakDb(rendered.stereo), peakDb(shotSamples) - 6.0);
}

// These are the numbers in the file names. The loudness test below counts its tracks in a loop of
// its own, so a further tune must be added in both places.
INSTANTIATE_TEST_SUITE_P(Tracks, MusicFiles, ::testing::Values(0, 1, 2));

namespace {

// The mean power of a whole rendering, in dB below full scale.
double meanPowerDb(const std::vector<int16_t>& s) {
    double sum = 0;
    for (int16_t v : s) sum += double(v) * v;
    // The 1e-12 puts silence at -120 dB, and the size of at least 1 keeps an empty rendering from
    // dividing by zero.
    return 10.0 * std::log10(sum / double(std::max<std::size_t>(s.size(), 1)) / (32768.0 * 32768.0) + 1e-12);
}

// Every General MIDI soundfont installed where the game looks, each file once, and the one
// MARSHFIRE_TEST_SOUNDFONT names (to check a soundfont without installing it).
std::vector<std::filesystem::path> installedSoundfonts() {
    std::vector<std::filesystem::path> fonts;
    std::vector<const char*> paths(std::begin(fluid_render::kSoundfonts),
                                   std::end(fluid_render::kSoundfonts));
    if (const char* extra = std::getenv("MARSHFIRE_TEST_SOUNDFONT")) paths.push_back(extra);
    for (const char* path : paths) {
        std::error_code ec;
        // Resolves symbolic links, so two paths that lead to one file compare equal below. A path
        // that does not exist sets ec and is passed over, with no exception.
        const auto real = std::filesystem::canonical(path, ec);
        if (!ec && fluid_is_soundfont(real.c_str()) &&
            std::find(fonts.begin(), fonts.end(), real) == fonts.end())
            fonts.push_back(real);
    }
    return fonts;
}

} // namespace

// The player picks a tune at random: none may stand out, whichever soundfont plays them.
TEST(MusicLoudness, TheThreeTunesAreWithinOneDecibelOfEachOther) {
    const auto fonts = installedSoundfonts();
    if (fonts.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
    for (const auto& font : fonts) {
        std::vector<double> levels;
        for (int track = 0; track < 3; ++track) {
            const auto path = dataDir() / "Midi" / (std::to_string(track) + ".mid");
            // 300 seconds is more than the 180 that the structure test allows, so the mean covers
            // the tune to its end. Half the usual sample rate means half the samples to render.
            const auto rendered = fluid_render::render(path, 300.0, 22050, font.c_str());
            ASSERT_TRUE(rendered.ok) << path << " with " << font;
            levels.push_back(meanPowerDb(rendered.stereo));
        }
        const auto [quietest, loudest] = std::minmax_element(levels.begin(), levels.end());
        // When the quietest and the loudest are within the limit, so is every other pair.
        EXPECT_LE(*loudest - *quietest, 1.0)
            << font << ": " << levels[0] << ", " << levels[1] << ", " << levels[2] << " dB";
    }
}
