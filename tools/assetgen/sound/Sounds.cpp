/*
 * Turns the .sound recipe files under the asset source directory into numbered WAV files. One
 * RecipeBook gathers the recipes of the files in sorted order, and every number below kSoundCount
 * must then have one. Only after that is each recipe rendered and written.
 */
#include "Generators.h"
#include "files/AssetNumbers.h"
#include "sound/OutputFile.h"
#include "sound/RecipeBook.h"
#include "sound/Synth.h"
#include "sound/WaveFile.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Every number the game's sound bank loads.
constexpr int kSoundCount = sound::Count;

std::vector<std::filesystem::path> recipeFiles(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A missing directory sets ec and yields no files, so it shows up later as a missing recipe
    // for each number.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.path().extension() == ".sound") files.push_back(entry.path());
    }
    // Sorted, so "like" may refer to any recipe of an earlier file.
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

bool generateSounds(const std::filesystem::path& outDir) {
    const std::filesystem::path source = std::filesystem::path(MARSHFIRE_ASSET_SOURCE_DIR) / "sounds";
    RecipeBook book;
    bool ok = true;
    for (const auto& file : recipeFiles(source)) {
        const auto text = TextSource::load(file);
        // ok stands last so that a failure in one file does not stop the next from being read and
        // its errors printed.
        ok = text && book.read(*text) && ok;
    }
    for (int n = 0; n < kSoundCount; ++n) {
        if (!book.recipes().contains(n)) {
            std::fprintf(stderr, "sounds: no recipe for sound %d\n", n);
            ok = false;
        }
    }
    if (!ok) return false;

    const std::filesystem::path wavDir = outDir / "wav";
    std::error_code ec;
    std::filesystem::create_directories(wavDir, ec);
    for (const auto& [number, recipe] : book.recipes()) {
        const std::vector<float> samples = renderSound(recipe);
        const auto path = wavDir / (std::to_string(number) + ".wav");
        // A failed write makes the result false, but the remaining sounds are still written.
        if (!writeFile(path, encodeWave(samples, recipe.rate))) {
            std::fprintf(stderr, "sounds: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}
