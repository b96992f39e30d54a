/*
 * Paints a lantern moth from the colours of a MothLook and the angles of a MothPose, back to
 * front, so later parts cover earlier ones. drawMoth chooses the front or side arrangement, places
 * and mirrors each wing pair around drawBody and, if the pose asks for it, adds drawLanternHead in
 * a shifted frame. The helpers draw around a local origin that their caller has moved into place.
 * Wings and body pass their main colours through faded, while the head has no dimming and reacts
 * to glow and daze instead. drawMothAt wraps it all in a position, tilt and scale.
 */
#include "Moth.h"

#include "Canvas.h"
#include "Palette.h"

#include <algorithm>
#include <cmath>

// The values are matched to MothLook's fields by position and share one type, so reordering the
// fields would recolour both moths without a compile error.
const MothLook kFlyerLook{0x3FC7C0, 0x5B3FA8, 0xFFB347, 0xFFD9A8, 0xA86A48};
const MothLook kCarrierLook{0xFF8FB0, 0xB0307A, 0xFFE070, 0xFFE4EC, 0xB0607A};

namespace {

// The inner mix makes the fully dimmed shade from c itself, so different parts keep different
// colours even at dim 1.
uint32_t faded(uint32_t c, double dim) {
    return mix(c, mix(c, 0x403848, 0.7), dim);
}

// One wing in its own frame: hinge at the origin, reaching up (negative y), swept back to +x.
void wingPath(cairo_t* cr, double len, double width) {
    // Only adds to the current path, so the caller can fill and stroke the same shape; the path
    // must be empty beforehand.
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -width * 0.35, -len * 0.35, -width * 0.25, -len * 0.95, width * 0.2, -len);
    cairo_curve_to(cr, width * 0.75, -len * 1.02, width * 1.05, -len * 0.6, width * 0.85, -len * 0.3);
    cairo_curve_to(cr, width * 0.75, -len * 0.1, width * 0.35, 0.05 * len, 0, 0);
    cairo_close_path(cr);
}

void drawWing(cairo_t* cr, const MothLook& look, double angle, double len, double width, double shade,
              double dim) {
    cairo_save(cr);
    // With y pointing down, a positive angle swings the upright wing towards +x, the tail side of
    // its frame. Mirroring for the other direction is left to the caller's scale.
    cairo_rotate(cr, angle);
    wingPath(cr, len, width);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, len * 0.1, 0, 0, len * 1.05);
    addStop(g, 0, faded(scaleColour(look.wingInner, shade), dim));
    addStop(g, 0.55, faded(scaleColour(mix(look.wingInner, look.wingOuter, 0.6), shade), dim));
    addStop(g, 1, faded(scaleColour(look.wingOuter, shade), dim));
    cairo_set_source(cr, g);
    // Keeps the path so the dark edge follows the same shape; the stroke below then clears it,
    // ready for the eye spot.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_set_line_width(cr, 1.6);
    setColour(cr, 0x24163A, 0.9);
    cairo_stroke(cr);
    // Eye spot and a couple of veins.
    cairo_arc(cr, width * 0.42, -len * 0.62, len * 0.13, 0, 2 * M_PI);
    setColour(cr, faded(scaleColour(look.wingSpot, shade), dim));
    cairo_fill_preserve(cr);
    setColour(cr, 0x24163A, 0.7);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_arc(cr, width * 0.42, -len * 0.62, len * 0.05, 0, 2 * M_PI);
    // The bright centre fades by transparency instead of by colour: alpha is 0.9 at dim 0, 0.45 at
    // dim 0.5 and nothing at dim 1.
    setColour(cr, 0xFFF6D8, 0.9 * (1 - dim));
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width * 0.1, -len * 0.4, width * 0.5, -len * 0.6, width * 0.8, -len * 0.35);
    cairo_set_line_width(cr, 0.8);
    setColour(cr, 0xFFFFFF, 0.25);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void drawAntenna(cairo_t* cr, double x, double y, double dx, double dy) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + dx * 0.3, y + dy * 0.6, x + dx * 0.7, y + dy, x + dx, y + dy * 0.9);
    cairo_set_line_width(cr, 1.3);
    setColour(cr, 0x3A2A30);
    cairo_stroke(cr);
    // Feathery tips.
    for (int i = 1; i <= 3; ++i) {
        // The barbs sit on a straight line near the curve, at t 0.68, 0.81 and 0.94. With dy -10
        // the last one starts about 8.8 above the root.
        const double t = 0.55 + i * 0.13;
        const double px = x + dx * t, py = y + dy * (0.6 + 0.3 * t);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + 2.2, py - 2.2);
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px - 2.2, py - 1.2);
    }
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

} // namespace

void drawLanternHead(cairo_t* cr, int facing, double glow, double turn, bool dazed) {
    const double r = 9;
    // Halo first, so it glows around the head; a flaring lantern throws short rays.
    const double flare = std::clamp(glow - 1, 0.0, 1.0);
    const double halo = r * (1.35 + 0.75 * flare);
    cairo_pattern_t* g0 = cairo_pattern_create_radial(0, 0, r * 0.5, 0, 0, halo);
    addStop(g0, 0, palette::kGlow, std::min(1.0, 0.4 + 0.2 * glow));
    addStop(g0, 1, palette::kEmber, 0);
    cairo_set_source(cr, g0);
    cairo_arc(cr, 0, 0, halo, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g0);
    // Rays appear only above glow 1.3. They start just outside the globe, at 9.9, and stop short
    // of the halo's edge, so they lengthen as the flare grows.
    if (flare > 0.3) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + 0.2;
            cairo_move_to(cr, std::cos(a) * r * 1.1, std::sin(a) * r * 1.1);
            cairo_line_to(cr, std::cos(a) * halo * 0.95, std::sin(a) * halo * 0.95);
        }
        setColour(cr, 0xFFF4C0, 0.6 * flare);
        cairo_set_line_width(cr, 1.4);
        // The cap style stays set after this block, so the strokes further down use it too
        // whenever rays are drawn.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    // Seen from the side both antennae lean forwards with unequal reach: facing 1 gives 6 and 12,
    // facing -1 gives -12 and -6. From the front they spread evenly, 8 to each side.
    drawAntenna(cr, -2, -r + 2, facing == 0 ? -8 : facing * 9 - 3, -9);
    drawAntenna(cr, 2, -r + 2, facing == 0 ? 8 : facing * 9 + 3, -10);
    // The lantern: a warm globe banded by two dark ribs.
    cairo_pattern_t* g = cairo_pattern_create_radial(-2, -3, 1, 0, 0, r);
    // Halving maps the 0 to 2 glow scale onto the 0 to 1 blend range.
    addStop(g, 0, mix(0xFFF4C8, 0xFFFFFF, glow / 2));
    addStop(g, 0.6, mix(0xFFC24A, 0xFFE08A, glow / 2));
    addStop(g, 1, 0xE0701E);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, r, 0, 2 * M_PI);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0x5A2A18);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 1.0);
    for (double b : {-0.45, 0.45}) {
        cairo_save(cr);
        cairo_scale(cr, 0.35 + std::fabs(b), 1);
        cairo_arc(cr, 0, 0, r, -M_PI / 2, M_PI / 2);
        cairo_restore(cr);
        setColour(cr, 0x8A3A18, 0.55);
        cairo_stroke(cr);
    }
    // Eyes: towards the flight direction, turning round to the viewer when warned.
    const double ex = (facing == 0 ? 0 : facing * 4.0 * (1 - turn));
    const double open = 1.6 + 1.0 * turn;
    for (double side : {-1.0, 1.0}) {
        const double x = ex + side * (facing == 0 ? 3.2 : 2.2 + 1.0 * turn);
        // The crossed strokes replace the round eye, so continue skips the pupil and its
        // highlight.
        if (dazed) {
            // Shut tight: a shot moth is dizzy, never hurt.
            cairo_move_to(cr, x - 1.6, -1.4);
            cairo_line_to(cr, x + 1.6, 0.6);
            cairo_move_to(cr, x - 1.6, 0.6);
            cairo_line_to(cr, x + 1.6, -1.4);
            setColour(cr, 0x2A1410);
            cairo_set_line_width(cr, 1.1);
            cairo_stroke(cr);
            continue;
        }
        cairo_save(cr);
        cairo_translate(cr, x, -0.5);
        // Stretches the eye in height only, from a circle at turn 0 to 1.625 times as tall at turn
        // 1.
        cairo_scale(cr, 1, open / 1.6);
        cairo_arc(cr, 0, 0, 1.6, 0, 2 * M_PI);
        cairo_restore(cr);
        setColour(cr, 0x2A1410);
        cairo_fill(cr);
        cairo_arc(cr, x - 0.5, -1.1, 0.55, 0, 2 * M_PI);
        setColour(cr, 0xFFFFFF);
        cairo_fill(cr);
    }
    // A small smile.
    cairo_arc(cr, ex, 2.6, 2.2, 0.25 * M_PI, 0.75 * M_PI);
    setColour(cr, 0x6A2A14);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

namespace {

// The furry body: a round thorax behind the head and a plump abdomen trailing behind it.
void drawBody(cairo_t* cr, const MothLook& look, int f, double dim) {
    const double t = f == 0 ? 0 : -f; // towards the tail
    // Draws an ellipse as a scaled unit circle, which lets one gradient in unit coordinates fit
    // any radii.
    auto furBall = [&](double cx, double cy, double rx, double ry, double rot) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, rot);
        cairo_scale(cr, rx, ry);
        cairo_pattern_t* g = cairo_pattern_create_radial(-0.3, -0.4, 0.1, 0, 0, 1);
        addStop(g, 0, faded(0xFFFFFF, dim));
        addStop(g, 0.45, faded(look.body, dim));
        addStop(g, 1, faded(look.bodyDark, dim));
        cairo_set_source(cr, g);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_fill_preserve(cr);
        // The path survives the restore but the scaling does not. Stroking before it would
        // multiply the 1.4 line width by rx and ry.
        cairo_restore(cr);
        cairo_pattern_destroy(g);
        setColour(cr, 0x3A2434, 0.9);
        cairo_set_line_width(cr, 1.4);
        cairo_stroke(cr);
        // Tufts of fur round the edge.
        for (int i = 0; i < 14; ++i) {
            const double a = i * 2 * M_PI / 14 + 0.2;
            const double ca = std::cos(a), sa = std::sin(a);
            // A rotated ellipse point, pulled in by 1.5 so the tuft is rooted in the fur. With rot
            // 0 and rx 10 the widest root is near 8.5, and the 2.2 long tuft ends about 0.7
            // outside.
            const double x0 = cx + (rx - 1.5) * (ca * std::cos(rot) - sa * std::sin(rot) * ry / rx);
            const double y0 = cy + (ry - 1.5) * (ca * std::sin(rot) * rx / ry + sa * std::cos(rot));
            cairo_move_to(cr, x0, y0);
            cairo_line_to(cr, x0 + ca * 2.2, y0 + sa * 2.2);
        }
        setColour(cr, faded(look.body, dim), 0.9);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    };
    if (f == 0) {
        // Abdomen, bands, then thorax: the thorax is painted last to cover the abdomen's upper
        // end.
        furBall(0, 16, 10, 15, 0);
        for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr, -7 + i * 0.8, 12 + i * 6);
            cairo_curve_to(cr, -3, 14 + i * 6, 3, 14 + i * 6, 7 - i * 0.8, 12 + i * 6);
        }
        setColour(cr, faded(look.bodyDark, dim), 0.55);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        furBall(0, 0, 11, 10, 0);
        return;
    }
    // The tilt changes sign with t, so the tail end is raised whichever way the moth faces.
    furBall(t * 14, 5, 17, 11, -t * 0.22);
    for (int i = 0; i < 3; ++i) {
        const double x = t * (8 + i * 7);
        cairo_move_to(cr, x, -3 + i * 1.2);
        cairo_curve_to(cr, x - t * 2, 2, x - t * 2, 8, x, 13 - i * 1.2);
    }
    setColour(cr, faded(look.bodyDark, dim), 0.55);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Little legs under the thorax.
    for (int i = 0; i < 3; ++i) {
        cairo_move_to(cr, f * (6 + i * 4), 8);
        cairo_line_to(cr, f * (8 + i * 4.5), 15 - i);
    }
    setColour(cr, 0x3A2434);
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // The thorax reaches back to 1 ahead of the origin and the abdomen forward to about 3, so they
    // overlap only narrowly; moving either can open a gap.
    furBall(f * 12, -1, 11, 10, 0);
}

// A hind wing: shorter and rounder than the fore wing, in warm colours.
void drawHindWing(cairo_t* cr, const MothLook& look, double angle, double len, double shade, double dim) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, -len * 0.5, -len * 0.3, -len * 0.3, -len * 1.05, len * 0.3, -len * 0.95);
    cairo_curve_to(cr, len * 0.8, -len * 0.85, len * 0.7, -len * 0.2, 0, 0);
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, len * 0.1, 0, 0, len);
    addStop(g, 0, faded(scaleColour(look.wingSpot, shade), dim));
    addStop(g, 1, faded(scaleColour(mix(look.wingOuter, look.wingSpot, 0.35), shade), dim));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColour(cr, 0x24163A, 0.9);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

} // namespace

void drawMoth(cairo_t* cr, const MothLook& look, const MothPose& pose) {
    const int f = pose.facing;
    // Separate floors keep a folded wing visible: spread 0.45 gives length 22.5 but width 17,
    // because width stops shrinking at 0.5.
    const double len = 50 * std::max(0.35, pose.spread), width = 34 * std::max(0.5, pose.spread);
    if (f == 0) {
        // Front view: a pair of wings to each side, beating together.
        for (double side : {-1.0, 1.0}) {
            cairo_save(cr);
            cairo_translate(cr, side * 5, -2);
            // Mirrors x so that +x points outwards on both sides and the same angles serve both
            // wings.
            cairo_scale(cr, side, 1);
            // Here a larger beat lifts the wings: the fore wing goes from 0.75 at beat 0 to 0.2 at
            // beat 1. In the side view a larger beat swings them towards the tail.
            drawHindWing(cr, look, 1.9 - pose.beat * 0.35, len * 0.62, 0.95, pose.dim);
            drawWing(cr, look, 0.75 - pose.beat * 0.55, len * 0.92, width * 0.85, 1.0, pose.dim);
            cairo_restore(cr);
        }
        drawBody(cr, look, 0, pose.dim);
    } else {
        // The far pair behind the body, darker and a little lower.
        cairo_save(cr);
        cairo_translate(cr, f * 6, -7);
        // Wings sweep to +x, which is the tail side when facing left; facing right needs the flip.
        cairo_scale(cr, -f, 1);
        drawHindWing(cr, look, pose.beat + 1.15, len * 0.68, 0.7, pose.dim);
        drawWing(cr, look, pose.beat + 0.2, len * 0.9, width * 0.9, 0.7, pose.dim);
        cairo_restore(cr);
        drawBody(cr, look, f, pose.dim);
        cairo_save(cr);
        cairo_translate(cr, f * 9, -8);
        cairo_scale(cr, -f, 1);
        drawHindWing(cr, look, pose.beat + 1.0, len * 0.7, 1.0, pose.dim);
        drawWing(cr, look, pose.beat, len, width, 1.0, pose.dim);
        cairo_restore(cr);
    }
    if (pose.head) {
        cairo_save(cr);
        if (f == 0)
            cairo_translate(cr, 0, -12);
        else
            cairo_translate(cr, f * 26, 1);
        // In the front view turn only opens the eyes wider, since facing 0 already centres the
        // face.
        drawLanternHead(cr, f, pose.headGlow, f == 0 ? 1 : 0, pose.dazed);
        cairo_restore(cr);
    }
}

void drawMothAt(cairo_t* cr, const MothLook& look, MothPose pose, double x, double y, double scale,
                double tilt) {
    cairo_save(cr);
    // Points are scaled, then tilted, then moved, so x and y are not affected by scale. The pose
    // is a copy, so forcing the head on leaves the caller's pose alone.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, tilt);
    cairo_scale(cr, scale, scale);
    pose.head = true;
    drawMoth(cr, look, pose);
    cairo_restore(cr);
}
