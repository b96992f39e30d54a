#include "ui/screens/Screen.h"

#include "render/Surface.h"

Screen::~Screen() = default;

bool Screen::init(Surface* backSurface, SpriteBank* sprites, PtrList<DisplayObject>* displayList,
                  RectList* dirtyRects) {
    m_backSurface = backSurface;
    m_sprites = sprites;
    m_displayList = displayList;
    m_dirtyRects = dirtyRects;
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
