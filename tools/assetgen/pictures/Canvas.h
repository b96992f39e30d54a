#pragma once

#include "common/Picture.h"

#include <cairo.h>
#include <cstdint>

// A cairo drawing surface of one picture. Pictures are drawn antialiased in ARGB32 and turned
// into the bank's planes at the end: colour un-premultiplied, coverage inverted into the game's
// transparency.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    [[nodiscard]] cairo_t* cr() const { return m_cr; }
    [[nodiscard]] cairo_surface_t* surface() const { return m_surface; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }

    // Type 0: every pixel opaque (transparent parts over black). Type 1: pixels under half
    // coverage become the key. Type 2: the coverage becomes the alpha plane.
    [[nodiscard]] Picture picture(int type, uint32_t key = 0) const;
    // Paints one pixel over what is there, faster than a path for per-pixel washes. Call
    // finishPixels() before drawing with cairo again.
    void blendPixel(int x, int y, uint32_t rgb, double alpha);
    void finishPixels() { cairo_surface_mark_dirty(m_surface); }
    // Premultiplied 0xAARRGGBB of one pixel.
    [[nodiscard]] uint32_t pixel(int x, int y) const;

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
};

// Colours are 0x00RRGGBB throughout.
void setColour(cairo_t* cr, uint32_t rgb, double alpha = 1.0);
void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha = 1.0);
uint32_t mix(uint32_t a, uint32_t b, double t);
uint32_t scaleColour(uint32_t c, double f);
