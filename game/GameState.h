#pragma once

#include <cstdint>

// Where the game stands: the game screen's own meaning of its state byte, which the application's
// screen flow reads too.
enum GameState : uint8_t {
    GameReady = 1,
    GamePlaying = 2,
    GameOverState = 3,
    GameDemoState = 5,
    GamePaused = 6,
};
