#include "ui/screens/Screen.h"

#include "game/DisplayObject.h"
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

bool Screen::tick() {
    if (m_displayList)
        for (int i = 0; i < m_displayList->count(); ++i) m_displayList->get(i)->tick();
    return true;
}

void Screen::clearBackground(bool lock) {
    Surface* surface = m_backSurface;
    if (!surface) return;
    if (lock) surface->lock();
    if (m_backgroundFill == 1) surface->fill(m_backgroundColour);
    if (lock) surface->unlock();
}

void Screen::drawScene() {
    Surface* surface = m_backSurface;
    if (!surface) return;
    surface->lock();
    clearBackground(false);
    if (m_displayList && m_sprites)
        for (int i = 0; i < m_displayList->count(); ++i)
            if (const DisplayObject* object = m_displayList->get(i); object->visible)
                object->draw(*surface, *m_sprites);
    surface->unlock();
}
