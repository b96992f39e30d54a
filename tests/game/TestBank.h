#pragma once

// A sprite bank written by the test: every picture a plain block of one colour, with the sizes
// the game's geometry is worked out for.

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
    range(469, 476, 128, 160);
    range(477, 484, 128, 110, 1);
    range(485, 486, 160, 266, 1);
    range(487, 492, 160, 40, 1);
    range(493, 504, 64, 13, 1);
    range(505, 505, 128, 160);
    range(506, 506, 128, 977, 1);
    range(507, 510, 200, 170, 1);
    range(511, 511, 57, 57, 2);
    range(512, 526, 40, 40, 2);
    range(527, 527, 31, 31, 1);
    range(528, 529, 60, 30, 1);
    range(530, 545, 80, 60, 1);
    range(546, 555, 30, 30, 1);
    range(556, 589, 80, 60, 1);
    range(590, 597, 96, 96, 1);
    range(598, 598, 30, 30, 1);
    range(599, 603, 80, 80, 1);
    range(604, 670, 16, 16, 2);
    range(611, 630, 24, 24, 2);
    range(671, 688, 80, 60, 1);
    range(689, 689, 25, 60, 2);
    range(690, 705, 160, 120);
    range(706, 715, 15, 30, 1);
    range(716, 716, 8, 30, 1);
    range(717, 717, 100, 30, 1);
    range(718, 718, 300, 100, 1);
    range(719, 721, 60, 30, 1);
    range(722, 724, 300, 100, 1);
    range(725, 736, 24, 24, 1);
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
