#include "BoardPictures.h"

#include "Png.h"
#include "files/AssetNumbers.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

namespace {

// The pictures the board's pictures are cut from.
constexpr int BackBand = sprite::FarShoreAfter; // four tiles of the far marsh, side by side in the world
constexpr int OtherBackBand = sprite::FarShore; // the four the world puts after them, and before them again
constexpr int MiddleBand = sprite::Reeds;       // four tiles of reeds standing in front of the far marsh
constexpr int CarrierWingsSpread = sprite::Carrier + 3;
constexpr int BandTiles = 4;

RgbaImage blank(int width, int height) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    return image;
}

// Draws top over base with its top-left corner at (x, y): straight alpha, "over".
void drawOver(RgbaImage& base, const RgbaImage& top, int x, int y) {
    for (int ty = 0; ty < top.height; ++ty) {
        const int by = y + ty;
        if (by < 0 || by >= base.height) continue;
        for (int tx = 0; tx < top.width; ++tx) {
            const int bx = x + tx;
            if (bx < 0 || bx >= base.width) continue;
            const uint8_t* s = &top.rgba[(size_t(ty) * size_t(top.width) + size_t(tx)) * 4];
            uint8_t* d = &base.rgba[(size_t(by) * size_t(base.width) + size_t(bx)) * 4];
            const double sa = s[3] / 255.0, da = d[3] / 255.0;
            const double a = sa + da * (1 - sa);
            if (a <= 0) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = uint8_t(std::clamp((s[k] * sa + d[k] * da * (1 - sa)) / a + 0.5, 0.0, 255.0));
            d[3] = uint8_t(a * 255 + 0.5);
        }
    }
}

RgbaImage crop(const RgbaImage& image, int left, int top, int width, int height) {
    RgbaImage out = blank(width, height);
    for (int y = 0; y < height; ++y)
        std::copy_n(&image.rgba[(size_t(top + y) * size_t(image.width) + size_t(left)) * 4],
                    size_t(width) * 4, &out.rgba[size_t(y) * size_t(width) * 4]);
    return out;
}

// A picture drawn around its centre, as the game draws moths and what they carry.
void drawCentred(RgbaImage& base, const Picture& picture, int cx, int cy) {
    drawOver(base, toRgba(picture), cx - picture.width / 2, cy - picture.height / 2);
}

RgbaImage title(std::span<const Picture> bank) {
    RgbaImage image = blank(640, 480);
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            drawOver(image, toRgba(bank[sprite::Title + col + 4 * row]), col * 160, row * 120);
    return image;
}

// The reeds stand on the foot of the far marsh. The world alternates the two groups of the far
// marsh, so a strip of one of each ends where it began and repeats sideways without a seam.
RgbaImage marsh(std::span<const Picture> bank) {
    const Picture& back = bank[BackBand];
    RgbaImage image = blank(back.width * BandTiles * 2, back.height);
    for (int i = 0; i < BandTiles * 2; ++i) {
        const int x = i * back.width;
        drawOver(image, toRgba(bank[(i < BandTiles ? BackBand : OtherBackBand) + i % BandTiles]), x, 0);
        const Picture& reeds = bank[MiddleBand + i % BandTiles];
        drawOver(image, toRgba(reeds), x, back.height - reeds.height);
    }
    return image;
}

// The carrier holds its lantern below its middle, where the world hangs it.
RgbaImage lanternMoth(std::span<const Picture> bank) {
    const Picture& moth = bank[CarrierWingsSpread];
    const Picture& lantern = bank[sprite::Lantern];
    const int height = std::max(moth.height, moth.height / 2 + 24 + lantern.height / 2);
    RgbaImage image = blank(moth.width, height);
    const int cx = moth.width / 2, cy = moth.height / 2;
    drawCentred(image, moth, cx, cy);
    drawCentred(image, lantern, cx - 2, cy + 24);
    return image;
}

// The head is a picture of its own, drawn beside the body's centre as the world does.
RgbaImage flyer(std::span<const Picture> bank) {
    const Picture& body = bank[sprite::FlightRight];
    const Picture& head = bank[sprite::HeadRight];
    const int width = std::max(body.width, body.width / 2 + 26 + head.width / 2);
    RgbaImage image = blank(width, body.height);
    const int cx = body.width / 2, cy = body.height / 2;
    drawCentred(image, body, cx, cy);
    drawCentred(image, head, cx + 26, cy + 1);
    return image;
}

} // namespace

bool exportBoardPictures(std::span<const Picture> bank, const std::filesystem::path& dir) {
    if (bank.size() <= size_t(sprite::Title + 15)) {
        std::fprintf(stderr, "marshfire-assets: the bank is too small for the board's pictures\n");
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const RgbaImage whole = title(bank);
    const std::pair<const char*, RgbaImage> files[] = {
        {"title.png", whole},       {"logo.png", crop(whole, 0, 36, 640, 110)},
        {"marsh.png", marsh(bank)}, {"moth.png", lanternMoth(bank)},
        {"flyer.png", flyer(bank)}, {"lantern.png", toRgba(bank[sprite::Lantern])},
    };
    bool ok = !ec;
    for (const auto& [name, image] : files) {
        if (!writePng(dir / name, image)) {
            std::fprintf(stderr, "marshfire-assets: cannot write %s\n", (dir / name).c_str());
            ok = false;
        }
    }
    return ok;
}
