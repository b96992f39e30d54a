#pragma once

#include <cstdint>
#include <ostream>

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

    constexpr void offset(int dx, int dy) {
        left = int16_t(left + dx);
        right = int16_t(right + dx);
        top = int16_t(top + dy);
        bottom = int16_t(bottom + dy);
    }
    constexpr void moveTo(int x, int y) { offset(x - left, y - top); }
    constexpr void moveToX(int x) { offset(x - left, 0); }
    constexpr void moveToY(int y) { offset(0, y - top); }
    [[nodiscard]] constexpr Rect offsetted(int dx, int dy) const {
        Rect r = *this;
        r.offset(dx, dy);
        return r;
    }

    // this = r with each edge moved by its own delta.
    constexpr void expanded(const Rect& r, int dl, int dt, int dr, int db) {
        *this = Rect(r.left + dl, r.top + dt, r.right + dr, r.bottom + db);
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

    [[nodiscard]] static constexpr Rect united(const Rect& a, const Rect& b) {
        return {a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom};
    }
    // this = the smallest rectangle containing a and b.
    constexpr void unite(const Rect& a, const Rect& b) { *this = united(a, b); }

    // False when a and b do not overlap (this is then unchanged); otherwise this = the common part.
    [[nodiscard]] constexpr bool intersect(const Rect& a, const Rect& b) {
        if (!overlaps(a, b)) return false;
        *this = Rect(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                     a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
        return true;
    }

    // Moves this rectangle, keeping its size, to a place relative to ref. Modes 0..15; a margin
    // of zero or more places it inside ref, a negative margin outside.
    void align(const Rect& ref, int mode, int margin);

    constexpr bool operator==(const Rect&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Rect& r) {
    return os << '(' << r.left << ',' << r.top << ',' << r.right << ',' << r.bottom << ')';
}
