#pragma once

class GameScreen;

// Plays the demo like a keyboard player: each tick it picks a target, steers towards it with the
// direction flags, shoots when the target comes into the sight and reloads an empty gun.
class DemoPilot {
public:
    static void run(GameScreen& screen);
};
