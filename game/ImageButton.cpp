/*
 * Shows a button as one of two neighbouring pictures, chosen through setKind, and tests points
 * against whichever picture is current.
 */
#include "game/ImageButton.h"

void ImageButton::create(int basePicture, int px, int py) {
    base = int16_t(basePicture);
    setPosition(px, py);
    setKind(Normal);
}

void ImageButton::setKind(int newKind) {
    DisplayObject::setKind(newKind);
    switch (newKind) {
    case Hidden: visible = false; break;
    case Normal:
        visible = true;
        setPicture(base);
        break;
    case Pressed:
        visible = true;
        setPicture(base + 1);
        break;
    default: break;
    }
}

// Both edges count: at x = 100 with a picture 50 wide, px from 100 to 149 is inside.
bool ImageButton::contains(int px, int py, const SpriteBank& bank) const {
    const int n = pictureNumber();
    if (n < 0 || !visible) return false;
    const int left = x.toInt(), top = y.toInt();
    return left <= px && px <= left + pictureWidth(bank, n) - 1 && top <= py &&
           py <= top + pictureHeight(bank, n) - 1;
}
