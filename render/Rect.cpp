/*
 * Places a rectangle against a reference by working out every candidate position first, then
 * picking one per axis. The rectangle changes only in the final moveTo, so its size is kept and
 * ref may be the rectangle itself.
 */
#include "render/Rect.h"

void Rect::align(const Rect& ref, Align where, int margin) {
    const int w = width();
    const int h = height();
    const int16_t m16 = int16_t(margin);
    const bool inside = m16 >= 0;
    const int m = m16;
    const int d = -m16;
    // Inclusive edges make the + 1 necessary: width 10 in 0..99 gives 45, so it covers 45..54.
    const int cx = (ref.left + ref.right - w + 1) / 2;
    const int cy = (ref.top + ref.bottom - h + 1) / 2;

    // A negative margin becomes the positive gap d. With ref.left = 100, w = 10 and margin -5, x
    // is 85 and columns 95..99 stay clear.
    const int leftX = inside ? ref.left + m : ref.left - w - d;
    const int rightX = inside ? ref.right - w - m : ref.right + d;
    const int topY = inside ? ref.top + m : ref.top - h - d;
    const int bottomY = inside ? ref.bottom - h - m : ref.bottom + d;

    // Starting from the current position lets the one-axis cases set just one coordinate.
    int x = left;
    int y = top;
    switch (where) {
    case Align::TopLeft:
        x = leftX;
        y = topY;
        break;
    case Align::Centre:
        x = cx;
        y = cy;
        break;
    case Align::TopRight:
        x = rightX;
        y = topY;
        break;
    case Align::BottomLeft:
        x = leftX;
        y = bottomY;
        break;
    case Align::BottomRight:
        x = rightX;
        y = bottomY;
        break;
    case Align::Unchanged: break;
    case Align::TopCentre:
        x = cx;
        y = topY;
        break;
    case Align::BottomCentre:
        x = cx;
        y = bottomY;
        break;
    case Align::LeftCentre:
        x = leftX;
        y = cy;
        break;
    case Align::RightCentre:
        x = rightX;
        y = cy;
        break;
    case Align::CentreVertically: y = cy; break;
    case Align::CentreHorizontally: x = cx; break;
    case Align::Left: x = leftX; break;
    case Align::Right: x = rightX; break;
    case Align::Top: y = topY; break;
    case Align::Bottom: y = bottomY; break;
    }
    moveTo(x, y);
}
