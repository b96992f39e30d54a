#pragma once

#include "music/Song.h"
#include "sound/TextSource.h"

#include <optional>

// Reads a tune written as text:
//
//   title "Reed Lanterns"
//   tempo 126                      quarter notes per minute
//   meter 4/4
//   track lead channel 1 program 74 volume 100 pan 70 reverb 50 chorus 0
//   pattern lead hook step 8 vel 90 gate 90
//     e5 g5 a5 - c6*2 a5 g5 | d5 - . e5 ^g5 _e5 c5+e5*2 |
//   beat groove step 16
//     kick  x...x...x..xx... |
//     snare ....X.......X... |
//   section verse bars 8
//     lead hook +2 hook        patterns in turn, transposed, repeated to fill the section
//     drums groove
//   form intro verse verse chorus
//
// Notes are a letter, an optional # or b and an octave (c4 is middle C); "+" joins a chord,
// "*N" holds it N steps, "-" holds the last one a step longer, "." rests a step, "^" accents
// and "_" softens. A drum grid has one character a step: x hit, X accent, o soft, . or - rest.
// "|" marks bar lines and is checked against the meter.
[[nodiscard]] std::optional<Song> readSong(const TextSource& source);
