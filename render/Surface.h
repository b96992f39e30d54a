#pragma once

#include "render/Sprite.h"

#include <cassert>
#include <cstdint>
#include <vector>

// The back surface every frame is drawn into: 24-bit blue, green, red pixels in rows of pitch
// bytes (padded to a multiple of 4), top row first. Drawing goes through pixels(), which points at
// the memory only while a SurfaceLock holds the surface; the platform presents rectangles of
// bits().
class Surface : public Sprite {
public:
    Surface(int width, int height);

    [[nodiscard]] int pitch() const { return m_pitch; }
    // The memory itself, valid for the surface's whole life (what the platform presents).
    [[nodiscard]] uint8_t* bits() { return m_bits.data(); }
    [[nodiscard]] const uint8_t* bits() const { return m_bits.data(); }
    // The drawing pointer: bits() while locked, null otherwise.
    [[nodiscard]] uint8_t* pixels() { return m_locked ? m_bits.data() : nullptr; }
    // What the drawing functions draw through: pixels(). Drawing into an unlocked surface draws
    // nothing, so a debug build stops there rather than leave a picture silently missing.
    [[nodiscard]] uint8_t* drawingPixels() {
        assert(m_locked && "drawing into an unlocked surface");
        return pixels();
    }
    [[nodiscard]] bool isLocked() const { return m_locked; }
    // Bytes in the whole block, including row padding and the spare row below the last.
    [[nodiscard]] size_t byteCount() const { return m_bits.size(); }

    // Writes the colour 0x00RRGGBB to every pixel.
    void fill(uint32_t colour);
    // The colour at (x, y); 0 outside the surface.
    [[nodiscard]] uint32_t getPixel(int x, int y) const;

    [[nodiscard]] uint8_t* row(int y) { return m_bits.data() + size_t(y) * size_t(m_pitch); }
    [[nodiscard]] const uint8_t* row(int y) const { return m_bits.data() + size_t(y) * size_t(m_pitch); }

private:
    friend class SurfaceLock;

    int m_pitch = 0;
    bool m_locked = false;
    std::vector<uint8_t> m_bits;
};

// Holds a surface locked for drawing while it lives. A lock taken inside another leaves the
// surface locked for the outer one.
class SurfaceLock {
public:
    explicit SurfaceLock(Surface& surface) : m_surface(surface), m_wasLocked(surface.m_locked) {
        surface.m_locked = true;
    }
    ~SurfaceLock() { m_surface.m_locked = m_wasLocked; }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    Surface& m_surface;
    bool m_wasLocked;
};
