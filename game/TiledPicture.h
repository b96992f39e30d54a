#pragma once

#include "game/DisplayObject.h"
#include "render/PtrList.h"

#include <vector>

// One picture cut into columns x rows tiles, each its own display object.
class TiledPicture {
public:
    void create(int firstPicture, int columns, int rows, int width, int height);
    void setShown(bool flag);
    void registerWith(PtrList<DisplayObject>& list);

    [[nodiscard]] int tileCount() const { return int(m_tiles.size()); }
    [[nodiscard]] const DisplayObject& tile(int i) const { return m_tiles[size_t(i)]; }

private:
    std::vector<DisplayObject> m_tiles;
};
