/*
 * Builds the preview scenes by painting bank pictures onto a Composition from back to front, so
 * the order of the draw calls decides what covers what. The pictures come through get, which gives
 * the size arithmetic a picture of at least one pixel. The frame, tile and box helpers take
 * rectangles whose right and bottom edges are inclusive, which is where the many +1 and -1 terms
 * come from. The dialog scene is painted over a finished game scene, while the contact sheet is
 * measured in one pass and drawn in a second.
 */
#include "Scenes.h"

#include "common/PanoramaLayout.h"
#include "files/AssetNumbers.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace scenes {
namespace {

constexpr uint32_t kPanel = 0xFFFF66;
constexpr uint32_t kText = 0x3A2245;

// A picture the bank does not have, or has without pixels, is shown as one magenta pixel: the
// layouts step and divide by the sizes they get.
Picture get(const bankfile::Bank& bank, int n) {
    Picture p;
    std::string error;
    if (!bank.picture(n, p, error) || p.width <= 0 || p.height <= 0) p = Picture::filled(1, 1, 0, 0xFF00FF);
    return p;
}

// The returned function keeps a reference to the bank, so the bank must outlive it. A missing
// picture measures 1 x 1, as it is drawn.
panorama::SizeOf sizes(const bankfile::Bank& bank) {
    return [&bank](int n) {
        const Picture p = get(bank, n);
        return panorama::Size{p.width, p.height};
    };
}

// Rounds down on both sides of zero, where a plain cast would turn -0.5 into 0 and make a moving
// offset pause there.
int fl(double v) {
    return int(std::floor(v));
}

// An interface frame: four corner pieces, edges stretched from their
// outer pixels, the middle filled with the colour at the bottom-right corner's top-left.
void frame(Composition& c, const bankfile::Bank& bank, int first, int l, int t, int r, int b,
           int opacity = 255) {
    // Four consecutive sprites, in the order top-left, top-right, bottom-left, bottom-right. With
    // r inclusive, a corner 8 wide at r = 99 starts at 92.
    const Picture tl = get(bank, first), tr = get(bank, first + 1), bl = get(bank, first + 2),
                  br = get(bank, first + 3);
    c.draw(tl, l, t, opacity);
    c.draw(tr, r - tr.width + 1, t, opacity);
    c.draw(bl, l, b - bl.height + 1, opacity);
    c.draw(br, r - br.width + 1, b - br.height + 1, opacity);
    // The edges are stretched from pixels read back off the canvas, so the corners must be drawn
    // first. Those pixels already carry the opacity, which is why the fills themselves are plain
    // copies. The bottom-right corner's size sets how many rows and columns are stretched on all
    // four sides.
    for (int i = 0; i < br.height; ++i) {
        c.fill(l + tl.width, t + i, r - tr.width + 1 - (l + tl.width), 1, c.at(l + tl.width - 1, t + i));
        c.fill(l + bl.width, b - br.height + 1 + i, r - br.width + 1 - (l + bl.width), 1,
               c.at(l + bl.width - 1, b - br.height + 1 + i));
    }
    for (int i = 0; i < br.width; ++i) {
        c.fill(l + i, t + tl.height, 1, b - bl.height + 1 - (t + tl.height), c.at(l + i, t + tl.height - 1));
        c.fill(r - br.width + 1 + i, t + tr.height, 1, b - br.height + 1 - (t + tr.height),
               c.at(r - br.width + 1 + i, t + tr.height - 1));
    }
    c.fill(l + tl.width, t + tl.height, r - br.width + 1 - (l + tl.width),
           b - br.height + 1 - (t + tl.height), c.at(r - br.width + 1, b - br.height + 1));
}

// Repeats p over the rectangle from its top-left. The loops advance by the picture's size, so a
// picture without width or height would never finish; get rules that out.
void tile(Composition& c, const Picture& p, int l, int t, int r, int b) {
    for (int y = t; y <= b; y += p.height)
        for (int x = l; x <= r; x += p.width) {
            // A fresh copy for each position, because the clipping below marks pixels in it and
            // the next tile has to start whole.
            Picture part = p;
            // Clip to the rect by drawing only the pixels inside it.
            for (int j = 0; j < p.height; ++j)
                for (int i = 0; i < p.width; ++i)
                    if (x + i > r || y + j > b) {
                        // A picture without its own alpha first becomes type 2 with every pixel
                        // opaque; pixels past the rectangle then get 255, which blend skips. With
                        // tiles 16 wide from l = 0 to r = 39, the third starts at 32 and loses its
                        // columns 8 to 15.
                        if (part.type != 2) {
                            part.type = 2;
                            part.alpha.assign(size_t(p.width * p.height), 0);
                        }
                        part.alpha[size_t(j * p.width + i)] = 255;
                    }
            c.draw(part, x, y);
        }
}

void groupBox(Composition& c, const bankfile::Bank& bank, int l, int t, int r, int b, const char* title) {
    const Picture tl = get(bank, sprite::GroupBoxTopLeft), tr = get(bank, sprite::GroupBoxTopRight),
                  bl = get(bank, sprite::GroupBoxBottomLeft), br = get(bank, sprite::GroupBoxBottomRight);
    // The edge strips stop one pixel short of the corner pieces: the right corner starts at r -
    // tr.width + 1, so the strip's inclusive end is r - tr.width.
    tile(c, get(bank, sprite::GroupBoxEdgeAcross), l + tl.width, t, r - tr.width, t + tl.height - 1);
    tile(c, get(bank, sprite::GroupBoxEdgeAcross), l + bl.width, b - bl.height + 1, r - br.width, b);
    tile(c, get(bank, sprite::GroupBoxEdgeDown), l, t + tl.height, l + tl.width - 1, b - bl.height);
    tile(c, get(bank, sprite::GroupBoxEdgeDown), r - tr.width + 1, t + tr.height, r, b - br.height);
    c.draw(tl, l, t);
    c.draw(tr, r - tr.width + 1, t);
    c.draw(bl, l, b - bl.height + 1);
    c.draw(br, r - br.width + 1, b - br.height + 1);
    const int x = l + br.width + 2;
    // Wipes a gap in the top border for the title, so it has to come after the edges and before
    // the text. The gap is 4 wider than the text, which starts 2 in, leaving 2 pixels on either
    // side; its 14 rows run from t - 6 to t + 7.
    c.fill(x, t - 6, measureBankText(bank, title) + 4, 14, kPanel);
    drawBankText(c, bank, title, x + 2, t - 6, kText);
}

// Here l, t, r, b is the inside of the window and the border is added around it.
void windowFrame(Composition& c, const bankfile::Bank& bank, int l, int t, int r, int b) {
    const Picture le = get(bank, sprite::DialogLeftEdge), te = get(bank, sprite::DialogTopEdge),
                  re = get(bank, sprite::DialogRightEdge), be = get(bank, sprite::DialogBottomEdge);
    // The left and top edges overlap the inside by one pixel, the right and bottom ones start just
    // beyond it. With edges 5 wide, l = 30 puts the left one on 26 to 30 and r = 99 puts the right
    // one on 100 to 104. The panel is therefore filled first and the edges go over it.
    const int L = l - (le.width - 1), T = t - (te.height - 1), R = r + re.width, B = b + be.height;
    c.fill(l, t, r - l + 1, b - t + 1, kPanel);
    tile(c, te, L + le.width, T, R - re.width, T + te.height - 1);
    tile(c, be, L + le.width, B - be.height + 1, R - re.width, B);
    tile(c, le, L, T + te.height, L + le.width - 1, B - be.height);
    tile(c, re, R - re.width + 1, T + te.height, R, B - be.height);
    // The corners are placed by the thickness of the edges, not by their own size, and go on last,
    // over the ends of the strips.
    c.draw(get(bank, sprite::DialogTopLeft), L, T);
    c.draw(get(bank, sprite::DialogTopRight), R - re.width + 1, T);
    c.draw(get(bank, sprite::DialogBottomLeft), L, B - be.height + 1);
    c.draw(get(bank, sprite::DialogBottomRight), R - re.width + 1, B - be.height + 1);
}

void button(Composition& c, const bankfile::Bank& bank, int style, int l, int t, int w, int h,
            const char* text) {
    // Indexed by style without a check, so style must be 0 to 3. Styles 0 and 1 share their
    // corners; 1 differs by its opacity of 110 and its paler text.
    static const int firsts[4] = {sprite::FrameCorners, sprite::FrameCorners, sprite::FocusedFrameCorners,
                                  sprite::PressedFrameCorners};
    frame(c, bank, firsts[style], l, t, l + w - 1, t + h - 1, style == 1 ? 110 : 255);
    const int tw = measureBankText(bank, text);
    // Centres the text, taking a line as 14 high, then moves it one down: a 20-wide text on a 60 x
    // 22 button starts at l + 20, t + 5.
    drawBankText(c, bank, text, l + (w - tw) / 2, t + (h - 14) / 2 + 1, style == 1 ? 0x9A8A9A : kText);
}

// Only the characters '0' to '9' are valid, as each is turned straight into a sprite number.
void hudNumber(Composition& c, const bankfile::Bank& bank, const std::string& digits, int x, int y) {
    for (char d : digits) {
        const Picture g = get(bank, sprite::HudDigits + (d - '0'));
        c.draw(g, x, y);
        // Neighbouring digits share one column: with digits 12 wide, the second starts 11 to the
        // right.
        x += g.width - 1;
    }
}

} // namespace

Composition title(const bankfile::Bank& bank) {
    Composition c(640, 480, 0xFF00FF);
    // The tiles are numbered row by row: column 1 of row 2 is Title + 9, drawn at (160, 240).
    for (int r = 0; r < 4; ++r)
        for (int col = 0; col < 4; ++col) c.draw(get(bank, sprite::Title + col + 4 * r), 160 * col, 120 * r);
    return c;
}

Composition game(const bankfile::Bank& bank, double u, double v) {
    Composition c(640, 480, 0xFF00FF);
    const auto size = sizes(bank);
    const panorama::Layout l = panorama::layout(size);
    // Each depth moves by its own share of u and v, which gives the parallax. The offset is
    // floored once for the whole layer, so its tiles shift together and no gaps open between them.
    auto layer = [&](const std::vector<panorama::Tile>& tiles, int i) {
        const int dx = fl(panorama::kShareX[i] * u), dy = fl(panorama::kShareY[i] * v);
        for (const auto& t : tiles) {
            const int x = int(t.x) + dx, y = int(t.y) + dy;
            // Tiles starting beyond the right or bottom edge are skipped without being fetched.
            // The left and top limits are wide because a tile that starts off screen can still
            // reach into view; blend clips the rest.
            if (x < 640 && y < 480 && x > -1000 && y > -1200) c.draw(get(bank, t.picture), x, y);
        }
    };
    // The clouds and everything placed through at use the back layer's share, so they move with
    // the back layer.
    const int camX = fl(panorama::kShareX[0] * u), camY = fl(panorama::kShareY[0] * v);
    layer(l.back, 0);
    c.draw(get(bank, sprite::HighCloud), fl(2700 + camX), fl(60 + camY));
    c.draw(get(bank, sprite::LowCloud), fl(2400 + camX), fl(250 + camY));
    c.draw(get(bank, sprite::HighCloud), fl(2950 + camX), fl(150 + camY));
    layer(l.middle, 1);
    layer(l.channel, 1);
    layer(l.shore, 1);
    // Moths at world positions: flyers both ways with their heads, a warned one, a carrier
    // with its lantern and sparkles, one tumbling with its scales, a fast one with its embers.
    auto at = [&](int n, double wx, double wy, int opacity = 255) {
        // Takes a world position, adds the camera offset and centres the picture there.
        c.drawCentred(get(bank, n), fl(wx + camX), fl(wy + camY), opacity);
    };
    at(sprite::FlightLeft + 2, 2750, 420);
    // A head sits 26 pixels ahead of its body in the direction of flight, and is drawn after the
    // body so that it lies on top.
    at(sprite::HeadLeft, 2750 - 26, 421);
    at(sprite::FlightRight + 3, 3000, 380);
    at(sprite::HeadRight + 3, 3000 + 26, 381);
    // The trail fades with distance, from opacity 220 at x = 2600 to 70 at x = 2530. It is drawn
    // before the moth at 2610, which covers its near end.
    for (int i = 0; i < 6; ++i) at(sprite::Ember, 2600 - i * 14, 486, 220 - i * 30);
    at(sprite::FlightRight + 2, 2610, 480);
    at(sprite::HeadRight, 2610 + 26, 481);
    at(sprite::Carrier + 4, 3120, 520);
    at(sprite::Lantern, 3120 - 2, 544);
    at(sprite::Sparkles + 3, 3090, 505);
    at(sprite::Sparkles + 10 + 4, 3150, 530);
    at(sprite::DropsRight + 5 + 1, 3140, 570, 200);
    at(sprite::DropsLeft + 2, 3100, 590, 150);
    at(sprite::TumbleLeft + 2, 2860, 540);
    // Six scales from five pictures, the last reusing the first. The product modulo 50 scatters
    // the heights without a random source: offsets 0, 37, 24, 11, 48, 35, the same in each run.
    for (int i = 0; i < 6; ++i) at(sprite::Scale + i % 5, 2830 + i * 13, 500 + (i * 37) % 50, 255 - i * 25);
    // Drawn after the moths, so the foreground can hide them.
    layer(l.front, 2);
    // Subtracting the camera cancels the one that at adds, which pins the mark to the screen near
    // x = 329 wherever the view points.
    at(sprite::MissMark + 5, 329 - camX, 307 - camY - get(bank, sprite::MissMark).height, 250);
    const Picture gunPic = get(bank, sprite::GunAtRest);
    c.draw(gunPic, (640 - gunPic.width) / 2, 480 - gunPic.height);
    // HUD and buttons.
    c.draw(get(bank, sprite::Shell), 3, 410);
    c.draw(get(bank, sprite::Shell), 33, 410, 100);
    c.draw(get(bank, sprite::ScoreLabel), 78, 404);
    c.draw(get(bank, sprite::Clock), 73, 440);
    c.draw(get(bank, sprite::AccuracyLabel), 451, 403);
    c.draw(get(bank, sprite::HitsLabel), 451, 440);
    c.draw(get(bank, sprite::HudDash), 175, 444);
    hudNumber(c, bank, "1250", 157, 406);
    hudNumber(c, bank, "87", 582, 406);
    hudNumber(c, bank, "14", 567, 444);
    hudNumber(c, bank, "03", 138, 444);
    hudNumber(c, bank, "47", 185, 444);
    const int buttons[][3] = {{sprite::MenuButton, 12, 4},        {sprite::CardButton, 494, 7},
                              {sprite::HelpButton, 526, 6},       {sprite::MinimiseButton, 549, 21},
                              {sprite::FullScreenButton, 578, 8}, {sprite::QuitButton, 606, 8}};
    for (const auto& b : buttons) c.draw(get(bank, b[0]), b[1], b[2]);
    return c;
}

Composition dialog(const bankfile::Bank& bank) {
    Composition c = game(bank, panorama::kResetU, panorama::kResetV);
    // The main menu: the pictures stacked in a frame, "Options" focused.
    const int entries[] = {sprite::ContinueEntry, sprite::NewGameEntry, sprite::PickGameEntry,
                           sprite::DemoEntry,     sprite::OptionsEntry, sprite::TopTenEntry,
                           sprite::HelpEntry,     sprite::AboutEntry,   sprite::ExitEntry};
    int h = 0, w = 0;
    for (const auto& e : entries) {
        // Each entry has two pictures: the base number is the focused one and the next the plain
        // one. The plain ones set the menu's size.
        const Picture p = get(bank, e + 1);
        h += std::max(18, p.height);
        w = std::max(w, p.width);
    }
    // Centred on the screen's middle and then raised by 40: a menu 200 high starts at y = 100.
    int y = 240 - h / 2 - 40;
    const int x = 30;
    windowFrame(c, bank, x, y - 1, x + w - 1, y + h);
    for (size_t i = 0; i < std::size(entries); ++i) {
        // Index 4 is the Options entry; if the list above is reordered, this number has to follow.
        const Picture p = get(bank, i == 4 ? entries[i] : entries[i] + 1);
        // Must be the same row height as in the measuring loop, or the entries would not add up to
        // h and would miss the window's bottom.
        const int ih = std::max(18, p.height);
        c.draw(p, x + (w - p.width) / 2, y + (ih - p.height) / 2);
        y += ih;
    }
    // An options-like dialog.
    const int l = 290, t = 60, r = 290 + 276 - 1, b = 60 + 300 - 1;
    windowFrame(c, bank, l, t, r, b);
    const Picture title = get(bank, sprite::OptionsTitle);
    c.draw(title, l + (r - l + 1 - title.width) / 2, t + 5);
    groupBox(c, bank, l + 10, t + 44, r - 10, t + 120, "Sound");
    c.draw(get(bank, sprite::CheckBox + 1), l + 22, t + 56);
    drawBankText(c, bank, "Music", l + 40, t + 56, kText);
    c.draw(get(bank, sprite::CheckBox), l + 22, t + 76);
    drawBankText(c, bank, "Sound effects", l + 40, t + 76, kText);
    c.draw(get(bank, sprite::RadioButton + 1), l + 150, t + 56);
    drawBankText(c, bank, "High", l + 168, t + 56, kText);
    c.draw(get(bank, sprite::RadioButton), l + 150, t + 76);
    drawBankText(c, bank, "Low", l + 168, t + 76, kText);
    groupBox(c, bank, l + 10, t + 138, r - 10, t + 230, "Player");
    drawBankText(c, bank, "Name: Moth Catcher 9", l + 22, t + 152, kText);
    drawBankText(c, bank, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", l + 22, t + 170, kText);
    drawBankText(c, bank, "abcdefghijklmnopqrstuvwxyz 0123456789", l + 22, t + 186, kText);
    drawBankText(c, bank, "Help page text: the quick brown fox.", l + 22, t + 204, kText, sprite::PageFont);
    button(c, bank, 0, l + 14, b - 30, 60, 22, "Ok");
    button(c, bank, 2, l + 80, b - 30, 60, 22, "Cancel");
    button(c, bank, 3, l + 146, b - 30, 60, 22, "Pressed");
    button(c, bank, 1, l + 212, b - 30, 50, 22, "Off");
    // The help view's scroll bar buttons.
    frame(c, bank, sprite::FrameCorners, r - 21, t + 40, r, t + 60);
    const Picture up = get(bank, sprite::ScrollUpArrow);
    // Only the arrow's black pixels are painted, so the button's face shows around it.
    c.glyph(up, r - 21 + 4 + (14 - up.width - 1) / 2 + 1, t + 40 + 4 + (13 - up.height - 1) / 2 + 1, kText);
    return c;
}

Composition fonts(const bankfile::Bank& bank) {
    Composition c(320, 200, kPanel);
    std::string ascii;
    for (int ch = 33; ch <= 126; ++ch) ascii += char(ch);
    const char* samples[] = {"Sound effects: Music, High, Low", "Quick brown moths jump over 1234567890",
                             "Name: Moth Catcher (Top 10) - Ok / Cancel?"};
    int y = 4;
    for (int first : {sprite::InterfaceFont, sprite::PageFont}) {
        // The 94 characters from 33 to 126 make exactly two lines of 47. With three samples a font
        // takes five lines, so the second font starts at y = 85 and ends within the 200 rows.
        for (size_t i = 0; i < ascii.size(); i += 47, y += 15)
            drawBankText(c, bank, ascii.substr(i, 47), 4, y, 0, first);
        for (const char* s : samples) {
            drawBankText(c, bank, s, 4, y, 0, first);
            y += 15;
        }
        y += 6;
    }
    return c;
}

Composition contactSheet(const bankfile::Bank& bank, int width, int first, int last) {
    struct Cell {
        int number, x, y, w, h, step;
    };
    // The sheet's height is known only once the cells are placed, so the cells are collected first
    // and the canvas is made afterwards.
    std::vector<Cell> cells;
    constexpr int kMax = 128;
    int x = 4, y = 4, rowH = 0;
    // A range beyond the bank is cut to the sprites there are; an empty one gives a sheet 8 pixels
    // high.
    for (int n = std::max(0, first); n < int(bank.spriteEntries.size()) && n <= last; ++n) {
        const Picture p = get(bank, n);
        // The smallest whole step that brings the longer side to 128 or less: 640 x 480 gets step
        // 5 and becomes 128 x 96.
        const int step = std::max(1, (std::max(p.width, p.height) + kMax - 1) / kMax);
        // Rounded up in the same way as drawReduced counts its pixels, so the checkerboard below
        // matches the picture.
        const int pw = (p.width + step - 1) / step, ph = (p.height + step - 1) / step;
        const std::string label = std::to_string(n);
        const int w = std::max(pw, measureBankText(bank, label)) + 6;
        // The 30 extra rows hold the two label lines, at 3 and 15 below the picture.
        const int h = ph + 30;
        // A cell wider than the sheet still gets placed, on a row of its own, and is clipped at
        // the right.
        if (x + w > width) {
            x = 4;
            y += rowH;
            rowH = 0;
        }
        cells.push_back({n, x, y, w, h, step});
        x += w;
        rowH = std::max(rowH, h);
    }
    Composition c(width, y + rowH + 4, 0x2A2A34);
    for (const Cell& cell : cells) {
        const Picture p = get(bank, cell.number);
        const int pw = (p.width + cell.step - 1) / cell.step, ph = (p.height + cell.step - 1) / cell.step;
        c.checkerboard(cell.x + 2, cell.y + 2, pw, ph);
        c.drawReduced(p, cell.x + 2, cell.y + 2, cell.step);
        drawBankText(c, bank, std::to_string(cell.number), cell.x + 2, cell.y + ph + 3, 0xFFE6A0);
        // "t2/5" is a type 2 picture shown at every fifth pixel; at full size the part after the
        // slash is left out.
        const std::string info =
            "t" + std::to_string(p.type) + (cell.step > 1 ? "/" + std::to_string(cell.step) : "");
        drawBankText(c, bank, info, cell.x + 2, cell.y + ph + 15, 0xA0A0B8);
    }
    return c;
}

} // namespace scenes
