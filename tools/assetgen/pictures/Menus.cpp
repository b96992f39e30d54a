/*
 * Renders the menu entries and two dialog titles and stores them in the SpriteSet under their
 * sprite numbers. drawMenus walks a table of labels and calls entry twice for each, then calls
 * title for the headings. Each picture gets its own canvas, so no drawing state carries over from
 * one to the next.
 */
#include "Canvas.h"
#include "Groups.h"
#include "Lettering.h"
#include "Moth.h"
#include "Palette.h"

#include <cmath>

namespace {

constexpr int kEntryW = 200, kEntryH = 26; // every menu picture; the menu stacks nine of them

// Normal: plum letters on the panel. Focused: a lit lantern moth beside amber-red letters.
Picture entry(const Fonts& f, const char* text, bool focused, int w = kEntryW, int h = kEntryH) {
    Canvas c(w, h);
    cairo_t* cr = c.cr();
    if (focused) {
        // At the default size the light has a radius of 100 on a canvas 26 high, so it reaches
        // zero only towards the left and right ends.
        cairo_pattern_t* g = cairo_pattern_create_radial(w / 2.0, h / 2.0, 4, w / 2.0, h / 2.0, w / 2.0);
        addStop(g, 0, 0xFFFFFF, 0.6);
        addStop(g, 1, 0xFFFFFF, 0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    Lettering s{f.bold(),
                17,
                focused ? 0xD8401Au : 0x3A2245u,
                focused ? 0x8A1A10u : 0x24102Cu,
                0xFFFFFF,
                focused ? 1.2 : 0,
                0,
                0};
    const double inkW = drawLettering(cr, s, text, w / 2.0, h / 2.0, 0, true);
    if (focused) {
        for (int side : {-1, 1}) {
            cairo_save(cr);
            // The offset needs the ink width, so the text is drawn first. Ink 60 wide on a 200
            // wide canvas puts the moths at 100 - 46 = 54 and 100 + 46 = 146.
            cairo_translate(cr, w / 2.0 + side * (inkW / 2 + 16), h / 2.0 + 1);
            cairo_scale(cr, 0.26, 0.26);
            MothPose pose;
            // The left moth (side -1) faces +1, so both look in at the text.
            pose.facing = -side;
            pose.beat = 0.6;
            pose.head = true;
            pose.headGlow = 1.5;
            drawMoth(cr, kFlyerLook, pose);
            cairo_restore(cr);
        }
    }
    return c.picture(2);
}

// A dialog title on the panel: bold plum letters with a soft amber underline glow.
Picture title(const Fonts& f, const char* text, int w) {
    Canvas c(w, 30);
    cairo_t* cr = c.cr();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    addStop(g, 0, 0xF0A050, 0);
    addStop(g, 0.5, 0xF0A050, 0.8);
    addStop(g, 1, 0xF0A050, 0);
    cairo_set_source(cr, g);
    // Painted before the letters, so they cover it wherever the two meet.
    cairo_rectangle(cr, 0, 25, w, 2);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    Lettering s{f.bold(), 20, 0x4A2A5A, 0x24102C, 0, 0, 0, 0};
    drawLettering(cr, s, text, w / 2.0, 13, 0, true);
    return c.picture(2);
}

} // namespace

void drawMenus(SpriteSet& set, const Fonts& f) {
    struct Item {
        int icon;
        const char* text;
    } items[] = {{sprite::AboutEntry, "About"},     {sprite::ContinueEntry, "Continue"},
                 {sprite::DemoEntry, "Demo"},       {sprite::ExitEntry, "Exit"},
                 {sprite::HelpEntry, "Help"},       {sprite::NewGameEntry, "New game"},
                 {sprite::OptionsEntry, "Options"}, {sprite::PickGameEntry, "Pick game"},
                 {sprite::TopTenEntry, "Top 10"}};
    for (const Item& it : items) {
        // The focused picture takes the entry's own number and the normal one the next, so each
        // icon needs two consecutive numbers.
        set.put(it.icon, entry(f, it.text, true));
        set.put(it.icon + 1, entry(f, it.text, false));
    }
    set.put(sprite::ShowcaseTitle, title(f, "Check this out!", 300));
    set.put(sprite::ControlsTitle, title(f, "Controls", 240));
}
