#include "GeneratedBank.h"
#include "common/PanoramaLayout.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

panorama::Size sizeOf(int n) {
    const Picture p = sprite(n);
    return {p.width, p.height};
}

// Draws every tile of the three layers at steering units (u, v) into a 640x480 coverage map and
// returns the number of screen pixels no layer painted opaquely (the screen is never cleared,
// so such a pixel would show whatever the last frame left there).
int uncovered(const panorama::Layout& l, double u, double v, std::string& where) {
    std::vector<uint8_t> covered(640 * 480, 0);
    const std::vector<panorama::Tile>* layers[3] = {&l.back, &l.middle, &l.front};
    for (int i = 0; i < 3; ++i) {
        // A layer moves as one: every tile by the same whole-pixel shift.
        const int dx = int(std::floor(panorama::kShareX[i] * u)),
                  dy = int(std::floor(panorama::kShareY[i] * v));
        for (const auto& t : *layers[i]) {
            const Picture p = sprite(t.picture);
            const int x0 = int(t.x) + dx, y0 = int(t.y) + dy;
            if (x0 >= 640 || y0 >= 480 || x0 + p.width <= 0 || y0 + p.height <= 0) continue;
            for (int y = std::max(0, y0); y < std::min(480, y0 + p.height); ++y)
                for (int x = std::max(0, x0); x < std::min(640, x0 + p.width); ++x)
                    if (p.transparencyAt(x - x0, y - y0) == 0) covered[size_t(y * 640 + x)] = 1;
        }
    }
    int holes = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            if (!covered[size_t(y * 640 + x)] && holes++ == 0) {
                std::ostringstream s;
                s << "first hole at screen " << x << "," << y;
                where = s.str();
            }
    return holes;
}

} // namespace

TEST(Panorama, LayersCoverTheScreenAtEveryView) {
    const auto l = panorama::layout(sizeOf, 1);
    const auto r = panorama::viewRange(l, sizeOf);
    // The view a new game starts with must itself be allowed.
    ASSERT_LE(r.minU, panorama::kResetU);
    ASSERT_GE(r.maxU, panorama::kResetU);
    ASSERT_LE(r.minV, panorama::kResetV);
    ASSERT_GE(r.maxV, panorama::kResetV);
    std::vector<double> us, vs;
    for (int i = 0; i <= 6; ++i) {
        us.push_back(r.minU + (r.maxU - r.minU) * i / 6);
        vs.push_back(r.minV + (r.maxV - r.minV) * i / 6);
    }
    us.push_back(panorama::kResetU);
    vs.push_back(panorama::kResetV);
    for (double u : us)
        for (double v : vs) {
            std::string where;
            EXPECT_EQ(uncovered(l, u, v, where), 0) << "view u " << u << " v " << v << ": " << where;
        }
}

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
