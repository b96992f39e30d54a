#pragma once

#include <cstdint>

// The state byte of a dialog screen. The game screen gives the same byte its own meaning.
enum ScreenState : uint8_t {
    ScreenOpening = 0, // just built; its open sequence runs on the next ticks
    ScreenActive = 1,  // accepts keys and mouse
    ScreenClosing = 3, // close sequence running
    ScreenClosed = 4,  // the application pops the screen on its next tick
};
