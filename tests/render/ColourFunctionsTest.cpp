/*
 * Pins the brightness, recolouring and ramp functions to small tables of worked values, then runs
 * them beside the reference renderer on 3000 random colours. The tables fix the rounding and the
 * limits, and the random rounds cover the ground between. Colours whose brightness rounds to 255
 * skip two of the reference comparisons; the last test takes one such colour by itself.
 */
#include "render/ColourFunctions.h"

#include "RandomPictures.h"
#include "reference/ReferenceRenderer.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// The three channels are averaged and rounded to nearest: 0x4040FF gives 383 / 3 = 127.67, so 128,
// while a lone channel of 1 gives 0.33, so 0, and one of 2 gives 0.67, so 1.
TEST(ColourFunctions, BrightnessIsTheRoundedMean) {
    struct Case {
        uint32_t colour;
        int brightness;
    } cases[] = {{0x000000, 0}, {0xFFFFFF, 255}, {0x4040FF, 128},
                 {0x010000, 0}, {0x020000, 1},   {0x666666, 102}};
    for (const auto& c : cases) EXPECT_EQ(brightness(c.colour), c.brightness) << std::hex << c.colour;
}

TEST(ColourFunctions, WithBrightnessScalesTowardBlackOrWhite) {
    struct Case {
        uint32_t colour;
        int target;
        uint32_t expected;
    } cases[] = {
        {0x4040FF, 128, 0x4040FF}, // already that bright
        {0x666666, 204, 0xCCCCCC},  {0x666666, 51, 0x333333},
        {0x808080, 0, 0x000000},    {0x000000, 255, 0xFFFFFF},
        {0xFFFFFF, 255, 0xFFFFFF}, // white has nowhere to go
        {0xFFFFFE, 255, 0xFFFFFF},  {0x000000, -1, 0x000000},
        {0x000000, -300, 0x000000},                           // black has nowhere darker to go
        {0x010101, -5, 0x000000},   {0x666666, -1, 0x000000}, // below black is black
        {0x666666, 999, 0xFFFFFF},                            // above white is white
    };
    // Darkening 0x66 from 102 to 51 halves it to 0x33. Lightening from 102 to 204 covers 102 of
    // the 153 steps left to white, which gives 0xCC.
    for (const auto& c : cases)
        EXPECT_EQ(withBrightness(c.colour, c.target), c.expected)
            << std::hex << c.colour << " to " << std::dec << c.target;
}

TEST(ColourFunctions, RampsRunFromTheirStartAndLeaveTheLastEntry) {
    std::array<uint32_t, 256> t{};
    // A marker that has to survive all three ramps below, since they share this table and write
    // entries 0 to 254 only.
    t[255] = 0x123456;
    rampFromBlack(0xFFFFFF, t);
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[254], 0xFEFEFEu);
    EXPECT_EQ(t[255], 0x123456u);

    rampToWhite(0x000000, t);
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[128], 0x808080u);
    EXPECT_EQ(t[255], 0x123456u);

    rampThroughColour(0x4040FF, t); // brightness 128
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(t[128], 0x4040FFu);
    EXPECT_EQ(t[255], 0x123456u);
    // Equal neighbours are allowed because blue is already 255 at entry 128 and can climb no
    // further.
    for (int i = 1; i < 255; ++i) {
        EXPECT_GE(t[size_t(i)] & 0xFF, t[size_t(i - 1)] & 0xFF) << i; // every channel rises
        EXPECT_GE(t[size_t(i)] >> 16, t[size_t(i - 1)] >> 16) << i;
    }
}

TEST(ColourFunctions, MatchTheReferenceOnRandomColours) {
    const uint32_t seed = testSeed(99);
    std::cout << "seed " << seed << " (MARSHFIRE_TEST_SEED replays it)\n";
    RandomPictures rnd(seed);
    for (int round = 0; round < 3000; ++round) {
        uint32_t colour = uint32_t(rnd.between(0, 0xFFFFFF));
        if (rnd.chance(10))
            colour = uint32_t(rnd.pick({0x000000, 0xFFFFFF, 0xFEFEFE, 0x010101, 0xFF0000, 0x00FF00}));
        const int target = rnd.between(0, 255);
        const int l = brightness(colour);
        ASSERT_EQ(l, reference::brightness(colour)) << std::hex << colour;
        // At brightness 255 there is no distance left to white to scale over, so such colours are
        // not compared here.
        if (l < 255) {
            ASSERT_EQ(withBrightness(colour, target), reference::withBrightness(colour, target))
                << std::hex << colour << " to " << std::dec << target;
        }

        std::array<uint32_t, 256> fast{}, slow{};
        rampFromBlack(colour, fast);
        reference::rampFromBlack(colour, slow);
        ASSERT_EQ(fast, slow) << "from black " << std::hex << colour;
        rampToWhite(colour, fast);
        reference::rampToWhite(colour, slow);
        ASSERT_EQ(fast, slow) << "to white " << std::hex << colour;
        if (l < 255) {
            rampThroughColour(colour, fast);
            reference::rampThroughColour(colour, slow);
            ASSERT_EQ(fast, slow) << "through " << std::hex << colour;
        }
    }
}

// The mean of 0xFFFFFE is 254.67, which rounds to 255. The turning point then falls on the entry
// that ramps leave alone, and no part toward white remains.
TEST(ColourFunctions, AColourAsBrightAsWhiteRampsFromBlackOnly) {
    std::array<uint32_t, 256> through{}, fromBlack{};
    rampThroughColour(0xFFFFFE, through);
    rampFromBlack(0xFFFFFE, fromBlack);
    EXPECT_EQ(through, fromBlack);
}

} // namespace
