#pragma once

#include "sound/SoundRecipe.h"

#include <vector>

// Renders a recipe to samples in -1..1: every voice mixed, DC removed, the edges faded so the
// sound starts and ends at silence (loops are instead folded so their end runs into their
// start), and the whole scaled to the recipe's peak level.
[[nodiscard]] std::vector<float> renderSound(const SoundRecipe& recipe);
