/*
 * Draws rectangles, straight lines and gradients by reducing each of them to filled rectangles.
 * Every shape ends in fillClipped, which fetches the drawing pointer and cuts the area to the
 * surface, so its callers may pass coordinates outside it. The gradients draw one clippedLine per
 * row or column and carry a running colour from line to line.
 */
#include "render/Drawing.h"

#include "render/ColourRow.h"

#include <algorithm>

namespace {

// Fills columns x0..x1 of rows y0..y1, which the caller has already kept on the surface.
void fillSpan(Surface& surface, uint8_t* pixels, int x0, int y0, int x1, int y1, uint32_t colour) {
    for (int y = y0; y <= y1; ++y)
        fillColourRow(pixels + size_t(y) * size_t(surface.pitch()) + size_t(x0) * 3, x1 - x0 + 1, colour);
}

// Fills the part of [left, right] x [top, bottom] that lies on the surface.
void fillClipped(Surface& surface, int64_t left, int64_t top, int64_t right, int64_t bottom,
                 uint32_t colour) {
    uint8_t* pixels = surface.drawingPixels();
    if (!pixels) return;
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, surface.width() - 1);
    bottom = std::min<int64_t>(bottom, surface.height() - 1);
    // An area wholly off the surface, or one with reversed edges, has crossed limits by now. Past
    // this test all four values lie on the surface, so the casts to int lose nothing.
    if (left > right || top > bottom) return;
    fillSpan(surface, pixels, int(left), int(top), int(right), int(bottom), colour);
}

struct Channels {
    int r, g, b;
};

Channels split(uint32_t c) {
    return {int(c >> 16 & 0xFF), int(c >> 8 & 0xFF), int(c & 0xFF)};
}
// Masks instead of capping, so channels must already be within 0..255; the truncated gradient
// steps keep the drawn colours there.
uint32_t pack(const Channels& c) {
    return uint32_t(c.r & 0xFF) << 16 | uint32_t(c.g & 0xFF) << 8 | uint32_t(c.b & 0xFF);
}

// The per-line change of each channel over n lines (integer division toward zero).
Channels stepOver(uint32_t from, uint32_t to, int n, int scale) {
    const Channels f = split(from), t = split(to);
    // Multiplying by scale before dividing keeps precision, and n must not be zero. With scale 1,
    // a rise of 255 over 100 lines gives 2 a line, so the last line reaches 198; a difference
    // smaller than n leaves the channel flat.
    return {scale * (t.r - f.r) / n, scale * (t.g - f.g) / n, scale * (t.b - f.b) / n};
}

} // namespace

void fillRect(Surface& surface, uint32_t colour, const Rect& rect) {
    fillClipped(surface, rect.left, rect.top, rect.right, rect.bottom, colour);
}

void outlineRect(Surface& surface, uint32_t colour, const Rect& r) {
    fillRect(surface, colour, Rect(r.left, r.top, r.right, r.top));
    fillRect(surface, colour, Rect(r.left, r.bottom, r.right, r.bottom));
    fillRect(surface, colour, Rect(r.left, r.top, r.left, r.bottom));
    fillRect(surface, colour, Rect(r.right, r.top, r.right, r.bottom));
}

void hLineOrVLine(Surface& surface, int x1, int y1, int x2, int y2, uint32_t colour) {
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // The swap above orders only y, so a horizontal line still needs min and max on x. A single
    // point takes this branch.
    if (y1 == y2)
        fillClipped(surface, std::min(x1, x2), y1, std::max(x1, x2), y1, colour);
    else if (x1 == x2)
        fillClipped(surface, x1, y1, x1, y2, colour);
}

void clippedLine(Surface& surface, int x1, int y1, int x2, int y2, uint32_t colour, const Rect& clip) {
    if (y2 < y1) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if (y1 == y2) {
        if (y1 < clip.top || y1 > clip.bottom) return;
        // If line and clip do not meet, the limits cross (x 60..100 in clip 20..50 gives 60..50)
        // and fillClipped draws nothing.
        fillClipped(surface, std::max<int>(clip.left, std::min(x1, x2)), y1,
                    std::min<int>(clip.right, std::max(x1, x2)), y1, colour);
    } else if (x1 == x2) {
        if (x1 < clip.left || x1 > clip.right) return;
        fillClipped(surface, x1, std::max<int>(clip.top, y1), x1, std::min<int>(clip.bottom, y2), colour);
    }
}

void gradientH(Surface& surface, uint32_t from, uint32_t to, const Rect& rect) {
    const int n = rect.width();
    if (n <= 0) return;
    const Channels step = stepOver(from, to, n, 1);
    Channels c = split(from);
    // Steps through columns off the surface too, so the visible part keeps the colours it has in
    // the whole rectangle.
    for (int x = rect.left; x <= rect.right; ++x) {
        clippedLine(surface, x, rect.top, x, rect.bottom, pack(c), rect);
        c = {c.r + step.r, c.g + step.g, c.b + step.b};
    }
}

void gradientV(Surface& surface, uint32_t from, uint32_t to, const Rect& rect) {
    const int n = rect.height();
    if (n <= 0) return;
    const Channels step = stepOver(from, to, n, 1);
    Channels c = split(from);
    for (int y = rect.top; y <= rect.bottom; ++y) {
        clippedLine(surface, rect.left, y, rect.right, y, pack(c), rect);
        c = {c.r + step.r, c.g + step.g, c.b + step.b};
    }
}

void gradientVMirror(Surface& surface, uint32_t from, uint32_t to, const Rect& rect) {
    const int n = rect.height();
    if (n <= 0) return;
    const Channels step = stepOver(from, to, n, 2);
    const int sum = rect.top + rect.bottom;
    int j = sum / 2;
    Channels c = split(from);
    for (int y = rect.top; y <= j; ++y) {
        clippedLine(surface, rect.left, y, rect.right, y, pack(c), rect);
        c = {c.r + step.r, c.g + step.g, c.b + step.b};
    }
    // An even height has no single middle row, so row j is repainted in the end colour. Rows 0..3
    // with red going from 0 to 100 step by 50 and show 0, 100, 50, 0.
    if (sum % 2 != 0) {
        clippedLine(surface, rect.left, j, rect.right, j, to, rect);
        ++j;
    }
    for (int y = j; y <= rect.bottom; ++y) {
        // c is already one step past the last row of the first loop, so it steps back before
        // drawing. Rows 0..4 with red 0 to 100 step by 40: 0, 40, 80, then row 2 again at 80, 40,
        // 0.
        c = {c.r - step.r, c.g - step.g, c.b - step.b};
        clippedLine(surface, rect.left, y, rect.right, y, pack(c), rect);
    }
}
