/*
 * Stores the back surface and sprites before calling build(), which may use them, and fills the
 * background only when the flag is exactly 1.
 */
#include "ui/screens/Screen.h"

#include "render/Surface.h"

Screen::~Screen() = default;

bool Screen::init(Surface* backSurface, SpriteBank* sprites) {
    m_backSurface = backSurface;
    m_sprites = sprites;
    return build();
}

void Screen::clearBackground() {
    Surface* surface = m_backSurface;
    if (!surface) return;
    SurfaceLock lock(*surface);
    if (m_backgroundFill == 1) surface->fill(m_backgroundColour);
}

void Screen::drawScene() {
    clearBackground();
}
