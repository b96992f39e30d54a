#pragma once

#include <cstdint>

// How a hit target falls. The first three are chosen when it is hit; a second shot turns a
// tumbling target into a spinning one and a fluttering one into a dropping one, and a plummeting
// one only falls faster.
enum class FallStyle : uint8_t {
    Tumbling,   // rolls over, wings closing
    Plummeting, // nose down with a smoke trail; every hit fast flyer and carrier
    Fluttering, // flips over, then drifts down like a leaf
    Spinning,   // shot again while tumbling
    Dropping,   // shot again while fluttering: curled, straight down
};
