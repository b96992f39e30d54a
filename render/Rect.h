#pragma once

#include <cstdint>
#include <ostream>

// Where Rect::align puts a rectangle against its reference. The last six move it along one axis
// only and keep the other coordinate.
enum class Align : uint8_t {
    TopLeft,
    Centre,
    TopRight,
    BottomLeft,
    BottomRight,
    Unchanged,
    TopCentre,
    BottomCentre,
    LeftCentre,
    RightCentre,
    CentreVertically,
    CentreHorizontally,
    Left,
    Right,
    Top,
    Bottom,
};

// A rectangle with inclusive edges: (0, 0, 639, 479) is the whole screen. A cleared Rect is one
// pixel at the origin, not an empty area.
struct Rect {
    int16_t left = 0;
    int16_t top = 0;
    int16_t right = 0;
    int16_t bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b)
        : left(int16_t(l)), top(int16_t(t)), right(int16_t(r)), bottom(int16_t(b)) {}

    [[nodiscard]] static constexpr Rect fromSize(int x, int y, int w, int h) {
        return {x, y, x + w - 1, y + h - 1};
    }

    constexpr void clear() { *this = Rect(); }
    constexpr void set(int l, int t, int r, int b) { *this = Rect(l, t, r, b); }
    constexpr void setFromSize(int x, int y, int w, int h) { *this = fromSize(x, y, w, h); }
    constexpr void setWidth(int w) { right = int16_t(left + w - 1); }
    constexpr void setHeight(int h) { bottom = int16_t(top + h - 1); }
    constexpr void setSize(int w, int h) {
        setWidth(w);
        setHeight(h);
    }

    [[nodiscard]] constexpr int width() const { return right - left + 1; }
    [[nodiscard]] constexpr int height() const { return bottom - top + 1; }

    constexpr void translate(int dx, int dy) {
        left = int16_t(left + dx);
        right = int16_t(right + dx);
        top = int16_t(top + dy);
        bottom = int16_t(bottom + dy);
    }
    [[nodiscard]] constexpr Rect translated(int dx, int dy) const {
        Rect r = *this;
        r.translate(dx, dy);
        return r;
    }
    constexpr void moveTo(int x, int y) { translate(x - left, y - top); }
    constexpr void moveToX(int x) { translate(x - left, 0); }
    constexpr void moveToY(int y) { translate(0, y - top); }

    // A copy with each edge moved by its own delta.
    [[nodiscard]] constexpr Rect adjusted(int dl, int dt, int dr, int db) const {
        return {left + dl, top + dt, right + dr, bottom + db};
    }

    [[nodiscard]] constexpr bool contains(int x, int y) const {
        auto x16 = int16_t(x), y16 = int16_t(y);
        return left <= x16 && x16 <= right && top <= y16 && y16 <= bottom;
    }

    // Rectangles sharing an edge pixel overlap; side by side (a.right + 1 == b.left) they do not.
    [[nodiscard]] static constexpr bool overlaps(const Rect& a, const Rect& b) {
        return !(b.bottom < a.top || a.right < b.left || a.bottom < b.top || b.right < a.left);
    }
    [[nodiscard]] constexpr bool overlaps(const Rect& b) const { return overlaps(*this, b); }

    // The smallest rectangle containing this one and b.
    [[nodiscard]] constexpr Rect united(const Rect& b) const {
        return {left < b.left ? left : b.left, top < b.top ? top : b.top, right > b.right ? right : b.right,
                bottom > b.bottom ? bottom : b.bottom};
    }
    constexpr void unite(const Rect& b) { *this = united(b); }

    // False when a and b do not overlap (this is then unchanged); otherwise this = the common part.
    [[nodiscard]] constexpr bool intersect(const Rect& a, const Rect& b) {
        if (!overlaps(a, b)) return false;
        *this = Rect(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                     a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
        return true;
    }

    // Moves this rectangle, keeping its size, to a place relative to ref. A margin of zero or more
    // places it inside ref, that far from the edges named; a negative margin places it outside,
    // beyond them. Centring ignores the margin.
    void align(const Rect& ref, Align where, int margin);
    [[nodiscard]] Rect aligned(const Rect& ref, Align where, int margin) const {
        Rect r = *this;
        r.align(ref, where, margin);
        return r;
    }

    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}
