#include "Canvas.h"
#include "Groups.h"
#include "Moth.h"
#include "Palette.h"

#include <cmath>

// Pictures the pages use: 771 the list bullet, then illustrations.
void drawPagePictures(SpriteSet& set) {
    {
        Canvas c(9, 9);
        cairo_t* cr = c.cr();
        cairo_arc(cr, 4.5, 4.5, 3.6, 0, 2 * M_PI);
        setColour(cr, 0xF0902A);
        cairo_fill_preserve(cr);
        setColour(cr, 0x3A2245);
        cairo_set_line_width(cr, 1.1);
        cairo_stroke(cr);
        cairo_arc(cr, 3.8, 3.8, 1.1, 0, 2 * M_PI);
        setColour(cr, 0xFFF2C0);
        cairo_fill(cr);
        set.put(771, c.picture(2));
    }
    const struct {
        int number;
        const MothLook* look;
        int facing;
    } moths[] = {{772, &kFlyerLook, -1}, {773, &kCarrierLook, 0}};
    for (const auto& m : moths) {
        Canvas c(110, 96);
        cairo_translate(c.cr(), m.facing ? 62 : 55, 50);
        cairo_scale(c.cr(), 0.85, 0.85);
        MothPose pose;
        pose.facing = m.facing;
        pose.beat = 0.4;
        pose.head = true;
        pose.headGlow = 1.2;
        drawMoth(c.cr(), *m.look, pose);
        set.put(m.number, c.picture(2));
    }
}
