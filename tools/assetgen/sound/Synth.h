#pragma once

#include "sound/SoundRecipe.h"

#include <vector>

inline constexpr float kPeakCeiling = -1.5f; // dBFS

// Renders a recipe to samples in -1..1: every voice mixed, DC removed, the edges faded so the
// sound starts and ends at silence (loops are instead folded so their end runs into their
// start), and the whole scaled to the recipe's loudness (the RMS of its loudest 100 ms) or, without
// one, to its peak level. The peak never exceeds kPeakCeiling.
[[nodiscard]] std::vector<float> renderSound(const SoundRecipe& recipe);
