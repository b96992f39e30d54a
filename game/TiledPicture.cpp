/*
 * Spreads consecutive picture numbers over a row-major grid of display objects; registerWith hands
 * out pointers into the vector, which a later create invalidates.
 */
#include "game/TiledPicture.h"

void TiledPicture::create(int firstPicture, int columns, int rows, int width, int height) {
    m_tiles.assign(size_t(columns * rows), DisplayObject{});
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            DisplayObject& t = m_tiles[size_t(c + columns * r)];
            t.setPicture(firstPicture + c + columns * r);
            // Integer division drops the remainder: width 100 in 3 columns places tiles at 0, 33
            // and 66.
            t.setPosition(c * (width / columns), r * (height / rows));
        }
}

void TiledPicture::setShown(bool flag) {
    for (DisplayObject& t : m_tiles) t.visible = flag;
}

void TiledPicture::registerWith(PtrList<DisplayObject>& list) {
    for (DisplayObject& t : m_tiles) list.add(&t);
}
