#include "common/Png.h"
#include "files/AssetNumbers.h"
#include "files/SpriteBank.h"
#include "game/FixedRandom.h"
#include "game/GameRules.h"
#include "game/GameWorld.h"
#include "render/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

// A fast moth's trail, drawn with the generated pictures as the world lays them: one trail picture
// every tick, which must join the one before at every level's slowest and fastest speed.

namespace {

// A strip of world over black: world x from originX on, the trail's centre line on its row.
struct Strip {
    Strip(int originX, int width) : surface(width, 40), originX(originX) { surface.fill(0); }
    Surface surface;
    int originX;
    int row = 20;
};

// Draws the visible trail pictures of t into the strip.
void drawTrail(Strip& strip, const Target& t, const SpriteBank& bank) {
    SurfaceLock lock(strip.surface);
    for (const WorldObject& piece : t.trail) {
        if (!piece.visible) continue;
        WorldObject o = piece;
        o.x = piece.worldX - Fixed::fromInt(strip.originX);
        o.y = Fixed::fromInt(strip.row);
        o.draw(strip.surface, bank);
    }
}

int redAt(const Strip& s, int worldX) {
    return int(s.surface.getPixel(worldX - s.originX, s.row) >> 16);
}

std::string savePicture(const Strip& s, const std::string& name) {
    RgbaImage image{s.surface.width(), s.surface.height(), {}};
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const uint32_t c = s.surface.getPixel(x, y);
            image.rgba.insert(image.rgba.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), 255});
        }
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("marshfire-" + name + ".png");
    return writePng(path, image) ? path.string() : "(not written)";
}

} // namespace

TEST(FastTrail, ConsecutiveTrailPicturesJoinAtEveryLevelsSpeeds) {
    auto bank = SpriteBank::load(MARSHFIRE_TEST_BINARY_DIR "/data/640x480",
                                 [](std::string_view, std::string_view) {});
    ASSERT_TRUE(bank && bank->get(sprite::Ember)) << "no generated bank";
    // Each level's fast flyers move base..3 x base pixels a tick.
    for (int level : {LevelNovice, LevelExpert, LevelMaster})
        for (int speed : {levelTable(level).fastBase, 3 * levelTable(level).fastBase})
            for (int direction : {1, -1}) {
                FixedRandom random(99);
                GameWorld world;
                world.create(*bank, random, nullptr);
                world.setRules(GameType::Blitz, level);
                world.reset();
                world.setShown(true);
                Target& t = world.targets()[0];
                for (int tries = 0; tries < 500 && !t.fast; ++tries) t.setKind(TargetClimbing);
                ASSERT_TRUE(t.fast);
                t.velocityX = Fixed::fromInt(direction * speed);
                t.worldX = 2560 - direction * 12 * speed;
                t.worldY = 500;
                for (int i = 0; i < 25; ++i) t.tick();

                // The pictures in the order laid, newest first; their centres one tick's flight apart.
                std::vector<const WorldObject*> laid;
                for (int back = 1; back <= Target::TrailCount; ++back) {
                    const WorldObject& o =
                        t.trail[size_t((t.trailSlot - back + Target::TrailCount) % Target::TrailCount)];
                    if (o.visible) laid.push_back(&o);
                }
                ASSERT_GE(laid.size(), 10u);
                const int left = std::min(laid.front()->worldX.toInt(), laid.back()->worldX.toInt()) - 200;
                const int right = std::max(laid.front()->worldX.toInt(), laid.back()->worldX.toInt()) + 200;
                Strip strip(left, right - left);
                drawTrail(strip, t, *bank);
                std::ostringstream where;
                where << "level " << level << ", " << speed * direction << " pixels a tick";

                // Between the centres of consecutive pictures the trail's centre line never dips
                // below half of what the older one shows at its centre: no gap, no dotted line.
                bool joined = true;
                for (size_t k = 0; k + 1 < laid.size() && joined; ++k) {
                    const int a = laid[k]->worldX.toInt(), b = laid[k + 1]->worldX.toInt();
                    ASSERT_EQ(std::abs(a - b), speed) << where.str();
                    const int floor = redAt(strip, b) / 2;
                    for (int x = std::min(a, b); x <= std::max(a, b); ++x)
                        if (redAt(strip, x) < floor) {
                            ADD_FAILURE()
                                << where.str() << ": the trail dips to " << redAt(strip, x) << " at "
                                << x - t.worldX << " from the moth, between pictures " << k << " and "
                                << k + 1 << " (" << savePicture(strip, "fast-trail") << ")";
                            joined = false;
                            break;
                        }
                }

                // The newest picture comes out from under the moth and never runs ahead of it.
                const int half = pictureWidth(*bank, sprite::Ember) / 2;
                const int front = laid.front()->worldX.toInt() + direction * half;
                const int behind = (t.worldX - front) * direction;
                EXPECT_GE(behind, 0) << where.str() << ": the trail starts ahead of the moth";
                EXPECT_LT(behind, pictureWidth(*bank, t.pictureNumber()) / 2)
                    << where.str() << ": the trail starts clear of the moth";
            }
}
