#pragma once

#include <cstdint>
#include <span>

// Colours are 0x00RRGGBB. A colour table (a palette or a ramp) has 256 entries, entry i read as
// its three low bytes in blue, green, red order.
using ColourTable = std::span<const uint32_t, 256>;
using ColourTableOut = std::span<uint32_t, 256>;

// Colour functions, computed in 24.8 fixed point with its rounding ((v + 128) >> 8).

// The rounded mean of the three channels.
[[nodiscard]] int brightness(uint32_t colour);
// The colour scaled toward black (target below its brightness) or toward white (above); a colour
// of brightness 255 gives white.
[[nodiscard]] uint32_t withBrightness(uint32_t colour, int target);

// The ramps write entries 0..254 and leave entry 255 as it was; channels are capped at 255.
// From black up to the colour (reached at the colour's brightness L), then on toward white.
void rampThroughColour(uint32_t colour, ColourTableOut table);
// From black toward the colour.
void rampFromBlack(uint32_t colour, ColourTableOut table);
// From the colour toward white.
void rampToWhite(uint32_t colour, ColourTableOut table);
