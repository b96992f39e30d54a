#pragma once

#include <filesystem>

// Each generator writes its part of the data directory and returns false when it could not.
// Every output is deterministic: the same bytes on every run.
bool generatePictures(const std::filesystem::path& outDir); // 640x480/bmst.bin, bmdt*.bin, board/*.png
bool generateSounds(const std::filesystem::path& outDir);   // wav/0.wav .. wav/68.wav
bool generateMusic(const std::filesystem::path& outDir);    // Midi/0.mid .. Midi/2.mid
bool generatePages(const std::filesystem::path& outDir);    // Data0.dat, Data7.dat, Data9.dat, Data10.dat
// hicolor/NxN/apps/marshfire.png at the usual icon sizes, into their own directory (not the data).
bool generateIcons(const std::filesystem::path& outDir);
