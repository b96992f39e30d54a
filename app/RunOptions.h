#pragma once

#include <optional>

// What the command line changes for one run only. The options record keeps the player's own
// choices: nothing here is ever written into it.
struct RunOptions {
    std::optional<bool> fullScreen; // over the stored full-screen option, at start-up
    bool music = true;              // false: no music at all, whatever the options say
    bool sound = true;              // false: no sound effects, whatever the options say

    friend bool operator==(const RunOptions&, const RunOptions&) = default;
};
