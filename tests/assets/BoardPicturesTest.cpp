// The pictures the contest board serves are cut from the generated bank: the title as the player
// sees it, and moths with what the world draws beside them.
#include "common/BoardPictures.h"

#include "GeneratedBank.h"
#include "common/Png.h"
#include "files/AssetNumbers.h"
#include "tests/support/TempDirectory.h"

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <vector>

namespace {

const std::filesystem::path kBoardDir = MARSHFIRE_TEST_BINARY_DIR "/data/board";

uint32_t rgbAt(const RgbaImage& image, int x, int y) {
    const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
}
uint8_t alphaAt(const RgbaImage& image, int x, int y) {
    return image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4 + 3];
}

} // namespace

TEST(BoardPictures, TheBuildWritesEachPictureWhole) {
    struct Case {
        const char* file;
        int width, height;
        bool opaque; // a backdrop; otherwise a cut-out with clear corners
    } cases[] = {
        {"title.png", 640, 480, true}, {"logo.png", 640, 110, true},   {"marsh.png", 1024, 160, true},
        {"moth.png", 124, 120, false}, {"flyer.png", 124, 120, false}, {"lantern.png", 24, 30, false},
    };
    for (const auto& c : cases) {
        RgbaImage image;
        ASSERT_TRUE(readPng(kBoardDir / c.file, image)) << c.file;
        EXPECT_EQ(image.width, c.width) << c.file;
        EXPECT_EQ(image.height, c.height) << c.file;
        int clear = 0;
        for (size_t i = 3; i < image.rgba.size(); i += 4) clear += image.rgba[i] == 0;
        if (c.opaque) {
            EXPECT_EQ(clear, 0) << c.file << " shows the page through it";
        } else {
            EXPECT_EQ(alphaAt(image, 0, 0), 0) << c.file;
            EXPECT_EQ(alphaAt(image, c.width - 1, c.height - 1), 0) << c.file;
            EXPECT_LT(clear, c.width * c.height) << c.file << " is empty";
        }
    }
}

TEST(BoardPictures, TheTitleIsTheGamesOwnPixelForPixel) {
    RgbaImage title, logo;
    ASSERT_TRUE(readPng(kBoardDir / "title.png", title));
    ASSERT_TRUE(readPng(kBoardDir / "logo.png", logo));
    // One pixel of every tile, and the logo is the title's strip from row 36.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            const Picture tile = bankPicture(sprite::Title + col + 4 * row);
            ASSERT_EQ(tile.width, 160);
            EXPECT_EQ(rgbAt(title, col * 160 + 37, row * 120 + 61), tile.colourAt(37, 61))
                << col << ',' << row;
        }
    for (int y = 0; y < logo.height; y += 9)
        for (int x = 0; x < logo.width; x += 13)
            ASSERT_EQ(rgbAt(logo, x, y), rgbAt(title, x, y + 36)) << x << ',' << y;
}

TEST(BoardPictures, AMothHoldsItsLanternWhereTheWorldHangsIt) {
    // A fixture bank: a grey carrier with one clear row in it, and a red lantern.
    std::vector<Picture> bank(sprite::Title + 16, Picture::filled(1, 1, 0, 0));
    for (int i = sprite::Title; i < sprite::Title + 16; ++i)
        bank[size_t(i)] = Picture::filled(160, 120, 0, 0x203040);
    for (int i = sprite::FarShoreAfter; i < sprite::FarShoreAfter + 4; ++i)
        bank[size_t(i)] = Picture::filled(128, 160, 0, 0x402030);
    for (int i = sprite::FarShore; i < sprite::FarShore + 4; ++i)
        bank[size_t(i)] = Picture::filled(128, 160, 0, 0x302040);
    for (int i = sprite::Reeds; i < sprite::Reeds + 4; ++i)
        bank[size_t(i)] = Picture::filled(128, 110, 2, 0x00ff00, 255);
    bank[sprite::FlightRight] = Picture::filled(40, 30, 2, 0x0000ff);
    bank[sprite::HeadRight] = Picture::filled(10, 10, 2, 0xffff00);
    bank[sprite::Carrier + 3] = Picture::filled(40, 30, 2, 0x808080);
    for (int x = 0; x < 40; ++x) bank[sprite::Carrier + 3].alpha[size_t(20 * 40 + x)] = 255;
    bank[sprite::Lantern] = Picture::filled(6, 8, 2, 0xff0000);

    TempDirectory dir;
    ASSERT_TRUE(exportBoardPictures(bank, dir.path()));
    RgbaImage moth, flyer, marsh;
    ASSERT_TRUE(readPng(dir.path() / "moth.png", moth));
    ASSERT_TRUE(readPng(dir.path() / "flyer.png", flyer));
    ASSERT_TRUE(readPng(dir.path() / "marsh.png", marsh));

    // The lantern is centred 2 left of and 24 below the moth's centre (20, 15): x 15..20, y 35..42,
    // which makes the picture taller than the moth.
    ASSERT_EQ(moth.width, 40);
    ASSERT_EQ(moth.height, 43);
    EXPECT_EQ(rgbAt(moth, 15, 35), 0xff0000u);
    EXPECT_EQ(rgbAt(moth, 20, 42), 0xff0000u);
    EXPECT_EQ(alphaAt(moth, 21, 38), 0);
    EXPECT_EQ(rgbAt(moth, 10, 10), 0x808080u);
    EXPECT_EQ(alphaAt(moth, 10, 20), 0) << "the carrier's clear row stays clear";
    // The head is centred 26 right of the body's centre and 1 below: x 41..50, y 11..20.
    ASSERT_EQ(flyer.width, 51);
    EXPECT_EQ(rgbAt(flyer, 45, 16), 0xffff00u);
    EXPECT_EQ(rgbAt(flyer, 5, 5), 0x0000ffu);
    // One group of the far marsh and then the other; reeds that are wholly clear leave it as it is.
    ASSERT_EQ(marsh.width, 1024);
    EXPECT_EQ(rgbAt(marsh, 300, 150), 0x402030u);
    EXPECT_EQ(rgbAt(marsh, 700, 150), 0x302040u);
    EXPECT_EQ(alphaAt(marsh, 300, 150), 255);

    EXPECT_FALSE(exportBoardPictures(std::span(bank).first(sprite::Title), dir.path()))
        << "a bank without the title";
}
