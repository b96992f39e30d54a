#pragma once

#include <cstdint>
#include <filesystem>
#include <fluidsynth.h>
#include <memory>
#include <vector>

// Renders a Standard MIDI File offline through FluidSynth with the system's General MIDI
// soundfont, the way the game's music player would play it.
namespace fluid_render {

// In the order the game tries them.
inline constexpr const char* kSoundfonts[] = {
    "/usr/share/sounds/sf2/TimGM6mb.sf2",
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
    "/usr/share/sounds/sf2/FluidR3_GM.sf2",
};

inline const char* findSoundfont() {
    for (const char* path : kSoundfonts) {
        if (std::filesystem::exists(path) && fluid_is_soundfont(path)) return path;
    }
    return nullptr;
}

struct Rendered {
    bool ok = false;
    int rate = 44100;
    std::vector<int16_t> stereo; // interleaved left, right
};

// Renders at most maxSeconds of the file (the whole file when it is shorter), at FluidSynth's
// default gain, with the given soundfont or the first one installed.
inline Rendered render(const std::filesystem::path& midi, double maxSeconds, int rate = 44100,
                       const char* font = findSoundfont()) {
    Rendered out;
    out.rate = rate;
    if (!font || !fluid_is_soundfont(font) || !fluid_is_midifile(midi.c_str())) return out;
    fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
    fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                 delete_fluid_settings);
    fluid_settings_setnum(settings.get(), "synth.sample-rate", rate);
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(new_fluid_synth(settings.get()),
                                                                        delete_fluid_synth);
    if (fluid_synth_sfload(synth.get(), font, 1) == FLUID_FAILED) return out;
    std::unique_ptr<fluid_player_t, decltype(&delete_fluid_player)> player(new_fluid_player(synth.get()),
                                                                           delete_fluid_player);
    if (fluid_player_add(player.get(), midi.c_str()) != FLUID_OK) return out;
    fluid_player_play(player.get());
    constexpr int kBlock = 1024;
    const auto maxFrames = static_cast<long>(maxSeconds * rate);
    std::vector<int16_t> block(2 * kBlock);
    long frames = 0;
    while (frames < maxFrames) {
        fluid_synth_write_s16(synth.get(), kBlock, block.data(), 0, 2, block.data(), 1, 2);
        out.stereo.insert(out.stereo.end(), block.begin(), block.end());
        frames += kBlock;
        const int total = fluid_player_get_total_ticks(player.get());
        if (total > 0 && fluid_player_get_current_tick(player.get()) >= total) break;
    }
    out.ok = true;
    return out;
}

} // namespace fluid_render
