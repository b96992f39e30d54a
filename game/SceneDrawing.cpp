/*
 * Paints a scene's objects in list order, so later ones cover earlier ones. drawScene repaints all
 * that is visible; drawChanged first lets each object report its changed areas to the dirty list,
 * then repaints just what those areas touch and returns their common rectangle in unionRect.
 */
#include "game/SceneDrawing.h"

#include "game/DisplayObject.h"
#include "render/Drawing.h"
#include "render/RectList.h"
#include "render/Surface.h"

bool drawChanged(Scene& scene, Rect& unionRect, const Rect* include) {
    const Rect screen(0, 0, scene.surface.width() - 1, scene.surface.height() - 1);
    RectList& dirty = scene.dirty;
    dirty.clear();
    if (include) {
        Rect r;
        if (r.intersect(*include, screen)) dirty.addMerged(r);
    }
    const int count = scene.objects.count();
    for (int i = 0; i < count; ++i) scene.objects.get(i)->checkChange(scene.bank, dirty, screen);
    // With nothing changed, the surface is not locked and unionRect keeps its old value.
    if (dirty.count() == 0) return false;

    SurfaceLock lock(scene.surface);
    if (scene.backgroundFill)
        for (int r = 0; r < dirty.count(); ++r) fillRect(scene.surface, scene.backgroundColour, dirty.get(r));

    for (int i = 0; i < count; ++i) {
        DisplayObject& o = *scene.objects.get(i);
        if (!o.visible && !o.prevVisible) continue;
        if (o.changeState == ChangeAppeared || o.changeState == ChangeMoved) {
            o.draw(scene.surface, scene.bank);
        } else if (o.changeState == ChangeNone) {
            // An unchanged object is repainted only where a dirty area meets it, because the
            // background or a neighbour may have been painted there.
            for (int r = 0; r < dirty.count(); ++r)
                if (Rect::overlaps(o.prevBounds, dirty.get(r)))
                    o.drawPart(scene.surface, scene.bank, dirty.get(r));
        }
        if (o.changeState != ChangeNone) o.remember();
    }

    unionRect = dirty.get(0);
    for (int r = 1; r < dirty.count(); ++r) unionRect.unite(dirty.get(r));
    return true;
}

void drawScene(Scene& scene) {
    SurfaceLock lock(scene.surface);
    if (scene.backgroundFill) scene.surface.fill(scene.backgroundColour);
    const int count = scene.objects.count();
    for (int i = 0; i < count; ++i) {
        const DisplayObject& o = *scene.objects.get(i);
        if (o.visible) o.draw(scene.surface, scene.bank);
    }
}
