#pragma once

#include "music/Song.h"

#include <cstdint>
#include <vector>

// A format-1 Standard MIDI File: a conductor track (name, tempo, meter) and one track per song
// track with its program, volume, pan and effect sends before the notes.
[[nodiscard]] std::vector<uint8_t> encodeMidi(const Song& song);
