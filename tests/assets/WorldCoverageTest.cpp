#include "common/PanoramaLayout.h"
#include "files/AssetNumbers.h"
#include "files/SpriteBank.h"
#include "game/FixedRandom.h"
#include "game/GameWorld.h"
#include "render/Surface.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>
#include <vector>

namespace {

class WorldCoverage : public ::testing::Test {
protected:
    void SetUp() override {
        bank = SpriteBank::load(MARSHFIRE_TEST_BINARY_DIR "/data/640x480",
                                [](std::string_view, std::string_view) {});
        ASSERT_TRUE(bank && bank->get(sprite::Sky)) << "no generated bank";
        world.create(*bank, random, nullptr);
        world.setRules(GameType::Crossfire, 0);
        world.reset();
        world.setShown(true);
    }

    // Draws the three layers as the world holds them over a screen filled with a sentinel colour,
    // twice with different sentinels (a picture may contain one of them), and describes the
    // pixels still showing the sentinel both times: the screen is never cleared in play, so
    // they would show whatever the last frame left.
    std::string holes() {
        std::vector<int> count(640 * 480, 0);
        for (uint32_t sentinel : {0xFF00FFu, 0x01FE02u}) {
            Surface s(640, 480);
            s.fill(sentinel);
            {
                SurfaceLock lock(s);
                for (const TileStrip* layer : {&world.backLayer(), &world.middleLayer(), &world.frontLayer()})
                    for (int i = 0; i < layer->count(); ++i) layer->tile(i).draw(s, *bank);
            }
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 640; ++x) count[size_t(y * 640 + x)] += s.getPixel(x, y) == sentinel;
        }
        int n = 0, fx = 0, fy = 0;
        for (int i = 0; i < 640 * 480; ++i)
            if (count[size_t(i)] == 2 && n++ == 0) {
                fx = i % 640;
                fy = i / 640;
            }
        if (n == 0) return {};
        std::ostringstream out;
        out << n << " uncovered pixels, the first at " << fx << "," << fy << " with the camera at "
            << world.cameraX() << "," << world.cameraY();
        return out.str();
    }

    std::unique_ptr<SpriteBank> bank;
    FixedRandom random{1};
    GameWorld world;
};

} // namespace

TEST_F(WorldCoverage, LayersCoverTheScreenAtTheExtremesAndBetween) {
    EXPECT_EQ(holes(), "") << "at the start of a game";
    // Walk the view to each corner of its range in steps of mixed sizes, looking on the way
    // and where the clamps stop it.
    struct Walk {
        int dx, dy;
    } walks[] = {{12, 0}, {0, 3}, {-12, 0}, {0, -3}, {12, 0}, {7, -2}, {-9, 3}};
    for (const Walk& w : walks) {
        for (int step = 0; step < 600; ++step) {
            const bool moved = world.scroll(Fixed::fromInt(w.dx), Fixed::fromInt(w.dy), false, false);
            if (step % 40 == 0 || !moved) {
                EXPECT_EQ(holes(), "") << "walking " << w.dx << "," << w.dy << " step " << step;
            }
            if (!moved) break;
        }
    }
}

TEST_F(WorldCoverage, ThePreviewLayoutMatchesTheWorld) {
    // marshfire-bank lays the panorama out by the same rules; its previews are only worth
    // looking at while it agrees with the game.
    const auto size = [this](int n) {
        const Sprite* s = bank->get(n);
        return panorama::Size{s ? s->width() : 0, s ? s->height() : 0};
    };
    const panorama::Layout l = panorama::layout(size, 1);
    const auto compare = [&](const std::vector<panorama::Tile>& tiles, const TileStrip& strip, double shareX,
                             double shareY, const char* name) {
        ASSERT_EQ(int(tiles.size()), strip.count()) << name;
        const int dx = int(std::floor(shareX * panorama::kResetU)),
                  dy = int(std::floor(shareY * panorama::kResetV));
        for (int i = 0; i < strip.count(); ++i) {
            const DisplayObject& t = strip.tile(i);
            ASSERT_EQ(tiles[size_t(i)].picture, t.pictureNumber()) << name << " tile " << i;
            EXPECT_EQ(int(tiles[size_t(i)].x) + dx, t.x.toInt()) << name << " tile " << i;
            EXPECT_EQ(int(tiles[size_t(i)].y) + dy, t.y.toInt()) << name << " tile " << i;
        }
    };
    compare(l.back, world.backLayer(), 8, 9, "back");
    compare(l.middle, world.middleLayer(), 6, 9, "middle");
    // The near layer's pieces come from the game's own draws, so only its extent is compared.
    EXPECT_GT(world.frontLayer().count(), 100);
}
