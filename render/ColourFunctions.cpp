/*
 * Measures and shifts brightness and fills colour ramps, working on each channel separately in
 * fixed point. A colour is split into three integers, scaled or stepped, and packed again by
 * packCapped. Each ramp only chooses a start and a step per entry, and runRamp does the writing.
 * Steps are truncated to 1/256, so a ramp can end slightly short of its target.
 */
#include "render/ColourFunctions.h"

#include "render/Fixed.h"

#include <algorithm>
#include <array>

namespace {

using Channels = std::array<int, 3>; // red, green, blue

Channels split(uint32_t c) {
    return {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
}

uint32_t packCapped(const std::array<Fixed, 3>& v) {
    uint32_t out = 0;
    // Caps before the channel is merged in, or a value above 255 would spill into its neighbour.
    for (const Fixed& f : v) out = out << 8 | uint32_t(std::clamp(f.rounded(), 0, 255));
    return out;
}

// Writes table[first..last] from the accumulators, growing them by step after each entry.
void runRamp(std::array<Fixed, 3> acc, const std::array<Fixed, 3>& step, int first, int last,
             ColourTableOut table) {
    for (int i = first; i <= last; ++i) {
        table[size_t(i)] = packCapped(acc);
        for (size_t c = 0; c < 3; ++c) acc[c] += step[c];
    }
}

std::array<Fixed, 3> fixedChannels(const Channels& ch) {
    return {Fixed::fromInt(ch[0]), Fixed::fromInt(ch[1]), Fixed::fromInt(ch[2])};
}

} // namespace

int brightness(uint32_t colour) {
    const Channels ch = split(colour);
    return (Fixed::fromInt(ch[0] * 10 + ch[1] * 10 + ch[2] * 10) / Fixed::fromInt(30)).rounded();
}

uint32_t withBrightness(uint32_t colour, int target) {
    const Channels ch = split(colour);
    const int l = brightness(colour);
    std::array<Fixed, 3> out{};
    if (target < l) {
        // Nothing is darker than black; black itself (l = 0) would otherwise divide by zero.
        if (target <= 0) return 0;
        const Fixed ratio = Fixed::fromInt(target) / Fixed::fromInt(l);
        for (size_t c = 0; c < 3; ++c) out[c] = Fixed::fromInt(ch[c]) * ratio;
    } else {
        // A brightness of 255 may be a rounded 254.67 (0xFFFFFE). Returning here also keeps 255 -
        // l from being a zero divisor.
        if (l >= 255) return 0xFFFFFF;
        // A target equal to l gives ratio 0 and the same colour. For 0x6496C8 (l = 150) and target
        // 200 the ratio 50/105 is raw 121, which lifts red from 100 to 173.
        const Fixed ratio = Fixed::fromInt(std::min(target, 255) - l) / Fixed::fromInt(255 - l);
        for (size_t c = 0; c < 3; ++c) out[c] = Fixed::fromInt(ch[c]) + Fixed::fromInt(255 - ch[c]) * ratio;
    }
    return packCapped(out);
}

void rampFromBlack(uint32_t colour, ColourTableOut table) {
    const Channels ch = split(colour);
    std::array<Fixed, 3> step{};
    // Channel 200 steps by raw 200, so entry 254 holds 198.
    for (size_t c = 0; c < 3; ++c) step[c] = Fixed::fromInt(ch[c]) / Fixed::fromInt(255);
    runRamp({}, step, 0, 254, table);
}

void rampToWhite(uint32_t colour, ColourTableOut table) {
    const Channels ch = split(colour);
    std::array<Fixed, 3> step{};
    for (size_t c = 0; c < 3; ++c) step[c] = Fixed::fromInt(255 - ch[c]) / Fixed::fromInt(255);
    runRamp(fixedChannels(ch), step, 0, 254, table);
}

void rampThroughColour(uint32_t colour, ColourTableOut table) {
    const Channels ch = split(colour);
    // A colour as bright as white has no upper half: it only rises from black.
    const int l = std::min(brightness(colour), 255);
    if (l > 0) {
        std::array<Fixed, 3> step{};
        for (size_t c = 0; c < 3; ++c) step[c] = Fixed::fromInt(ch[c]) / Fixed::fromInt(l);
        runRamp({}, step, 0, std::min(l, 255) - 1, table);
    }
    if (l < 255) {
        std::array<Fixed, 3> step{};
        for (size_t c = 0; c < 3; ++c) step[c] = Fixed::fromInt(255 - ch[c]) / Fixed::fromInt(255 - l);
        // Starts again from the exact colour at entry l, dropping the error built up below it. For
        // 0x0000FF (l = 85) blue climbs by 3 to 252 at entry 84 and is 255 from entry 85 on.
        runRamp(fixedChannels(ch), step, l, 254, table);
    }
}
