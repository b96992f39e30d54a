#include "GeneratedBank.h"

#include <gtest/gtest.h>

TEST(Panorama, PiecesJoinTheWayTheWorldPlacesThem) {
    auto w = [](int n) { return sprite(n).width; };
    auto h = [](int n) { return sprite(n).height; };
    // The sky's tiles span the world exactly and the band spans the sky.
    EXPECT_EQ(w(506), w(469));
    EXPECT_EQ(5120 % w(506), 0);
    EXPECT_GE(44 * w(469), 5120);
    EXPECT_GE(h(506), 537 - 7 * h(469) / 8) << "no gap between sky and band";
    // Groups place their pictures at c * width.
    for (int g : {469, 473, 477, 481})
        for (int c = 1; c < 4; ++c) EXPECT_EQ(w(g + c), w(g)) << g + c;
    EXPECT_EQ(w(477), w(481));
    EXPECT_EQ(w(505), w(477));
    EXPECT_EQ(5120 % w(505), 0);
    // Near pieces: the building loop advances and the reset view is reachable.
    EXPECT_GT(w(485), 100);
    EXPECT_EQ(h(485), h(486));
    EXPECT_GE(h(485), 81);
    // Channel pieces fill each middle tile: the even and the odd one side by side.
    for (int base : {487, 490, 493, 496, 499, 502})
        for (int f = 1; f < 3; ++f) EXPECT_EQ(w(base + f), w(base)) << base + f;
    EXPECT_EQ(w(499) + w(502), w(481));
    EXPECT_EQ(w(493) + w(496), w(481));
    EXPECT_EQ(h(499), h(493));
    // Both shore pieces stand in the special group.
    EXPECT_LE(71 + w(487) + w(490), 4 * w(477));
}
