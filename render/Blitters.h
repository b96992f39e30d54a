#pragma once

#include "render/ColourFunctions.h"
#include "render/Rect.h"
#include "render/Sprite.h"
#include "render/Surface.h"

#include <cstdint>
#include <optional>

// The sprite blitters of the software renderer: every routine draws into a locked Surface (an unlocked one
// has no drawing pointer, and nothing is drawn). Each routine clips to the surface, and the sprite blitters
// also to the sprite's own extent, so no coordinates a caller passes can read or write outside the surface or
// a plane. A null sprite, or one without the planes a routine reads, draws nothing.
//
// Alpha planes hold a transparency: 0 draws the picture's pixel, 255 leaves the destination as it
// is. Colours are 0x00RRGGBB; in a plane they are the bytes blue, green, red.
//
// `area` (surface coordinates, inclusive edges) limits a sprite blitter to the part of the sprite,
// placed with its top-left corner at (x, y), that falls into it.

// Draw kind 0: opaque copy.
void draw0(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area = std::nullopt);
// Draw kind 1: copy, skipping pixels whose colour equals the sprite's key.
void draw1(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area = std::nullopt);
// Draw kind 2: alpha blend, d = s + ((d - s) * a >> 8); a = 255 skips.
void draw2(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area = std::nullopt);
// Draw kind 3: alpha blend scaled by an opacity (0 invisible .. 255 nearly as kind 2).
void draw3(Surface& surface, const Sprite* sprite, int x, int y, uint8_t opacity,
           std::optional<Rect> area = std::nullopt);
// Draw kind 10: palette look-up, then the blend of kind 3.
void draw10(Surface& surface, const Sprite* sprite, int x, int y, uint8_t opacity, ColourTable table,
            std::optional<Rect> area = std::nullopt);
// Draw kind 12: palette look-up, then the blend of kind 2.
void draw12(Surface& surface, const Sprite* sprite, int x, int y, ColourTable table,
            std::optional<Rect> area = std::nullopt);
// Draw kind 14: shadow, d = d * a >> 8; a = 255 skips.
void draw14(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area = std::nullopt);

// Sub-pixel variants: the picture filtered bilinearly at the fractional offset (fx, fy), 0..255
// each. Every destination pixel reads its source pixel and the ones to the right and below, so
// without `area` a sprite covers (width - 1) x (height - 1) pixels. At fx = fy = 0 the result is
// the whole-pixel routine drawn one pixel up and to the left.
void draw2SubPixel(Surface& surface, const Sprite* sprite, int x, int y, int fx, int fy,
                   std::optional<Rect> area = std::nullopt);
void draw3SubPixel(Surface& surface, const Sprite* sprite, int x, int y, int fx, int fy, uint8_t opacity,
                   std::optional<Rect> area = std::nullopt);
void draw14SubPixel(Surface& surface, const Sprite* sprite, int x, int y, int fx, int fy,
                    std::optional<Rect> area = std::nullopt);

// Writes `colour` where the picture's pixel is black (all three bytes 0); glyphs are drawn so.
void recolourBlack(Surface& surface, const Sprite* sprite, int x, int y, uint32_t colour,
                   std::optional<Rect> area = std::nullopt);
