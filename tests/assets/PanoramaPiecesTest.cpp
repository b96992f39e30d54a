#include "GeneratedBank.h"
#include "files/AssetNumbers.h"

#include <gtest/gtest.h>

TEST(Panorama, PiecesJoinTheWayTheWorldPlacesThem) {
    auto w = [](int n) { return bankPicture(n).width; };
    auto h = [](int n) { return bankPicture(n).height; };
    // The sky's tiles span the world exactly and the band spans the sky.
    EXPECT_EQ(w(sprite::Sky), w(sprite::FarShore));
    EXPECT_EQ(5120 % w(sprite::Sky), 0);
    EXPECT_GE(44 * w(sprite::FarShore), 5120);
    EXPECT_GE(h(sprite::Sky), 537 - 7 * h(sprite::FarShore) / 8) << "no gap between sky and band";
    // Groups place their pictures at c * width.
    for (int g : {sprite::FarShore, sprite::FarShoreAfter, sprite::ShoreReeds, sprite::Reeds})
        for (int c = 1; c < 4; ++c) EXPECT_EQ(w(g + c), w(g)) << g + c;
    EXPECT_EQ(w(sprite::ShoreReeds), w(sprite::Reeds));
    EXPECT_EQ(w(sprite::Ground), w(sprite::ShoreReeds));
    EXPECT_EQ(5120 % w(sprite::Ground), 0);
    // Near pieces: the building loop advances and the reset view is reachable.
    EXPECT_GT(w(sprite::FrontReeds), 100);
    EXPECT_EQ(h(sprite::FrontReeds), h(sprite::FrontReeds + 1));
    EXPECT_GE(h(sprite::FrontReeds), 81);
    // Channel pieces fill each middle tile: the even and the odd one side by side.
    for (int base : {sprite::Jetty, sprite::Boat, sprite::ChannelPiece8, sprite::ChannelPiece9,
                     sprite::ChannelEvenPiece, sprite::ChannelOddPiece})
        for (int f = 1; f < 3; ++f) EXPECT_EQ(w(base + f), w(base)) << base + f;
    EXPECT_EQ(w(sprite::ChannelEvenPiece) + w(sprite::ChannelOddPiece), w(sprite::Reeds));
    EXPECT_EQ(w(sprite::ChannelPiece8) + w(sprite::ChannelPiece9), w(sprite::Reeds));
    EXPECT_EQ(h(sprite::ChannelEvenPiece), h(sprite::ChannelPiece8));
    // Both shore pieces stand in the special group.
    EXPECT_LE(71 + w(sprite::Jetty) + w(sprite::Boat), 4 * w(sprite::ShoreReeds));
}
