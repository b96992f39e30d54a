#pragma once

#include "render/PtrList.h"
#include "render/Rect.h"

#include <cstdint>

class DisplayObject;
class RectList;
class SpriteBank;
class Surface;

// What a screen draws its display list with.
struct Scene {
    Surface& surface;
    const SpriteBank& bank;
    PtrList<DisplayObject>& objects;
    RectList& dirty;
    bool backgroundFill = false;
    uint32_t backgroundColour = 0;
};

// Repaints what changed since the last call: every object that moved, appeared or disappeared,
// and every unchanged object only inside the changed rectangles. include, when given, is repainted
// too. Returns false when nothing changed (nothing is drawn); otherwise union is the rectangle to
// present.
bool drawChanged(Scene& scene, Rect& unionRect, const Rect* include = nullptr);

// Paints every visible object whole, in list order, over the cleared background. The objects'
// remembered looks are left alone.
void drawScene(Scene& scene);
