#include "Canvas.h"
#include "Groups.h"

#include <cmath>
#include <map>
#include <string_view>

namespace {

// The interface look: deep plum ink, warm cream faces, an amber focus and a sunken press.
constexpr uint32_t kInk = 0x3A2245;
constexpr uint32_t kFace = 0xFFF3CF;
constexpr uint32_t kLight = 0xFFFFFF;
constexpr uint32_t kShade = 0xC9A46A;
constexpr uint32_t kFocusFace = 0xFFD68A;
constexpr uint32_t kFocusLight = 0xFFF4D8;
constexpr uint32_t kFocusShade = 0xD08A2E;
constexpr uint32_t kPressFace = 0xE9B560;
constexpr uint32_t kPressLight = 0xF7D9A0;
constexpr uint32_t kPressShade = 0x8F5A24;

// A picture from a character map: '.' is transparent, every other character a colour.
Picture pixelArt(std::initializer_list<std::string_view> rows, const std::map<char, uint32_t>& colours) {
    const int h = int(rows.size()), w = int(rows.begin()->size());
    Picture p = Picture::filled(w, h, 2, 0, 255);
    int y = 0;
    for (std::string_view row : rows) {
        for (int x = 0; x < w; ++x) {
            const auto it = colours.find(row[size_t(x)]);
            if (it == colours.end()) continue;
            p.setColour(x, y, it->second);
            p.alpha[size_t(y * w + x)] = 0;
        }
        ++y;
    }
    return p;
}

// Four 4x4 corners of a framed widget, cut from one 8x8 button: outline, a light and a dark
// bevel and the face. The edges and centre are stretched from these pixels at run time.
void frameCorners(SpriteSet& set, int first, uint32_t face, uint32_t light, uint32_t shade) {
    const std::map<char, uint32_t> c{{'o', kInk}, {'h', light}, {'f', face}, {'s', shade}};
    set.put(first + 0, pixelArt({".ooo", "ohhh", "ohff", "ohff"}, c));
    set.put(first + 1, pixelArt({"ooo.", "hhso", "ffso", "ffso"}, c));
    set.put(first + 2, pixelArt({"ohff", "ohff", "ohss", ".ooo"}, c));
    set.put(first + 3, pixelArt({"ffso", "ffso", "ssso", "ooo."}, c));
}

Picture markBox(bool round, bool on) {
    Canvas c(13, 13);
    cairo_t* cr = c.cr();
    if (round)
        cairo_arc(cr, 6.5, 6.5, 5.8, 0, 2 * M_PI);
    else
        cairo_rectangle(cr, 1, 1, 11, 11);
    setColour(cr, kFace);
    cairo_fill_preserve(cr);
    setColour(cr, kInk);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    if (on) {
        if (round) {
            cairo_pattern_t* g = cairo_pattern_create_radial(5.5, 5.5, 0.5, 6.5, 6.5, 3.5);
            addStop(g, 0, 0xFFE9A8);
            addStop(g, 1, 0xD9541E);
            cairo_set_source(cr, g);
            cairo_arc(cr, 6.5, 6.5, 3.2, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_pattern_destroy(g);
        } else {
            cairo_set_line_width(cr, 2.2);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_move_to(cr, 3.2, 6.8);
            cairo_line_to(cr, 5.6, 9.3);
            cairo_line_to(cr, 10.2, 3.4);
            setColour(cr, 0xC2401A);
            cairo_stroke(cr);
        }
    }
    return c.picture(2);
}

// The dialog frame: 8-pixel borders of dusk-violet wood with a lit inner edge; the inner row
// of each border lies over the panel's first row or column.
constexpr int kBorder = 8;
uint32_t borderColour(int d) { // d: 0 outermost .. 7 innermost
    static const uint32_t ramp[kBorder] = {0x1E1030, 0x4B2B66, 0x6E3F86, 0x8A55A0,
                                           0x6E3F86, 0x4B2B66, 0xFFD98A, 0x3A2245};
    return ramp[d];
}

Picture frameEdge(bool vertical, bool far) {
    const int len = 16;
    Picture p = Picture::filled(vertical ? kBorder : len, vertical ? len : kBorder, 2, 0, 0);
    for (int i = 0; i < len; ++i)
        for (int d = 0; d < kBorder; ++d) {
            const int depth = far ? kBorder - 1 - d : d;
            const int x = vertical ? d : i, y = vertical ? i : d;
            p.setColour(x, y, borderColour(depth));
        }
    return p;
}

// A corner joins the two borders along the diagonal and rounds the outermost pixels off.
Picture frameCorner(bool right, bool bottom) {
    Picture p = Picture::filled(kBorder, kBorder, 2, 0, 0);
    for (int y = 0; y < kBorder; ++y)
        for (int x = 0; x < kBorder; ++x) {
            const int dx = right ? kBorder - 1 - x : x, dy = bottom ? kBorder - 1 - y : y;
            const int depth = std::min(dx, dy);
            p.setColour(x, y, borderColour(depth));
            const double r = std::hypot(3.5 - std::min(dx, 3), 3.5 - std::min(dy, 3));
            if (dx < 3 && dy < 3 && r > 3.6) p.alpha[size_t(y * kBorder + x)] = 255;
        }
    return p;
}

} // namespace

void drawInterfacePieces(SpriteSet& set) {
    // Group box: a one-pixel line with a soft halo, the same from either side, so one edge
    // piece serves top and bottom and one serves left and right.
    const std::map<char, uint32_t> g{{'o', kInk}};
    set.put(sprite::GroupBoxTopLeft, pixelArt({"...", ".oo", ".o."}, g));
    set.put(sprite::GroupBoxTopRight, pixelArt({"...", "oo.", ".o."}, g));
    set.put(sprite::GroupBoxBottomLeft, pixelArt({".o.", ".oo", "..."}, g));
    set.put(sprite::GroupBoxBottomRight, pixelArt({".o.", "oo.", "..."}, g));
    set.put(sprite::GroupBoxEdgeAcross, pixelArt({"........", "oooooooo", "........"}, g));
    set.put(sprite::GroupBoxEdgeDown, pixelArt({".o.", ".o.", ".o.", ".o.", ".o.", ".o.", ".o.", ".o."}, g));

    frameCorners(set, sprite::FrameCorners, kFace, kLight, kShade); // normal and disabled
    frameCorners(set, sprite::FocusedFrameCorners, kFocusFace, kFocusLight, kFocusShade); // focused
    frameCorners(set, sprite::PressedFrameCorners, kPressFace, kPressShade,
                 kPressLight); // pressed: the bevel turns in

    set.put(sprite::CheckBox, markBox(false, false));
    set.put(sprite::CheckBox + 1, markBox(false, true));
    set.put(sprite::RadioButton, markBox(true, false));
    set.put(sprite::RadioButton + 1, markBox(true, true));

    set.put(sprite::DialogLeftEdge, frameEdge(true, false));
    set.put(sprite::DialogTopEdge, frameEdge(false, false));
    set.put(sprite::DialogRightEdge, frameEdge(true, true));
    set.put(sprite::DialogBottomEdge, frameEdge(false, true));
    set.put(sprite::DialogTopLeft, frameCorner(false, false));
    set.put(sprite::DialogTopRight, frameCorner(true, false));
    set.put(sprite::DialogBottomLeft, frameCorner(false, true));
    set.put(sprite::DialogBottomRight, frameCorner(true, true));
}
