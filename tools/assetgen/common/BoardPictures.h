#pragma once

#include "Picture.h"

#include <filesystem>
#include <span>

// The pictures the contest board's pages and greeting cards are made of, cut and put together from
// the finished bank (artists' overrides included), so the board looks like the game it serves.
// Written as PNG files into dir: title.png (the marsh at dusk with the name), logo.png (the name
// alone, on its sky), marsh.png (a strip of the marsh that repeats sideways), moth.png (a lantern
// moth with its lantern), flyer.png (a flying moth) and lantern.png.
bool exportBoardPictures(std::span<const Picture> bank, const std::filesystem::path& dir);
