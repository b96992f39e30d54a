#pragma once

#include "render/Rect.h"
#include "render/Surface.h"

#include <cstdint>

// Plain drawing into a locked Surface (an unlocked one draws nothing). Everything is clipped to
// the surface, whatever coordinates are passed. Colours are 0x00RRGGBB.

// Every pixel of `rect` that lies on the surface gets the colour.
void fillRect(Surface& surface, uint32_t colour, const Rect& rect);
// The four one-pixel edges of `rect` (its outermost rows and columns) in the colour.
void outlineRect(Surface& surface, uint32_t colour, const Rect& rect);
// A horizontal (y1 == y2) or vertical (x1 == x2) line, both ends included; any other draws
// nothing. The ends may come in either order.
void hLineOrVLine(Surface& surface, int x1, int y1, int x2, int y2, uint32_t colour);
// As hLineOrVLine, limited to `clip` (inclusive edges).
void clippedLine(Surface& surface, int x1, int y1, int x2, int y2, uint32_t colour, const Rect& clip);

// Fill `rect` from `from` to `to`: column by column (H), row by row (V), or from `from` at the top
// edge to `to` in the middle and back (VMirror). Each channel moves by a whole step per line.
void gradientH(Surface& surface, uint32_t from, uint32_t to, const Rect& rect);
void gradientV(Surface& surface, uint32_t from, uint32_t to, const Rect& rect);
void gradientVMirror(Surface& surface, uint32_t from, uint32_t to, const Rect& rect);
