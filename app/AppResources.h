#pragma once

#include "game/FixedRandom.h"
#include "text/StringTable.h"
#include "text/UiTheme.h"

#include <cstdint>

class SpriteBank;

// The objects every screen shares, owned by the application: the interface texts, the two random
// generators (the game uses the first, the interface the second) and the interface theme over the
// sprite bank. The player's options are the profile's (app/PlayerProfile.h); the sine table is
// fixed data (render/SineTable.h).
struct AppResources {
    // Both generators start from seed, the system tick count at start-up. The texts are in the
    // default options' language until the stored options are read.
    AppResources(const SpriteBank* bank, uint32_t seed);

    StringTable strings;
    FixedRandom gameRandom;
    FixedRandom uiRandom;
    UiTheme theme;
};
