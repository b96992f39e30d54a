#pragma once

#include "sound/SoundRecipe.h"
#include "sound/TextSource.h"

#include <map>

// Reads sound recipes. A recipe begins with "sound N name"; the keys after it set the sound, and
// after "voice WAVEFORM" they set that voice. "like M" copies an earlier recipe, after which
// "pitch" and "stretch" scale its frequencies and times to make a variant.
class RecipeBook {
public:
    // False (with the errors printed) when a line cannot be read.
    [[nodiscard]] bool read(const TextSource& source);

    [[nodiscard]] const std::map<int, SoundRecipe>& recipes() const { return m_recipes; }

private:
    std::map<int, SoundRecipe> m_recipes;
};
