#pragma once

// A sprite bank written by the test: every picture a plain block of one colour, with the sizes
// the game's geometry is worked out for.

#include "files/AssetNumbers.h"
#include "files/SpriteBank.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace testbank {

struct Picture {
    int width = 1;
    int height = 1;
    int type = 0;        // 0 opaque, 1 colour key, 2 with an alpha plane
    uint32_t colour = 0; // 0x00RRGGBB of every pixel
    uint8_t alpha = 0;   // transparency of every pixel of a type-2 picture
};

// The sizes the panorama, the targets and the HUD are laid out for.
inline std::map<int, Picture> gamePictures() {
    std::map<int, Picture> p;
    auto range = [&](int first, int last, int w, int h, int type = 0) {
        for (int n = first; n <= last; ++n) p[n] = Picture{w, h, type, uint32_t(0x102030 + n), 0};
    };
    range(sprite::FarShore, sprite::FarShoreAfter + 3, 128, 160);
    range(sprite::ShoreReeds, sprite::Reeds + 3, 128, 110, 1);
    range(sprite::FrontReeds, sprite::FrontReeds + 1, 160, 266, 1);
    range(sprite::Jetty, sprite::Boat + 2, 160, 40, 1);
    range(sprite::ChannelPiece8, sprite::ChannelOddPiece + 2, 64, 13, 1);
    range(sprite::Ground, sprite::Ground, 128, 160);
    range(sprite::Sky, sprite::Sky, 128, 977, 1);
    range(sprite::GunAtRest, sprite::GunReloaded, 200, 170, 1);
    range(sprite::MuzzleFlash, sprite::MuzzleFlash, 57, 57, 2);
    range(sprite::MissMark, sprite::MissMarkEnd, 40, 40, 2);
    range(sprite::Crosshair, sprite::Crosshair, 31, 31, 1);
    range(sprite::LowCloud, sprite::HighCloud, 60, 30, 1);
    range(sprite::FlightLeft, sprite::FlightRight + 7, 80, 60, 1);
    range(sprite::HeadLeft, sprite::HeadRight + 4, 30, 30, 1);
    range(sprite::TumbleLeft, sprite::FlutterRight + 7, 80, 60, 1);
    range(sprite::Carrier, sprite::Carrier + 7, 96, 96, 1);
    range(sprite::Lantern, sprite::Lantern, 30, 30, 1);
    range(sprite::HitCarrier, sprite::HitCarrier + 4, 80, 80, 1);
    range(sprite::Smoke, sprite::DropsLeft + 19, 16, 16, 2);
    range(sprite::Sparkles, sprite::Sparkles + 19, 24, 24, 2);
    range(sprite::DropLeft, sprite::SpinRight + 6, 80, 60, 1);
    range(sprite::Shell, sprite::Shell, 25, 60, 2);
    range(sprite::Title, sprite::Title + 15, 160, 120);
    range(sprite::HudDigits, sprite::HudDigits + 9, 15, 30, 1);
    range(sprite::HudDash, sprite::HudDash, 8, 30, 1);
    range(sprite::HitsLabel, sprite::HitsLabel, 100, 30, 1);
    range(sprite::GameOverNotice, sprite::GameOverNotice, 300, 100, 1);
    range(sprite::ScoreLabel, sprite::Clock, 60, 30, 1);
    range(sprite::ReadyNotice, sprite::PausedNotice, 300, 100, 1);
    range(sprite::MenuButton, sprite::QuitButton + 1, 24, 24, 1);
    return p;
}

// A bank of the pictures 0..last; numbers not given are 1 x 1.
inline std::unique_ptr<SpriteBank> makeBank(const std::map<int, Picture>& pictures) {
    const int last = pictures.empty() ? 0 : pictures.rbegin()->first;
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (int n = 0; n <= last; ++n) {
        auto it = pictures.find(n);
        const Picture pic = it == pictures.end() ? Picture{} : it->second;
        auto sprite = Sprite::create(pic.width, pic.height, 0xFF00FF, pic.type);
        uint8_t* p = sprite->pixelData();
        for (int i = 0; i < pic.width * pic.height; ++i) {
            *p++ = uint8_t(pic.colour);
            *p++ = uint8_t(pic.colour >> 8);
            *p++ = uint8_t(pic.colour >> 16);
        }
        if (uint8_t* a = sprite->alphaData())
            std::memset(a, pic.alpha, size_t(pic.width) * size_t(pic.height));
        sprites.push_back(std::move(sprite));
    }
    return SpriteBank::fromSprites(std::move(sprites));
}

inline const SpriteBank& gameBank() {
    static const std::unique_ptr<SpriteBank> bank = makeBank(gamePictures());
    return *bank;
}

} // namespace testbank
