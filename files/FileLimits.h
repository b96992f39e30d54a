#pragma once

#include <cstdint>

// The most any loader takes from the files it reads, by kind of file. Each is far above what the
// game ships (in brackets) and far below what would hurt a desktop, so that a damaged, hostile or
// sparse file costs at most this much memory and time. A file over its limit is refused like a
// damaged one: the program goes on without it. README.md ("Limits on what is read") says why
// each figure was chosen.
namespace FileLimits {

constexpr uint64_t KiB = 1024;
constexpr uint64_t MiB = 1024 * KiB;

// A page "DataN.dat", read whole and laid out in one pass (4 KB).
constexpr uint64_t PageBytes = 256 * KiB;

// A sound "wav/N.wav", held whole for the life of the bank (1 MB).
constexpr uint64_t SoundFileBytes = 8 * MiB;
// One sound converted for the mixer: 16-bit samples at the mixer's rate (2 MB). A slow,
// narrow file grows up to 96 times in conversion, so the file's limit alone does not bound this.
constexpr uint64_t SoundSamplesBytes = 16 * MiB;
// Every sound of the bank together, as read and as converted (12 MB).
constexpr uint64_t SoundBankBytes = 128 * MiB;

// A tune "Midi/N.mid", read whole by the music worker for each play (23 KB).
constexpr uint64_t TuneBytes = 2 * MiB;
// A tune's rendering "Midi/N.ogg", held whole while the tune is open (2.6 MB).
constexpr uint64_t RenderingBytes = 64 * MiB;

// One picture's plane in the sprite bank (0.4 MB).
constexpr uint64_t BankPictureBytes = 32 * MiB;
// All the planes of the sprite bank together (9 MB).
constexpr uint64_t BankBytes = 256 * MiB;

} // namespace FileLimits
