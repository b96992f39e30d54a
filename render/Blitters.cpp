/*
 * Draws sprites into a surface by reducing each call to one clipped rectangle and walking it row
 * by row. Every routine first calls prepare, which clips through clipBlit, checks through
 * planeCovers that the planes hold the bytes to be read, and fills a Blit; on false the routine
 * returns with the surface untouched. The row pointers from Blit then go to memcpy, a local loop
 * or the functions of activeBlitRows. Those receive just pointers and a count, so all bounds must
 * be settled beforehand.
 */
#include "render/Blitters.h"

#include "render/BlitRows.h"

#include <algorithm>
#include <cstring>

namespace {

// One clipped blit: n x m pixels from source (sx, sy) to destination (dx, dy).
struct BlitRegion {
    // Once clipBlit has returned true, the four offsets are non-negative and n and m are at least
    // 1; the size_t casts in planeCovers and Blit rely on that.
    int dx = 0, dy = 0;
    int sx = 0, sy = 0;
    int n = 0, m = 0;
};

// The part of a sprite placed at (x, y) that is drawn: coverW x coverH pixels from its corner
// (with an area, the sprite's whole extent, so that no source read leaves the planes), within the
// area if there is one, and on the surface.
bool clipBlit(const Surface& surface, int x, int y, const std::optional<Rect>& area, int coverW, int coverH,
              BlitRegion& out) {
    // 64-bit edges keep x + coverW from overflowing near the int limits. Both ends are inclusive,
    // hence the - 1 here and the + 1 in n and m.
    int64_t left = x, top = y;
    int64_t right = int64_t(x) + coverW - 1, bottom = int64_t(y) + coverH - 1;
    if (area) {
        left = std::max<int64_t>(left, area->left);
        top = std::max<int64_t>(top, area->top);
        right = std::min<int64_t>(right, area->right);
        bottom = std::min<int64_t>(bottom, area->bottom);
    }
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, surface.width() - 1);
    bottom = std::min<int64_t>(bottom, surface.height() - 1);
    // Also catches a zero extent, whose right edge starts out at x - 1. out stays unwritten.
    if (left > right || top > bottom) return false;
    out.dx = int(left);
    out.dy = int(top);
    // What was cut off at the left or top becomes the source offset. With x = -3, coverW = 10 and
    // a surface 100 wide, left is 0 and right is 6, so sx = 3 and n = 7.
    out.sx = int(left - x);
    out.sy = int(top - y);
    out.n = int(right - left + 1);
    out.m = int(bottom - top + 1);
    return true;
}

// True when the plane holds every byte the region reads, with `extra` more pixels to the right
// and rows below (the bilinear neighbours).
bool planeCovers(const PixelBuffer* plane, const Sprite& sprite, const BlitRegion& r, int bytesPerPixel,
                 int extra) {
    if (!plane || !plane->data()) return false;
    // Offsets grow with row and column, so the region's last pixel stands for all the others. For
    // a sprite 10 wide with sx = 3, n = 7, sy = 0, m = 4 and no extra, last is 3 * 10 + 9 = 39,
    // and a three-byte plane needs 120 bytes.
    const size_t last =
        (size_t(r.sy + r.m - 1 + extra) * size_t(sprite.width()) + size_t(r.sx + r.n - 1 + extra));
    return (last + 1) * size_t(bytesPerPixel) <= plane->size();
}

// Everything a whole-pixel blit needs: the clipped region and row pointers.
struct Blit {
    BlitRegion r;
    uint8_t* dst = nullptr;
    int pitch = 0;
    const uint8_t* colour = nullptr;
    const uint8_t* alpha = nullptr;
    int spriteWidth = 0;

    [[nodiscard]] uint8_t* dstRow(int j) const {
        return dst + (size_t(r.dy + j) * size_t(pitch)) + size_t(r.dx) * 3;
    }
    // Source rows follow each other without padding, spriteWidth pixels apart. bytesPerPixel must
    // match the Planes value given to prepare: 3 for colours, 1 for indices.
    [[nodiscard]] const uint8_t* colourRow(int j, int bytesPerPixel) const {
        return colour + (size_t(r.sy + j) * size_t(spriteWidth) + size_t(r.sx)) * size_t(bytesPerPixel);
    }
    [[nodiscard]] const uint8_t* alphaRow(int j) const {
        return alpha + size_t(r.sy + j) * size_t(spriteWidth) + size_t(r.sx);
    }
};

enum class Planes { Colour, Indices, Alpha, ColourAndAlpha, IndicesAndAlpha };

bool prepare(Surface& surface, const Sprite* sprite, int x, int y, const std::optional<Rect>& area,
             Planes planes, bool subPixel, Blit& b) {
    if (!sprite || !surface.drawingPixels()) return false;
    const int extra = subPixel ? 1 : 0;
    // In a sub-pixel draw the last column and row serve only as neighbours: a sprite 10 wide
    // covers 9 pixels, and one 1 wide covers none.
    int coverW = sprite->width() - extra, coverH = sprite->height() - extra;
    if (area) {
        coverW = sprite->width();
        coverH = sprite->height();
    }
    if (!clipBlit(surface, x, y, area, coverW, coverH, b.r)) return false;
    const bool needColour = planes != Planes::Alpha;
    const bool needAlpha =
        planes == Planes::Alpha || planes == Planes::ColourAndAlpha || planes == Planes::IndicesAndAlpha;
    const int colourBytes = (planes == Planes::Indices || planes == Planes::IndicesAndAlpha) ? 1 : 3;
    // Indices come from the same buffer as colours; only the byte count differs. A plane that is
    // too short refuses the whole blit, nothing is trimmed to fit.
    if (needColour && !planeCovers(sprite->pixelBuffer(), *sprite, b.r, colourBytes, extra)) return false;
    if (needAlpha && !planeCovers(sprite->alphaBuffer(), *sprite, b.r, 1, extra)) return false;
    b.dst = surface.pixels();
    b.pitch = surface.pitch();
    b.colour = needColour ? sprite->pixelData() : nullptr;
    b.alpha = needAlpha ? sprite->alphaData() : nullptr;
    b.spriteWidth = sprite->width();
    return true;
}

// Keeps the filter weights f and 256 - f within 0..256, so a weighted pair of bytes is at most 255
// * 256 = 65280 and fits a 16-bit lane.
int clampFraction(int f) {
    return std::clamp(f, 0, 255);
}

} // namespace

void draw0(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::Colour, false, b)) return;
    for (int j = 0; j < b.r.m; ++j) std::memcpy(b.dstRow(j), b.colourRow(j, 3), size_t(b.r.n) * 3);
}

void draw1(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::Colour, false, b)) return;
    const auto& rows = activeBlitRows();
    for (int j = 0; j < b.r.m; ++j) rows.key(b.dstRow(j), b.colourRow(j, 3), b.r.n, sprite->key());
}

void draw2(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::ColourAndAlpha, false, b)) return;
    const auto& rows = activeBlitRows();
    for (int j = 0; j < b.r.m; ++j) rows.alpha(b.dstRow(j), b.colourRow(j, 3), b.alphaRow(j), b.r.n);
}

void draw3(Surface& surface, const Sprite* sprite, int x, int y, uint8_t opacity, std::optional<Rect> area) {
    Blit b;
    // Opacity 0 would give every pixel a weight of 0 and change nothing, so even the clipping is
    // skipped.
    if (opacity == 0 || !prepare(surface, sprite, x, y, area, Planes::ColourAndAlpha, false, b)) return;
    const auto& rows = activeBlitRows();
    for (int j = 0; j < b.r.m; ++j)
        rows.opacity(b.dstRow(j), b.colourRow(j, 3), b.alphaRow(j), b.r.n, opacity);
}

void draw10(Surface& surface, const Sprite* sprite, int x, int y, uint8_t opacity, ColourTable table,
            std::optional<Rect> area) {
    Blit b;
    if (opacity == 0 || !prepare(surface, sprite, x, y, area, Planes::IndicesAndAlpha, false, b)) return;
    const auto& rows = activeBlitRows();
    // Rows look up whatever index byte they meet, 0 to 255, so the table has to hold 256 entries.
    for (int j = 0; j < b.r.m; ++j)
        rows.paletteOpacity(b.dstRow(j), b.colourRow(j, 1), b.alphaRow(j), b.r.n, table.data(), opacity);
}

void draw12(Surface& surface, const Sprite* sprite, int x, int y, ColourTable table,
            std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::IndicesAndAlpha, false, b)) return;
    const auto& rows = activeBlitRows();
    for (int j = 0; j < b.r.m; ++j)
        rows.paletteAlpha(b.dstRow(j), b.colourRow(j, 1), b.alphaRow(j), b.r.n, table.data());
}

void draw14(Surface& surface, const Sprite* sprite, int x, int y, std::optional<Rect> area) {
    Blit b;
    // No colour plane is asked for, so a sprite with just an alpha plane can cast a shadow.
    if (!prepare(surface, sprite, x, y, area, Planes::Alpha, false, b)) return;
    const auto& rows = activeBlitRows();
    for (int j = 0; j < b.r.m; ++j) rows.shadow(b.dstRow(j), b.alphaRow(j), b.r.n);
}

void draw2SubPixel(Surface& surface, const Sprite* sprite, int x, int y, int fx, int fy,
                   std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::ColourAndAlpha, true, b)) return;
    fx = clampFraction(fx);
    fy = clampFraction(fy);
    const auto& rows = activeBlitRows();
    const size_t colourStep = size_t(b.spriteWidth) * 3, alphaStep = size_t(b.spriteWidth);
    for (int j = 0; j < b.r.m; ++j) {
        const uint8_t* s = b.colourRow(j, 3);
        const uint8_t* a = b.alphaRow(j);
        // The row below exists even for the last j, because prepare checked one extra row. fx
        // weights the left pixel and 256 - fx the right: fx = 64 over 100 and 200 gives (64 * 100
        // + 192 * 200) / 256 = 175.
        rows.subAlpha(b.dstRow(j), s, s + colourStep, a, a + alphaStep, b.r.n, fx, fy);
    }
}

void draw3SubPixel(Surface& surface, const Sprite* sprite, int x, int y, int fx, int fy, uint8_t opacity,
                   std::optional<Rect> area) {
    Blit b;
    if (opacity == 0 || !prepare(surface, sprite, x, y, area, Planes::ColourAndAlpha, true, b)) return;
    fx = clampFraction(fx);
    fy = clampFraction(fy);
    const auto& rows = activeBlitRows();
    const size_t colourStep = size_t(b.spriteWidth) * 3, alphaStep = size_t(b.spriteWidth);
    for (int j = 0; j < b.r.m; ++j) {
        const uint8_t* s = b.colourRow(j, 3);
        const uint8_t* a = b.alphaRow(j);
        rows.subOpacity(b.dstRow(j), s, s + colourStep, a, a + alphaStep, b.r.n, fx, fy, opacity);
    }
}

void draw14SubPixel(Surface& surface, const Sprite* sprite, int x, int y, int fx, int fy,
                    std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::Alpha, true, b)) return;
    fx = clampFraction(fx);
    fy = clampFraction(fy);
    const auto& rows = activeBlitRows();
    const size_t alphaStep = size_t(b.spriteWidth);
    for (int j = 0; j < b.r.m; ++j) {
        const uint8_t* a = b.alphaRow(j);
        rows.subShadow(b.dstRow(j), a, a + alphaStep, b.r.n, fx, fy);
    }
}

void recolourBlack(Surface& surface, const Sprite* sprite, int x, int y, uint32_t colour,
                   std::optional<Rect> area) {
    Blit b;
    if (!prepare(surface, sprite, x, y, area, Planes::Colour, false, b)) return;
    // 0x00FF8000 splits into blue 0, green 128 and red 255; the top byte is dropped.
    const uint8_t blue = uint8_t(colour), green = uint8_t(colour >> 8), red = uint8_t(colour >> 16);
    for (int j = 0; j < b.r.m; ++j) {
        uint8_t* d = b.dstRow(j);
        const uint8_t* s = b.colourRow(j, 3);
        // Both pointers advance in the loop header, so skipped pixels keep source and destination
        // in step.
        for (int i = 0; i < b.r.n; ++i, d += 3, s += 3) {
            if ((s[0] | s[1] | s[2]) == 0) {
                d[0] = blue;
                d[1] = green;
                d[2] = red;
            }
        }
    }
}
