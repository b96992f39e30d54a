// The sound synthesiser: recipes read from text, loudness and peak normalising, and loops
// whose end runs into their start.
#include "sound/Synth.h"

#include "sound/RecipeBook.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

std::optional<SoundRecipe> recipe(const std::string& text, int number = 1) {
    RecipeBook book;
    if (!book.read(TextSource::fromText("test.sound", text))) return std::nullopt;
    const auto it = book.recipes().find(number);
    if (it == book.recipes().end()) return std::nullopt;
    return it->second;
}

float peakDb(const std::vector<float>& s) {
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return 20.0f * std::log10(peak);
}

} // namespace

TEST(Synth, PeakLevelAndLoudnessAreMet) {
    const auto tone = recipe("sound 1 tone\n  level -12\n  voice sine\n    for 0.5\n    freq 440\n");
    ASSERT_TRUE(tone);
    const auto s = renderSound(*tone);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(0.52 * 44100));
    EXPECT_NEAR(peakDb(s), -12.0f, 0.01f);

    // A steady sine's RMS is 3 dB under its peak, so loudness -15 puts the peak near -12.
    auto loud = *tone;
    loud.loudness = -15;
    EXPECT_NEAR(peakDb(renderSound(loud)), -12.0f, 0.1f);
    // Asking for more than the headroom allows stops at the ceiling.
    loud.loudness = -1;
    EXPECT_NEAR(peakDb(renderSound(loud)), kPeakCeiling, 0.01f);
}

TEST(Synth, LoopsWrapEventsAndJoinTheirEnds) {
    // A click train whose last chirp runs over the end, and a noise bed as long as the loop.
    const auto loop =
        recipe("sound 1 loop\n  rate 22050\n  length 2\n  loop 0.2\n"
               "  voice noise\n    for 2\n    env 0.0005 0 0\n    lowpass 800\n"
               "  voice sine\n    at 1.9\n    for 0.3\n    gain 3\n    env 0.0005 0.3 0\n    freq 1000\n");
    ASSERT_TRUE(loop);
    const auto s = renderSound(*loop);
    ASSERT_EQ(s.size(), 44100u);
    // The chirp's last 0.2 s sound at the start of the loop.
    float head = 0, middle = 0;
    for (std::size_t i = 0; i < 2205; ++i) head = std::max(head, std::abs(s[i]));
    for (std::size_t i = 22050; i < 24255; ++i) middle = std::max(middle, std::abs(s[i]));
    EXPECT_GT(head, 2 * middle);
    // The seam is no bigger a step than the signal takes anywhere else.
    float biggest = 0;
    for (std::size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), biggest);
}

TEST(Synth, VariantsScaleTheRecipeTheyCopy) {
    const char* text = "sound 1 base\n  level -6\n  voice sine\n    at 0.1\n    for 0.2\n    freq 500 250\n"
                       "sound 2 copy\n  like 1\n  pitch 2\n  stretch 0.5\n";
    const auto base = recipe(text, 1), copy = recipe(text, 2);
    ASSERT_TRUE(base && copy);
    ASSERT_EQ(copy->voices.size(), 1u);
    EXPECT_FLOAT_EQ(copy->voices[0].freq.from, 1000);
    EXPECT_FLOAT_EQ(copy->voices[0].freq.to, 500);
    EXPECT_FLOAT_EQ(copy->voices[0].at, 0.05f);
    EXPECT_FLOAT_EQ(copy->voices[0].length, 0.1f);
    EXPECT_EQ(copy->number, 2);
}

TEST(Synth, RecipeMistakesAreReported) {
    const char* const broken[] = {
        "sound 1 x\n  voice sine\n    freq\n",      // no value
        "sound 1 x\n  voice sine\n    freq high\n", // not a number
        "sound 1 x\n  voice organ\n",               // unknown waveform
        "sound 1 x\n  gain 1\n",                    // voice setting before a voice
        "sound 1 x\n  voice sine\n    wobble 3\n",  // unknown setting
        "sound 1 x\n  like 7\n",                    // copies a sound not yet defined
        "sound 1 x\n  rate 48000\n",                // rate the bank does not expect
        "level -3\n",                               // before any sound
        "sound 1 x\nsound 1 y\n",                   // defined twice
    };
    for (const char* text : broken) {
        RecipeBook book;
        EXPECT_FALSE(book.read(TextSource::fromText("test.sound", text))) << text;
    }
}
