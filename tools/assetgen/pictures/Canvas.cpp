/*
 * Draws through cairo on a 32-bit image and turns the result into a Picture. Cairo keeps colours
 * premultiplied by alpha, so pixels blended by hand follow that form and the export divides it out
 * again for keyed and alpha pictures. Direct access to the image memory is preceded by a flush, so
 * that pending drawing has landed. The colour helpers at the end work on plain 0xRRGGBB values.
 */
#include "Canvas.h"

#include <algorithm>
#include <cmath>

// Members are initialised in the order the class declares them, so m_surface has to be declared
// before m_cr, which is created from it.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      m_cr(cairo_create(m_surface)) {}

Canvas::~Canvas() {
    cairo_destroy(m_cr);
    cairo_surface_destroy(m_surface);
}

uint32_t Canvas::pixel(int x, int y) const {
    cairo_surface_flush(m_surface);
    const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                                        y * cairo_image_surface_get_stride(m_surface));
    return row[x];
}

void Canvas::blendPixel(int x, int y, uint32_t rgb, double alpha) {
    cairo_surface_flush(m_surface);
    auto* row = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(m_surface) +
                                            y * cairo_image_surface_get_stride(m_surface));
    const double a = std::clamp(alpha, 0.0, 1.0);
    const uint32_t d = row[x];
    uint32_t out = 0;
    for (int sh = 0; sh <= 24; sh += 8) {
        // Source-over on premultiplied values: 200 at alpha 0.5 over 100 gives 100 + 50 = 150. The
        // top byte is alpha itself, which counts as a full 255 in the source, so an opaque pixel
        // stays opaque.
        const double src = sh == 24 ? 255 * a : (rgb >> sh & 255) * a;
        const double dst = d >> sh & 255;
        out |= uint32_t(std::lround(src + dst * (1 - a))) << sh;
    }
    row[x] = out;
}

Picture Canvas::picture(int type, uint32_t key) const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    Picture p = Picture::filled(m_width, m_height, type, 0);
    p.key = type == 2 ? 0 : key;
    for (int y = 0; y < m_height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < m_width; ++x) {
            const uint32_t px = row[x];
            const unsigned a = px >> 24;
            unsigned r = px >> 16 & 255, g = px >> 8 & 255, b = px & 255;
            // Undoes the premultiplying, rounded to nearest: 64 at alpha 128 becomes (64 * 255 +
            // 64) / 128 = 128. Alpha 0 is left out as it would divide by zero, and 255 needs no
            // change.
            if (type == 2 && a && a < 255) {
                r = std::min(255u, (r * 255 + a / 2) / a);
                g = std::min(255u, (g * 255 + a / 2) / a);
                b = std::min(255u, (b * 255 + a / 2) / a);
            }
            uint32_t c = r << 16 | g << 8 | b;
            if (type == 1) {
                // Keyed pictures have no partial transparency, so pixels under half alpha become
                // the key and the others turn solid.
                if (a < 128) {
                    c = key;
                } else if (a < 255) {
                    r = std::min(255u, (r * 255 + a / 2) / a);
                    g = std::min(255u, (g * 255 + a / 2) / a);
                    b = std::min(255u, (b * 255 + a / 2) / a);
                    c = r << 16 | g << 8 | b;
                }
                // A drawn pixel that happens to equal the key would vanish: nudge it.
                if (a >= 128 && c == key) c ^= 1;
            }
            p.setColour(x, y, c);
            // Picture stores alpha the other way round: 0 is opaque and 255 is clear.
            if (type == 2) p.alpha[size_t(y) * size_t(m_width) + size_t(x)] = uint8_t(255 - a);
        }
    }
    return p;
}

void setColour(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0, (rgb & 255) / 255.0,
                          alpha);
}

void addStop(cairo_pattern_t* pattern, double offset, uint32_t rgb, double alpha) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, (rgb >> 16 & 255) / 255.0, (rgb >> 8 & 255) / 255.0,
                                      (rgb & 255) / 255.0, alpha);
}

// Each channel is mixed on its own and t outside 0..1 is held to the ends: 64 and 128 at 0.25 give
// 80.
uint32_t mix(uint32_t a, uint32_t b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    uint32_t out = 0;
    for (int s = 0; s <= 16; s += 8) {
        const double ca = a >> s & 255, cb = b >> s & 255;
        out |= uint32_t(std::lround(ca + (cb - ca) * t)) << s;
    }
    return out;
}

uint32_t scaleColour(uint32_t c, double f) {
    uint32_t out = 0;
    for (int s = 0; s <= 16; s += 8)
        out |= uint32_t(std::clamp(std::lround((c >> s & 255) * f), 0L, 255L)) << s;
    return out;
}
