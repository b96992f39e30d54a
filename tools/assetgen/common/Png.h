#pragma once

#include "Picture.h"

#include <cstdint>
#include <filesystem>
#include <vector>

// 8-bit RGBA images for previews and artists' override files. Straight (not premultiplied)
// alpha in the usual sense: 255 is opaque.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // r, g, b, a per pixel
};

bool writePng(const std::filesystem::path& path, const RgbaImage& image);
bool readPng(const std::filesystem::path& path, RgbaImage& image);

// A bank picture as RGBA: key-coloured pixels of type 1 and the game's transparency become alpha.
RgbaImage toRgba(const Picture& picture);
// An RGBA image as a bank picture of the given type (0 opaque, 1 keyed with key, 2 with alpha).
// Type 1 turns pixels under half opacity into the key colour.
Picture fromRgba(const RgbaImage& image, int type, uint32_t key);
