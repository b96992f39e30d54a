/*
 * Pins the numbers drawn from a known seed, the inclusive ends of a range and the answer for empty
 * spans.
 */
#include "game/FixedRandom.h"

#include <gtest/gtest.h>

TEST(FixedRandom, FollowsTheStandardExampleGenerator) {
    FixedRandom r(1);
    EXPECT_EQ(r.next(), 16838);
    EXPECT_EQ(r.next(), 5758);
    EXPECT_EQ(r.next(), 10113);
}

TEST(FixedRandom, RangesIncludeBothEnds) {
    FixedRandom r(12345);
    bool sawLo = false, sawHi = false;
    // The range holds 41 values, so 2000 draws leave ample room to meet both ends.
    for (int i = 0; i < 2000; ++i) {
        int v = r.range(-100, -60);
        ASSERT_GE(v, -100);
        ASSERT_LE(v, -60);
        sawLo |= v == -100;
        sawHi |= v == -60;
        int b = r.below(2);
        ASSERT_TRUE(b == 0 || b == 1);
        ASSERT_EQ(r.below(1), 0);
    }
    EXPECT_TRUE(sawLo && sawHi);
}

TEST(FixedRandom, EmptySpansGiveTheirLowEndInsteadOfDividingByZero) {
    FixedRandom r(7);
    EXPECT_EQ(r.below(0), 0);
    EXPECT_EQ(r.range(5, 4), 5);
}
