/*
 * Holds a row of scenery tiles that scroll as one and refuses steps that would uncover an edge.
 * append lays the tiles out, move tests a step against the bounds and applies it, and
 * updateVisibility then drops the tiles far from the view. create must come first, since tile
 * sizes are read from the bank it stores.
 */
#include "game/TileStrip.h"

void TileStrip::create(const SpriteBank& bank, int capacity, const Rect& bounds, const Rect& view) {
    m_bank = &bank;
    m_capacity = capacity;
    m_tiles.clear();
    // Together with the capacity check in append, this keeps the vector from reallocating, so
    // pointers given out by registerWith stay valid while tiles are added.
    m_tiles.reserve(size_t(capacity > 0 ? capacity : 0));
    m_bounds = bounds;
    m_view = view;
}

bool TileStrip::append(int picture, int columns, int rows, int dx, int dy, bool restart) {
    if (!m_tiles.empty()) {
        DisplayObject& t0 = m_tiles.front();
        t0.setPosition(m_bounds.left, m_bounds.top);
    }
    const bool wasEmpty = m_tiles.empty();
    const Fixed originX = wasEmpty ? Fixed::fromInt(m_bounds.left) : m_tiles.front().x;
    const Fixed originY = wasEmpty ? Fixed::fromInt(m_bounds.top) : m_tiles.front().y;
    Fixed afterLast;
    // The right edge of the last tile: one at 640 that is 640 wide puts the next piece at 1280
    // plus dx.
    if (!wasEmpty) afterLast = m_tiles.back().x + Fixed::fromInt(width(m_tiles.back()));

    int n = picture;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c, ++n) {
            if (int(m_tiles.size()) >= m_capacity) return false;
            DisplayObject t;
            t.setPicture(n);
            t.visible = true;
            const int w = pictureWidth(*m_bank, n), h = pictureHeight(*m_bank, n);
            t.y = originY + Fixed::fromInt(r * h + dy);
            // With restart the pieces are laid from the first tile's corner again instead of after
            // the last one.
            if (restart)
                t.x = originX + Fixed::fromInt(c * w + dx);
            else if (wasEmpty)
                t.x = Fixed::fromInt(c * w + dx);
            else
                t.x = afterLast + Fixed::fromInt(c * w + dx);
            m_tiles.push_back(t);
        }
    return true;
}

void TileStrip::shift(Fixed dx, Fixed dy) {
    for (DisplayObject& t : m_tiles) {
        t.x += dx;
        t.y += dy;
    }
}

bool TileStrip::move(Fixed& dx, Fixed& dy) {
    if (m_tiles.empty()) return false;
    enum { None, Moved, Refused } last = None;
    Fixed movedX;
    if (dx > Fixed()) {
        // The first tile must stay strictly left of the bound: from -5 with a bound of 0, a step
        // of 4 passes and 5 is refused.
        if (first().x + dx < Fixed::fromInt(m_bounds.left)) {
            movedX = dx;
            last = Moved;
        } else {
            dx = Fixed();
            last = Refused;
        }
    } else if (dx < Fixed()) {
        const DisplayObject& l = this->last();
        if (l.x + Fixed::fromInt(width(l) + 1) + dx > Fixed::fromInt(m_bounds.right)) {
            movedX = dx;
            last = Moved;
        } else {
            dx = Fixed();
            last = Refused;
        }
    }
    if (movedX != Fixed()) shift(movedX, Fixed());

    if (dy > Fixed()) {
        if (first().y + dy < Fixed::fromInt(m_bounds.top)) {
            shift(Fixed(), dy);
            last = Moved;
        } else {
            dy = Fixed();
            last = Refused;
        }
    } else if (dy < Fixed()) {
        shift(Fixed(), dy);
        last = Moved;
    }

    if (last == Refused) {
        // A refused vertical step also takes back the horizontal one already made, so the layer
        // does not move at all.
        if (movedX != Fixed()) shift(-movedX, Fixed());
        return false;
    }
    updateVisibility();
    return true;
}

void TileStrip::shiftToBounds() {
    if (m_tiles.empty()) return;
    shift(Fixed::fromInt(m_bounds.left) - first().x, Fixed::fromInt(m_bounds.top) - first().y);
}

// Lasts only until the next successful move, which works out visibility again.
void TileStrip::setShown(bool flag) {
    for (DisplayObject& t : m_tiles) t.visible = flag;
}

void TileStrip::updateVisibility() {
    for (DisplayObject& t : m_tiles) {
        const int w = width(t), h = height(t);
        const int tx = t.x.toInt(), ty = t.y.toInt();
        // Allows a whole tile of margin beyond the right and bottom, so tiles are switched on
        // before they scroll into view.
        t.visible = tx + w >= m_view.left && ty + h >= m_view.top && tx - w <= m_view.right &&
                    ty - h <= m_view.bottom;
        t.prevVisible = t.visible;
    }
}

void TileStrip::registerWith(PtrList<DisplayObject>& list) {
    for (DisplayObject& t : m_tiles) list.add(&t);
}
