#include "PanoramaLayout.h"

#include "files/AssetNumbers.h"

#include <algorithm>
#include <cstdint>

namespace panorama {
namespace {

// The game's generator (the C library's example rand), for the near layer's choices.
struct Lcg {
    uint32_t state;
    int next() {
        state = state * 1103515245u + 12345u;
        return int((state >> 16) & 0x7FFF);
    }
    int range(int lo, int hi) { return lo + next() % (hi - lo + 1); }
};

double lastRight(const std::vector<Tile>& tiles, const SizeOf& size) {
    return tiles.back().x + size(tiles.back().picture).width;
}

} // namespace

Layout layout(const SizeOf& size, unsigned frontSeed) {
    Layout l;
    // Back: twelve band groups at y = 537 - 7/8 of the band's height, the first one group to
    // the left of the origin, then the sky from the origin. The first band tile itself is moved
    // onto the origin by the later appends; the sky covers it there.
    const Size band = size(sprite::FarShore);
    const double bandY = 537 - (band.height * 7 / 8);
    for (int g = 0; g < 12; ++g) {
        const int first = g % 2 == 0 ? sprite::FarShoreAfter : sprite::FarShore;
        for (int c = 0; c < 4; ++c)
            l.back.push_back({first + c, (g - 1) * 4.0 * band.width + c * band.width, bandY});
    }
    l.back.front().x = 0;
    l.back.front().y = 0;
    const Size sky = size(sprite::Sky);
    for (int k = 0; k < 5120 / sky.width; ++k) l.back.push_back({sprite::Sky, double(k * sky.width), 0});

    // Middle: ten reed groups from the bounds' corner, the special one fifth, then the ground.
    const Size reeds = size(sprite::Reeds);
    const double top = 522;
    for (int g = 0; g < 10; ++g)
        for (int c = 0; c < 4; ++c)
            l.middle.push_back(
                {(g == 4 ? sprite::ShoreReeds : sprite::Reeds) + c, (g * 4.0 + c) * reeds.width, top});
    const Size ground = size(sprite::Ground);
    const double groundY = top + reeds.height + size(sprite::ChannelPiece8).height;
    for (int k = 0; k < 5120 / ground.width; ++k)
        l.middle.push_back({sprite::Ground, double(k * ground.width), groundY});

    // Channel pieces: even ones on middle tile i/2, 110 below its top; odd ones right after.
    for (int i = 0; i <= 20; ++i) {
        int picture = i % 2 ? sprite::ChannelOddPiece : sprite::ChannelEvenPiece;
        if (i == 8) picture = sprite::ChannelPiece8;
        if (i == 9) picture = sprite::ChannelPiece9;
        if (i % 2 == 0)
            l.channel.push_back({picture, l.middle[size_t(i / 2)].x, l.middle[size_t(i / 2)].y + 110});
        else
            l.channel.push_back({picture, lastRight(l.channel, size), l.channel.back().y});
    }
    l.shore.push_back({sprite::Jetty, l.middle[16].x + 71, l.middle[0].y + 123});
    l.shore.push_back({sprite::Boat, lastRight(l.shore, size), l.shore.back().y});

    // Front: overlapping near pieces while the running length stays within the world.
    Lcg rng{frontSeed};
    const double frontY = 750;
    int length = -5120;
    int gap = -100;
    while (length <= 5120 && l.front.size() < 200) {
        const int picture = sprite::FrontReeds + rng.range(0, 1);
        if (l.front.empty())
            l.front.push_back({picture, 0, frontY});
        else
            l.front.push_back({picture, lastRight(l.front, size) + gap, frontY});
        length += size(picture).width + gap;
        gap = rng.range(-100, -60);
    }
    return l;
}

} // namespace panorama
