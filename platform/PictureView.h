#pragma once

#include <algorithm>
#include <cstdint>

// Sizes and positions in whole pixels (or window points) of some surface.
struct PixelSize {
    int w = 0;
    int h = 0;
    constexpr bool operator==(const PixelSize&) const = default;
};

struct PixelPos {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const PixelPos&) const = default;
};

struct PixelArea {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    constexpr bool operator==(const PixelArea&) const = default;
};

// Where a picture of a fixed size is shown on an output of another size, and how positions map
// between the two. The picture is as large as fits with its shape kept, centred, black bars
// filling the rest; when a whole scale comes close to that size it is taken instead, so that every
// picture pixel covers the same square of output pixels and stays sharp.
//
// The output is counted in two units: its pixels, which are drawn, and the window's points, which
// the pointer's positions come in. They differ on a HiDPI display, where a window of 640x480
// points has 1280x960 pixels; elsewhere they are the same.
class PictureView {
public:
    // A whole scale is taken when its picture is at least this share (in percent) of the largest
    // picture that fits: thin bars instead of pixels of uneven size.
    static constexpr int SnapPercent = 93;

    constexpr PictureView() = default;
    constexpr PictureView(PixelSize picture, PixelSize output) : PictureView(picture, output, output) {}
    constexpr PictureView(PixelSize picture, PixelSize output, PixelSize window)
        : m_picture(picture), m_output(output), m_window(window) {
        if (picture.w <= 0 || picture.h <= 0 || output.w <= 0 || output.h <= 0) return;
        // The largest picture of the same shape that fits.
        int w = output.w, h = int(int64_t(picture.h) * output.w / picture.w);
        if (h > output.h) {
            h = output.h;
            w = int(int64_t(picture.w) * output.h / picture.h);
        }
        const int whole = w / picture.w;
        if (whole >= 1 && int64_t(whole) * picture.w * 100 >= int64_t(w) * SnapPercent) {
            w = whole * picture.w;
            h = whole * picture.h;
            m_scale = whole;
        }
        w = std::max(w, 1);
        h = std::max(h, 1);
        m_area = PixelArea{(output.w - w) / 2, (output.h - h) / 2, w, h};
    }

    // The output pixels the picture covers.
    [[nodiscard]] constexpr PixelArea area() const { return m_area; }
    // The whole scale the picture is shown at; 0 when its size is not a whole multiple.
    [[nodiscard]] constexpr int wholeScale() const { return m_scale; }
    [[nodiscard]] constexpr PixelSize picture() const { return m_picture; }
    [[nodiscard]] constexpr PixelSize output() const { return m_output; }
    [[nodiscard]] constexpr PixelSize window() const { return m_window; }
    // Window points per picture pixel, across and down.
    [[nodiscard]] constexpr double pointsPerPixelX() const {
        return ratio(m_area.w, m_window.w, m_output.w, m_picture.w);
    }
    [[nodiscard]] constexpr double pointsPerPixelY() const {
        return ratio(m_area.h, m_window.h, m_output.h, m_picture.h);
    }

    // The picture pixel under a window point; points on the bars or outside the window give the
    // picture pixel nearest to them when clamp is true, else a position beyond the picture's edge.
    [[nodiscard]] constexpr PixelPos toPicture(PixelPos point, bool clamp = true) const {
        if (m_area.w <= 0 || m_area.h <= 0) return {};
        const int64_t ox = floorDiv(int64_t(point.x) * m_output.w, std::max(m_window.w, 1));
        const int64_t oy = floorDiv(int64_t(point.y) * m_output.h, std::max(m_window.h, 1));
        auto x = int(floorDiv((ox - m_area.x) * m_picture.w, m_area.w));
        auto y = int(floorDiv((oy - m_area.y) * m_picture.h, m_area.h));
        if (clamp) {
            x = std::clamp(x, 0, m_picture.w - 1);
            y = std::clamp(y, 0, m_picture.h - 1);
        }
        return {x, y};
    }

    // The window point at the middle of the output pixels that show a picture pixel (clamped to
    // the picture): the point toPicture() maps back to that pixel wherever one does.
    [[nodiscard]] constexpr PixelPos toWindow(PixelPos pixel) const {
        if (m_picture.w <= 0 || m_picture.h <= 0 || m_output.w <= 0 || m_output.h <= 0) return {};
        return {middle(std::clamp(pixel.x, 0, m_picture.w - 1), m_picture.w, m_area.x, m_area.w, m_window.w,
                       m_output.w),
                middle(std::clamp(pixel.y, 0, m_picture.h - 1), m_picture.h, m_area.y, m_area.h, m_window.h,
                       m_output.h)};
    }

    // The picture's area in window points.
    [[nodiscard]] constexpr PixelArea windowArea() const {
        if (m_output.w <= 0 || m_output.h <= 0) return {};
        const auto across = [this](int v) { return int(int64_t(v) * m_window.w / m_output.w); };
        const auto down = [this](int v) { return int(int64_t(v) * m_window.h / m_output.h); };
        const int x = across(m_area.x), y = down(m_area.y);
        return {x, y, across(m_area.x + m_area.w) - x, down(m_area.y + m_area.h) - y};
    }

private:
    static constexpr int64_t floorDiv(int64_t a, int64_t b) {
        return a / b - (a % b != 0 && (a < 0) != (b < 0));
    }
    static constexpr int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }
    // Along one axis: picture pixel p of count, shown across output pixels start to start + shown,
    // of an output of outputs pixels over points window points.
    static constexpr int middle(int p, int count, int start, int shown, int points, int outputs) {
        // The output pixels o with floor((o - start) * count / shown) == p.
        const int64_t first = start + ceilDiv(int64_t(p) * shown, count);
        const int64_t last = std::max(start + ceilDiv(int64_t(p + 1) * shown, count) - 1, first);
        // The points whose output pixel, floor(w * outputs / points), lies among them.
        const int64_t from = ceilDiv(first * points, outputs);
        const int64_t to = ceilDiv((last + 1) * points, outputs) - 1;
        if (from <= to) return int((from + to) / 2);
        return int((first + last) / 2 * points / outputs);
    }
    static constexpr double ratio(int shown, int window, int output, int picture) {
        return output > 0 && picture > 0 ? double(shown) * window / output / picture : 1.0;
    }

    PixelSize m_picture;
    PixelSize m_output;
    PixelSize m_window;
    PixelArea m_area;
    int m_scale = 0;
};

// The largest whole scale (1 to maxScale) at which a window of the picture's size covers at most
// about 85 % of the usable part of the screen (the screen less its panels) and fits on the
// screen; 1 when not even that does.
[[nodiscard]] constexpr int largestWindowScale(PixelSize picture, PixelSize screen, PixelSize usable,
                                               int maxScale = 8) {
    if (picture.w <= 0 || picture.h <= 0) return 1;
    const int64_t room = int64_t(usable.w) * usable.h * 85 / 100;
    int best = 1;
    for (int s = 2; s <= maxScale; ++s) {
        const int64_t w = int64_t(picture.w) * s, h = int64_t(picture.h) * s;
        if (w > screen.w || h > screen.h || w * h > room) break;
        best = s;
    }
    return best;
}
