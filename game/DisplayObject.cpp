/*
 * Finds where a picture goes, tells what must be repainted when its look changes, and paints it.
 * placement gives the corner and coveredRect turns it into the painted rectangle; the dirty areas
 * and the clipping of drawPart both rest on that rectangle, so it has to match what blit paints.
 * checkChange compares the present look with the prev fields, and remember copies the present look
 * into them. remember belongs after checkChange, since calling it first would hide the change.
 */
#include "game/DisplayObject.h"

#include "files/SpriteBank.h"
#include "render/Blitters.h"
#include "render/RectList.h"
#include "render/Surface.h"

#include <cassert>

int pictureWidth(const SpriteBank& bank, int picture) {
    const Sprite* s = bank.get(picture);
    return s ? s->width() : 0;
}

int pictureHeight(const SpriteBank& bank, int picture) {
    const Sprite* s = bank.get(picture);
    return s ? s->height() : 0;
}

// An anchor on the right or bottom names the last pixel, not the one beyond it: a picture 10 wide
// at x 100 with a right anchor starts at 91 and ends on 100. The centre anchor drops the
// remainder, so a width of 5 moves the corner by 2.
void DisplayObject::placement(const SpriteBank& bank, int& left, int& top) const {
    const int n = picture.toInt();
    const int w = pictureWidth(bank, n);
    const int h = pictureHeight(bank, n);
    left = x.toInt();
    top = y.toInt();
    switch (anchor) {
    case AnchorCentre:
        left -= w / 2;
        top -= h / 2;
        break;
    case AnchorTopRight: left -= w - 1; break;
    case AnchorBottomLeft: top -= h - 1; break;
    case AnchorBottomRight:
        left -= w - 1;
        top -= h - 1;
        break;
    default: break;
    }
    if (subPixel) {
        ++left;
        ++top;
    }
}

Rect DisplayObject::coveredRect(const SpriteBank& bank) const {
    int left = 0, top = 0;
    placement(bank, left, top);
    const int n = picture.toInt();
    const int w = pictureWidth(bank, n);
    const int h = pictureHeight(bank, n);
    if (!subPixel) return Rect(left, top, left + w - 1, top + h - 1);
    // The bilinear blitter covers one pixel less each way; with no fraction the whole-pixel
    // blitter draws one pixel up and left instead. The rectangle is what is really painted.
    if (x.fraction() == 0 && y.fraction() == 0) return Rect(left - 1, top - 1, left + w - 2, top + h - 2);
    // With x at 100, a width of 10 and the top-left anchor, placement gives 101: with a fraction
    // the columns 101 to 109 are covered, without one 100 to 109.
    return Rect(left, top, left + w - 2, top + h - 2);
}

bool DisplayObject::looksAsBefore() const {
    if (visible != prevVisible || picture.toInt() != prevPicture.toInt() || opacity != prevOpacity)
        return false;
    if (subPixel) return x == prevX && y == prevY;
    // Without sub-pixel drawing, a move that leaves both whole parts equal paints the same pixels
    // and asks for no repaint.
    if (x.toInt() != prevX.toInt() || y.toInt() != prevY.toInt()) return false;
    return drawKind != 12 || colourTable == prevColourTable;
}

// Edges are inclusive, so a single pixel has left equal to right. A picture the bank lacks is 0
// wide and arrives with right below left; it is dropped before the intersection.
static void addClipped(RectList& dirty, const Rect& r, const Rect& screen) {
    Rect clipped;
    if (r.left <= r.right && r.top <= r.bottom && clipped.intersect(r, screen)) dirty.addMerged(clipped);
}

void DisplayObject::checkChange(const SpriteBank& bank, RectList& dirty, const Rect& screen) {
    if ((!visible && !prevVisible) || looksAsBefore()) {
        changeState = ChangeNone;
        return;
    }
    // The old area is repainted as well as the new one, or the picture would leave a copy of
    // itself where it stood.
    if (visible && prevVisible) {
        bounds = coveredRect(bank);
        addClipped(dirty, bounds, screen);
        addClipped(dirty, prevBounds, screen);
        changeState = ChangeMoved;
    } else if (prevVisible) {
        addClipped(dirty, prevBounds, screen);
        changeState = ChangeDisappeared;
    } else {
        bounds = coveredRect(bank);
        addClipped(dirty, bounds, screen);
        changeState = ChangeAppeared;
    }
}

void DisplayObject::remember() {
    prevVisible = visible;
    prevPicture = picture;
    prevX = x;
    prevY = y;
    prevOpacity = opacity;
    prevColourTable = colourTable;
    prevBounds = bounds;
}

void DisplayObject::draw(Surface& surface, const SpriteBank& bank) const {
    // The bank may lack a picture (its files come from outside), but the game numbers its own
    // pictures from 0.
    assert(picture.toInt() >= 0 && "a negative picture number");
    const Sprite* s = bank.get(picture.toInt());
    if (!s) return;
    int left = 0, top = 0;
    placement(bank, left, top);
    blit(surface, *s, left, top, nullptr);
}

void DisplayObject::drawPart(Surface& surface, const SpriteBank& bank, const Rect& area) const {
    assert(picture.toInt() >= 0 && "a negative picture number");
    const Sprite* s = bank.get(picture.toInt());
    if (!s) return;
    Rect part;
    if (!part.intersect(coveredRect(bank), area)) return;
    int left = 0, top = 0;
    // The corner stays that of the whole picture; part alone limits which pixels are painted.
    placement(bank, left, top);
    blit(surface, *s, left, top, &part);
}

void DisplayObject::blit(Surface& surface, const Sprite& sprite, int left, int top, const Rect* area) const {
    const int type = drawKind == DrawKindOwnType ? sprite.type() : drawKind;
    std::optional<Rect> part;
    if (area) part = *area;
    if (subPixel) {
        const int fx = x.fraction(), fy = y.fraction();
        const bool whole = fx == 0 && fy == 0;
        switch (type) {
        case 2:
            // placement moved the corner one pixel right and down for the bilinear blitter; the
            // whole-pixel blitter takes that shift back.
            if (whole)
                draw2(surface, &sprite, left - 1, top - 1, part);
            else
                draw2SubPixel(surface, &sprite, left, top, fx, fy, part);
            break;
        case 3:
            if (whole)
                draw3(surface, &sprite, left - 1, top - 1, opacity, part);
            else
                draw3SubPixel(surface, &sprite, left, top, fx, fy, opacity, part);
            break;
        case 14:
            if (whole)
                draw14(surface, &sprite, left - 1, top - 1, part);
            else
                draw14SubPixel(surface, &sprite, left, top, fx, fy, part);
            break;
        default: assert(false && "a sub-pixel draw kind without a blitter"); break;
        }
        return;
    }
    switch (type) {
    case 0: draw0(surface, &sprite, left, top, part); break;
    case 1: draw1(surface, &sprite, left, top, part); break;
    case 2: draw2(surface, &sprite, left, top, part); break;
    case 3: draw3(surface, &sprite, left, top, opacity, part); break;
    case 10:
        assert(colourTable && "a palette draw without a colour table");
        // The test still matters in builds without assert: there the object is simply not drawn.
        // The table must hold at least 256 colours.
        if (colourTable) draw10(surface, &sprite, left, top, opacity, ColourTable(colourTable, 256), part);
        break;
    case 12:
        assert(colourTable && "a palette draw without a colour table");
        if (colourTable) draw12(surface, &sprite, left, top, ColourTable(colourTable, 256), part);
        break;
    case 14: draw14(surface, &sprite, left, top, part); break;
    default: assert(false && "a draw kind without a blitter"); break;
    }
}
