#pragma once

#include "game/DisplayObject.h"
#include "render/PtrList.h"
#include "render/Rect.h"

#include <vector>

// One layer of the panorama: pieces laid out in a row and moved together.
class TileStrip {
public:
    void create(const SpriteBank& bank, int capacity, const Rect& bounds, const Rect& view);

    // Adds columns x rows pieces of pictures picture, picture + 1, ... (row order). False when the
    // strip is full (the pieces that do not fit are left out).
    bool append(int picture, int columns, int rows, int dx, int dy, bool restart);

    // Moves the layer by (dx, dy). A step that would pull a far edge inside the bounds is set to
    // 0; the result says whether the last decision was a move (see the world's scrolling).
    bool move(Fixed& dx, Fixed& dy);
    // Puts the first tile on the bounds' top-left corner, moving every tile with it.
    void shiftToBounds();
    void setBounds(const Rect& bounds, const Rect& view) {
        m_bounds = bounds;
        m_view = view;
    }
    void setShown(bool flag);
    void updateVisibility();

    void registerWith(PtrList<DisplayObject>& list);

    [[nodiscard]] int count() const { return int(m_tiles.size()); }
    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] const DisplayObject& tile(int i) const { return m_tiles[size_t(i)]; }
    [[nodiscard]] const DisplayObject& first() const { return m_tiles.front(); }
    [[nodiscard]] const DisplayObject& last() const { return m_tiles.back(); }
    [[nodiscard]] const Rect& bounds() const { return m_bounds; }

private:
    void shift(Fixed dx, Fixed dy);
    [[nodiscard]] int width(const DisplayObject& t) const { return pictureWidth(*m_bank, t.pictureNumber()); }
    [[nodiscard]] int height(const DisplayObject& t) const {
        return pictureHeight(*m_bank, t.pictureNumber());
    }

    const SpriteBank* m_bank = nullptr;
    std::vector<DisplayObject> m_tiles;
    int m_capacity = 0;
    Rect m_bounds;
    Rect m_view;
};
