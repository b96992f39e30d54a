/*
 * Builds the player's MIDI files from song texts: each listed source is loaded, parsed into a
 * Song, encoded and written as its number plus .mid under the Midi folder. A song that fails at
 * any stage does not stop the others, but it makes the result false.
 */
#include "Generators.h"
#include "music/MidiFile.h"
#include "music/SongReader.h"
#include "sound/OutputFile.h"

#include <cstdio>
#include <string>
#include <system_error>

namespace {

struct TrackSource {
    int number;
    const char* file;
};

// The music player plays Midi/0.mid .. Midi/2.mid in random order.
constexpr TrackSource kTracks[] = {
    {0, "reed-lanterns.song"},
    {1, "heron-shuffle.song"},
    {2, "firefly-dash.song"},
};

} // namespace

bool generateMusic(const std::filesystem::path& outDir) {
    const std::filesystem::path source = std::filesystem::path(MARSHFIRE_ASSET_SOURCE_DIR) / "music";
    const std::filesystem::path midiDir = outDir / "Midi";
    std::error_code ec;
    std::filesystem::create_directories(midiDir, ec);
    bool ok = true;
    for (const TrackSource& track : kTracks) {
        const auto text = TextSource::load(source / track.file);
        // A text that did not load passes on as an empty song, so one test covers both failures.
        const auto song = text ? readSong(*text) : std::nullopt;
        if (!song) {
            ok = false;
            continue;
        }
        const auto path = midiDir / (std::to_string(track.number) + ".mid");
        if (!writeFile(path, encodeMidi(*song))) {
            std::fprintf(stderr, "music: cannot write %s\n", path.c_str());
            ok = false;
        }
    }
    return ok;
}
