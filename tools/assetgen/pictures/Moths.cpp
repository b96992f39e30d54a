#include "Canvas.h"
#include "Groups.h"
#include "Moth.h"
#include "Palette.h"

#include <cmath>

namespace {

constexpr int kFlyW = 124, kFlyH = 120; // flight and carrier frames; the centre is the anchor
constexpr int kFallSize = 110;

double beatAt(double t) {
    return 0.95 + 1.45 * std::cos(2 * M_PI * t);
}

Picture flight(int facing, int frame) {
    Canvas c(kFlyW, kFlyH);
    const double t = frame / 8.0;
    cairo_translate(c.cr(), kFlyW / 2.0, kFlyH / 2.0);
    MothPose pose;
    pose.facing = facing;
    pose.beat = beatAt(t);
    drawMoth(c.cr(), kFlyerLook, pose);
    return c.picture(2);
}

Picture head(int facing, int frame) {
    Canvas c(44, 44);
    cairo_translate(c.cr(), 22, 22);
    drawLanternHead(c.cr(), facing, 1 + frame * 0.25, frame / 4.0);
    return c.picture(2);
}

// A carrier seen from the front, legs reaching down to the lantern it carries.
Picture carrier(int frame) {
    Canvas c(kFlyW, kFlyH);
    cairo_t* cr = c.cr();
    const double t = frame / 8.0;
    cairo_translate(cr, kFlyW / 2.0, kFlyH / 2.0 - 4 - 2 * std::cos(2 * M_PI * t));
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * 5, 14);
        cairo_curve_to(cr, side * 6, 20, side * 4, 24, side * 2, 27);
        setColour(cr, 0x3A2A30);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    MothPose pose;
    pose.facing = 0;
    pose.beat = beatAt(t);
    pose.head = true;
    drawMoth(cr, kCarrierLook, pose);
    return c.picture(2);
}

// The lantern a carrier holds, dripping sparks.
Picture carriedLantern() {
    Canvas c(24, 30);
    cairo_t* cr = c.cr();
    cairo_pattern_t* halo = cairo_pattern_create_radial(12, 16, 2, 12, 16, 12);
    addStop(halo, 0, palette::kGlow, 0.8);
    addStop(halo, 1, palette::kEmber, 0);
    cairo_set_source(cr, halo);
    cairo_paint(cr);
    cairo_pattern_destroy(halo);
    cairo_move_to(cr, 12, 1);
    cairo_line_to(cr, 12, 6);
    setColour(cr, 0x3A2A30);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 7, 6, 10, 3);
    setColour(cr, 0x5A3A28);
    cairo_fill(cr);
    cairo_move_to(cr, 8, 9);
    cairo_line_to(cr, 16, 9);
    cairo_line_to(cr, 17, 21);
    cairo_line_to(cr, 7, 21);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(7, 0, 17, 0);
    addStop(g, 0, 0xFFB040);
    addStop(g, 0.5, 0xFFF6C8);
    addStop(g, 1, 0xFF9030);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0x5A3A28);
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    cairo_rectangle(cr, 6, 21, 12, 3);
    setColour(cr, 0x5A3A28);
    cairo_fill(cr);
    setColour(cr, 0xFFE080);
    cairo_arc(cr, 12, 27, 1.5, 0, 2 * M_PI);
    cairo_fill(cr);
    return c.picture(2);
}

struct FallPose {
    double turn; // rotation, radians, positive turning the head downwards
    double spread;
    double beat;
    double dim;
    double glow;
};

Picture fall(int facing, const FallPose& p, const MothLook& look, bool front = false) {
    Canvas c(kFallSize, kFallSize);
    cairo_t* cr = c.cr();
    cairo_translate(cr, kFallSize / 2.0, kFallSize / 2.0);
    // Turning the head down is anticlockwise for a moth facing left.
    cairo_rotate(cr, facing < 0 ? -p.turn : p.turn);
    cairo_scale(cr, 0.86, 0.86);
    MothPose pose;
    pose.facing = front ? 0 : facing;
    pose.beat = p.beat;
    pose.spread = p.spread;
    pose.head = true;
    pose.headGlow = p.glow;
    pose.dim = p.dim;
    pose.dazed = true;
    cairo_translate(cr, front ? 0 : -facing * 10, 0);
    drawMoth(cr, look, pose);
    return c.picture(2);
}

void fallSet(SpriteSet& set, int leftFirst, int rightFirst, int count, FallPose (*at)(int)) {
    for (int i = 0; i < count; ++i) {
        set.put(leftFirst + i, fall(-1, at(i), kFlyerLook));
        set.put(rightFirst + i, fall(1, at(i), kFlyerLook));
    }
}

} // namespace

void drawMoths(SpriteSet& set) {
    for (int f = 0; f < 8; ++f) {
        set.put(sprite::FlightLeft + f, flight(-1, f));
        set.put(sprite::FlightRight + f, flight(1, f));
        set.put(sprite::Carrier + f, carrier(f));
    }
    for (int f = 0; f < 5; ++f) {
        set.put(sprite::HeadLeft + f, head(-1, f));
        set.put(sprite::HeadRight + f, head(1, f));
    }
    set.put(sprite::Lantern, carriedLantern());

    // Style 0: the moth tumbles over, wings closing; the last two frames finish the roll.
    fallSet(set, sprite::TumbleLeft, sprite::TumbleRight, 6, [](int i) {
        return FallPose{i * 0.55, 1.0 - i * 0.08, 1.6 - i * 0.25, 0.2 + i * 0.1, 0.9 - i * 0.12};
    });
    // Style 1: nose down, wings swept back, plummeting with a smoke trail.
    fallSet(set, sprite::PlummetLeft, sprite::PlummetRight, 3, [](int i) {
        return FallPose{1.1 + i * 0.2, 0.6, 1.9, 0.35 + i * 0.1, 0.6};
    });
    // Style 2: flips over, then flutters down like a leaf (frames 4..7 loop).
    fallSet(set, sprite::FlutterLeft, sprite::FlutterRight, 8, [](int i) {
        if (i < 4) return FallPose{i * 0.6, 1.0, 1.2 - i * 0.3, 0.2 + i * 0.05, 0.8};
        const double ph = (i - 4) / 4.0 * 2 * M_PI;
        return FallPose{2.1 + 0.35 * std::sin(ph), 0.9, 0.95 + 1.2 * std::cos(ph), 0.45, 0.5};
    });
    // Style 3 (shot again while tumbling): a quick spin, frames 3..6 a full turn in quarters.
    fallSet(set, sprite::SpinLeft, sprite::SpinRight, 7, [](int i) {
        if (i < 3) return FallPose{i * 0.7, 0.8, 1.8, 0.5, 0.4};
        return FallPose{(i - 3) * M_PI / 2 + 2.1, 0.7, 1.9, 0.6, 0.3};
    });
    // Style 4 (shot again while fluttering): curled and dark, straight down.
    fallSet(set, sprite::DropLeft, sprite::DropRight, 2, [](int i) {
        return FallPose{1.5 + i * 0.3, 0.45, 2.2, 0.75, 0.15};
    });
    // A hit carrier rolls over and drops.
    for (int i = 0; i < 5; ++i)
        set.put(sprite::HitCarrier + i,
                fall(-1, FallPose{i * 0.7, 1.0 - i * 0.1, 1.5 - i * 0.3, 0.2 + i * 0.12, 0.8 - i * 0.15},
                     kCarrierLook, true));
}
