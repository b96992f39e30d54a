#include "render/Rect.h"

void Rect::align(const Rect& ref, int mode, int margin) {
    const int w = width();
    const int h = height();
    const int16_t m16 = int16_t(margin);
    const bool inside = m16 >= 0;
    const int m = m16;
    const int d = -m16;
    const int cx = (ref.left + ref.right - w + 1) / 2;
    const int cy = (ref.top + ref.bottom - h + 1) / 2;

    const int leftX = inside ? ref.left + m : ref.left - w - d;
    const int rightX = inside ? ref.right - w - m : ref.right + d;
    const int topY = inside ? ref.top + m : ref.top - h - d;
    const int bottomY = inside ? ref.bottom - h - m : ref.bottom + d;

    int x = left;
    int y = top;
    switch (mode) {
    case 0:
        x = leftX;
        y = topY;
        break;
    case 1:
        x = cx;
        y = cy;
        break;
    case 2:
        x = rightX;
        y = topY;
        break;
    case 3:
        x = leftX;
        y = bottomY;
        break;
    case 4:
        x = rightX;
        y = bottomY;
        break;
    case 5: break;
    case 6:
        x = cx;
        y = topY;
        break;
    case 7:
        x = cx;
        y = bottomY;
        break;
    case 8:
        x = leftX;
        y = cy;
        break;
    case 9:
        x = rightX;
        y = cy;
        break;
    case 10: y = cy; break;
    case 11: x = cx; break;
    case 12: x = leftX; break;
    case 13: x = rightX; break;
    case 14: y = topY; break;
    case 15: y = bottomY; break;
    default: break;
    }
    moveTo(x, y);
}
