/*
 * Measures and draws menu texts, frames, group boxes and single sprites from one sprite bank. One
 * of the two methods that set a whole group of values has to fill the colours, ramps and piece
 * numbers first; the const drawing methods then read that state and change only the surface. Texts
 * advance glyph by glyph, and the measuring methods repeat the same advances, so a spacing rule
 * must be changed in both places. Frames and group boxes draw their corners first, because a
 * missing edge is extended from corner pixels read back from the surface. A sprite the bank lacks
 * measures zero and is skipped.
 */
#include "text/UiTheme.h"

#include "files/AssetNumbers.h"
#include "files/SpriteBank.h"
#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"

#include <algorithm>

namespace {

// A plain range test also takes negative char values, which std::isdigit must not be given.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// True when text[i] is a '^' that starts an inline picture; n is then its number.
bool inlinePicture(std::string_view text, size_t i, int& n) {
    // Four characters must remain from i on, which keeps the three reads below inside the view; a
    // '^' closer to the end stays an ordinary glyph. i itself must be a valid index.
    if (text[i] != '^' || text.size() - i < 4) return false;
    if (!isDigit(text[i + 1]) || !isDigit(text[i + 2]) || !isDigit(text[i + 3])) return false;
    // Leading zeros are required: "^042" gives 0 * 100 + 4 * 10 + 2 = 42. On a false return n
    // keeps its old value.
    n = (text[i + 1] - '0') * 100 + (text[i + 2] - '0') * 10 + (text[i + 3] - '0');
    return true;
}

// One-pixel lines go through fillRect, which keeps them inside the surface.
void hLine(Surface& s, int x1, int x2, int y, uint32_t colour) {
    // Both end points are painted. When two corners leave no room between them, x2 falls below x1
    // and the line is dropped.
    if (x1 <= x2) fillRect(s, colour, Rect(x1, y, x2, y));
}
void vLine(Surface& s, int x, int y1, int y2, uint32_t colour) {
    if (y1 <= y2) fillRect(s, colour, Rect(x, y1, x, y2));
}

} // namespace

// The bank is borrowed, so it must outlive the theme; null is accepted and makes every sprite
// lookup fail. Ramps and text colours are all zero until one of the set methods runs.
UiTheme::UiTheme(const SpriteBank* bank) : bank(bank) {}

void UiTheme::setColours(uint32_t panel, uint32_t focusBase) {
    setPanelColour(panel);
    buildRamp(0x4040FF, 0, 0);
    buildRamp(0x666666, 1, 2);
    buildRamp(focusBase, 2, 0);
    buildRamp(focusBase, 3, 1);
    // Text colours for states 0 and 1 are fixed, while 2 and 3 follow focusBase at brightness 64
    // and 32. Rows 1 to 4 are not touched, so colours stored there survive another call.
    setTextColour(withBrightness(0x4040FF, 128), 0, 0);
    setTextColour(0xCCCCCC, 1, 0);
    setTextColour(withBrightness(focusBase, 64), 2, 0);
    setTextColour(withBrightness(focusBase, 32), 3, 0);
}

void UiTheme::setFirstValues() {
    setColours(0xFFFFFF, 0x40FF40);
    checkBoxSprite = -1;
    radioSprite = -1;
    groupBox = GroupBoxPieces{};
    frames = {};
    frameCentre = {-1, -1, -1};
}

void UiTheme::setStartupValues() {
    setColours(0xFFFF66, 0xF5E158);
    checkBoxSprite = sprite::CheckBox;
    radioSprite = sprite::RadioButton;
    // The list follows the order of FramePieces::Piece, which starts at the left edge and goes
    // clockwise. One upright sprite serves the left and right edges, and one level sprite serves
    // the top and bottom.
    groupBox.pieces = {sprite::GroupBoxEdgeDown,   sprite::GroupBoxTopLeft,   sprite::GroupBoxEdgeAcross,
                       sprite::GroupBoxTopRight,   sprite::GroupBoxEdgeDown,  sprite::GroupBoxBottomRight,
                       sprite::GroupBoxEdgeAcross, sprite::GroupBoxBottomLeft};
    static constexpr int corners[3] = {sprite::FrameCorners, sprite::FocusedFrameCorners,
                                       sprite::PressedFrameCorners};
    for (int set = 0; set < 3; ++set) {
        FramePieces& f = frames[size_t(set)];
        const int first = corners[set];
        // Resetting first leaves the four edges at -1, so drawFrame stretches them from the
        // corners set below.
        f = FramePieces{};
        // The four corners of a set are consecutive sprites in the order top left, top right,
        // bottom left, bottom right. drawFrame counts its default corners from FrameCorners in the
        // same order.
        f[FramePieces::TopLeft] = int16_t(first);
        f[FramePieces::TopRight] = int16_t(first + 1);
        f[FramePieces::BottomLeft] = int16_t(first + 2);
        f[FramePieces::BottomRight] = int16_t(first + 3);
    }
    frameCentre = {-1, -1, -1};
}

void UiTheme::buildRamp(uint32_t baseColour, int rampIndex, int kind) {
    if (rampIndex < 0 || rampIndex >= RampCount) return;
    // The base is recorded before the kind is looked at, so an unknown kind changes rampBase but
    // leaves the ramp's 256 colours as they were.
    rampBase[size_t(rampIndex)] = baseColour;
    Ramp& ramp = ramps[size_t(rampIndex)];
    switch (kind) {
    case 0: rampThroughColour(baseColour, ramp); break;
    case 1: rampFromBlack(baseColour, ramp); break;
    case 2: rampToWhite(baseColour, ramp); break;
    default: break;
    }
}

// A state or row outside the table is ignored, which protects the two array accesses.
void UiTheme::setTextColour(uint32_t colour, int state, int row) {
    if (state >= 0 && state < RampCount && row >= 0 && row < ColourRows)
        textColour[size_t(row)][size_t(state)] = colour;
}

// Out-of-range requests give 0 instead of reading past the table, so drawing with a wrong state or
// row still works, in colour 0.
uint32_t UiTheme::textColourFor(int state, int row) const {
    if (state < 0 || state >= RampCount || row < 0 || row >= ColourRows) return 0;
    return textColour[size_t(row)][size_t(state)];
}

const Sprite* UiTheme::sprite(int index) const {
    return bank ? bank->get(index) : nullptr;
}

int UiTheme::spriteWidth(int index) const {
    const Sprite* s = sprite(index);
    return s ? s->width() : 0;
}

int UiTheme::spriteHeight(int index) const {
    const Sprite* s = sprite(index);
    return s ? s->height() : 0;
}

// A glyph or inline picture advances by its width and one pixel; one the bank lacks is skipped.
int UiTheme::glyphAdvance(int index) const {
    const Sprite* s = sprite(index);
    return s ? s->width() + 1 : 0;
}

void UiTheme::drawString(Surface& surface, std::string_view text, int x, int y, int state, int row,
                         const Rect* clip) const {
    drawText(surface, text, x, y, state, row, clip, Escapes::Pictures);
}

void UiTheme::drawPlainString(Surface& surface, std::string_view text, int x, int y, int state, int row,
                              const Rect* clip) const {
    drawText(surface, text, x, y, state, row, clip, Escapes::None);
}

// Walks the text with a pen at (x, y). Only the escapes argument separates the game's own texts
// from typed ones; everything else is shared by drawString and drawPlainString.
void UiTheme::drawText(Surface& surface, std::string_view text, int x, int y, int state, int row,
                       const Rect* clip, Escapes escapes) const {
    const uint32_t colour = textColourFor(state, row);
    const int startX = x;
    const int lineStep = spriteHeight(FirstGlyph) + 1;
    // A space has no glyph of its own and is three times as wide as '!': with a '!' of 2 pixels
    // the pen moves 6. The measuring methods use the same rule.
    const int space = 3 * spriteWidth(FirstGlyph);
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            x = startX;
            y += lineStep;
            continue;
        }
        if (c == ' ') {
            x += space;
            continue;
        }
        int n = 0;
        if (escapes == Escapes::Pictures && inlinePicture(text, i, n)) {
            // Skips the three digits; the loop's own step passes the '^'. The escape is used up
            // even when the bank lacks the picture, so its digits never appear as text.
            i += 3;
            if (const Sprite* picture = sprite(InlinePictureBase + n)) {
                recolourBlack(surface, picture, x, y, colour);
                x += picture->width() + 1;
            }
            continue;
        }
        // Leaves the whole text, not just the current line, so nothing after a later newline is
        // drawn either. The test comes after the newline, space and picture branches, so only an
        // ordinary character can end the drawing here.
        if (clip && (x >= clip->right || y >= clip->bottom)) return;
        if (const Sprite* glyph = sprite(glyphIndex(c))) {
            recolourBlack(surface, glyph, x, y, colour);
            x += glyph->width() + 1;
        }
    }
}

// The width drawString gives a single line, picture escapes included. The result contains the
// one-pixel gap after the last glyph. A newline gets no special treatment and is looked up like
// any other character, so texts of several lines must be split first.
int16_t UiTheme::measureString(std::string_view text) const {
    const int space = 3 * spriteWidth(FirstGlyph);
    int x = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        int n = 0;
        if (c == ' ')
            x += space;
        else if (inlinePicture(text, i, n)) {
            i += 3;
            x += glyphAdvance(InlinePictureBase + n);
        } else
            x += glyphAdvance(glyphIndex(c));
    }
    return int16_t(x);
}

// Measures at most maxChars characters; zero, a negative value or one beyond the length measures
// the whole text. A '^' counts as a plain glyph here, which is why measurePlainString can rely on
// it for typed names.
int16_t UiTheme::measureStringPrefix(std::string_view text, int maxChars) const {
    if (maxChars > 0 && size_t(maxChars) < text.size()) text = text.substr(0, size_t(maxChars));
    const int space = 3 * spriteWidth(FirstGlyph);
    int x = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        x += c == ' ' ? space : glyphAdvance(glyphIndex(c));
    }
    return int16_t(x);
}

int16_t UiTheme::measureStyled(std::string_view text, const TextStyle& style) const {
    // Any negative spaceWidth selects the default, while 0 is a real value that leaves only
    // letterGap between words.
    const int spaceWidth = style.spaceWidth < 0 ? 3 * spriteWidth(FirstGlyph) : style.spaceWidth;
    const int cell = spriteWidth(glyphIndex('W'));
    int w = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ') {
            w += spaceWidth + style.letterGap;
            continue;
        }
        // A character without a glyph adds nothing, even in monospace, because drawStyledText does
        // not move its pen for it either.
        if (const Sprite* glyph = sprite(glyphIndex(c)))
            w += (style.monospace ? cell : glyph->width()) + style.letterGap + 1;
    }
    return int16_t(w);
}

void UiTheme::drawStyledText(Surface& surface, std::string_view text, const Rect& rect,
                             const TextStyle& style, int state, int row) const {
    // w and h both include one spare pixel after the glyphs, so right and bottom alignment leave
    // that pixel free at the edge. The height is taken from 'W' for every text.
    const int w = measureStyled(text, style);
    const int h = spriteHeight(glyphIndex('W')) + 1;
    const int cell = spriteWidth(glyphIndex('W'));
    const int spaceWidth = style.spaceWidth < 0 ? 3 * spriteWidth(FirstGlyph) : style.spaceWidth;
    int spaceAdvance = spaceWidth + style.letterGap;
    int x = rect.left;
    int y = rect.top;
    switch (style.align) {
    case TextAlign::TopLeft: break;
    case TextAlign::TopCentre: x = (rect.left + rect.right) / 2 - w / 2; break;
    case TextAlign::TopRight: x = rect.right - w; break;
    case TextAlign::BottomLeft: y = rect.bottom - h; break;
    case TextAlign::BottomRight:
        x = rect.right - w;
        y = rect.bottom - h;
        break;
    case TextAlign::Justified: {
        const int spaces = int(std::count(text.begin(), text.end(), ' '));
        // A line without spaces would divide by zero, so the divisor is at least 1; the result is
        // then never used, as no space asks for it.
        const int divisor = spaces < 2 ? 1 : spaces;
        // Taking the ordinary spaces out of w leaves the width of the glyphs, and the rest of the
        // box is shared among the spaces. With a box from 0 to 100, two spaces of 6, no letter gap
        // and w = 72, each space becomes (100 + 12 - 0 - 72) / 2 = 20, and 60 pixels of glyphs
        // plus 40 fill the box.
        spaceAdvance = (rect.right + spaceAdvance * spaces - rect.left - w) / divisor + style.letterGap;
        break;
    }
    }
    const uint32_t colour = textColourFor(state, row);
    // The pen is tested before each character only, so a glyph that starts left of the edge is
    // drawn even if it reaches over it.
    for (size_t i = 0; i < text.size() && x < rect.right; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ') {
            x += spaceAdvance;
            continue;
        }
        const Sprite* glyph = sprite(glyphIndex(c));
        if (!glyph) continue;
        if (style.monospace) {
            // Centres the glyph in its cell: in a cell of 9, a glyph 4 wide starts (9 - 4) / 2 = 2
            // pixels in. The pen then moves by the cell, not by the glyph.
            recolourBlack(surface, glyph, x + (cell - glyph->width()) / 2, y, colour);
            x += cell + style.letterGap + 1;
        } else {
            recolourBlack(surface, glyph, x, y, colour);
            x += glyph->width() + style.letterGap + 1;
        }
    }
}

void UiTheme::drawThemeSprite(Surface& surface, int x, int y, int spriteIndex, const Rect* clip,
                              int alpha) const {
    // Piece numbers are signed and -1 means no sprite; as an int it has bit 15 set, so this one
    // test rejects it before the bank is asked.
    if ((spriteIndex & 0x8000) || !clip) return;
    const Sprite* s = sprite(spriteIndex);
    if (!s || s->width() <= 0 || s->height() <= 0) return;
    // The routines below receive only the part of the sprite that lies inside the clip, and a
    // sprite wholly outside ends here.
    Rect visible;
    if (!visible.intersect(Rect::fromSize(x, y, s->width(), s->height()), *clip)) return;
    switch (s->type()) {
    case SpriteOpaque: draw0(surface, s, x, y, visible); break;
    case SpriteColourKey: draw1(surface, s, x, y, visible); break;
    case SpriteAlpha:
        // alpha matters for this sprite type alone; the other types are drawn the same way
        // whatever its value.
        if (alpha == 255)
            draw2(surface, s, x, y, visible);
        else
            draw3(surface, s, x, y, alpha, visible);
        break;
    case SpriteShadow: draw14(surface, s, x, y, visible); break;
    default: break;
    }
}

void UiTheme::tileSprite(Surface& surface, int spriteIndex, const Rect& rect, int alpha) const {
    if (spriteIndex & 0x8000) return;
    const Sprite* s = sprite(spriteIndex);
    if (!s || s->width() <= 0 || s->height() <= 0 || rect.width() <= 0 || rect.height() <= 0) return;
    const int w = s->width(), h = s->height();
    // The <= adds one more tile in each direction to cover a remainder: a width of 25 with tiles
    // of 10 takes j = 0, 1 and 2. rect is also the clip, so whatever runs over is cut off.
    for (int i = 0; i <= rect.height() / h; ++i)
        for (int j = 0; j <= rect.width() / w; ++j)
            drawThemeSprite(surface, rect.left + j * w, rect.top + i * h, spriteIndex, &rect, alpha);
}

// Uses the same fallback as drawCorner, so the layout is computed from the sprite that is really
// drawn.
int UiTheme::pieceWidth(int piece, int defaultSprite) const {
    return spriteWidth(piece < 0 ? defaultSprite : piece);
}
int UiTheme::pieceHeight(int piece, int defaultSprite) const {
    return spriteHeight(piece < 0 ? defaultSprite : piece);
}

void UiTheme::drawCorner(Surface& surface, int piece, int defaultSprite, int x, int y, const Ramp& ramp,
                         int alpha) const {
    // Only the default picture is coloured through the ramp, and it ignores alpha. A piece set by
    // the theme keeps its own colours and uses alpha instead.
    if (piece < 0) {
        if (const Sprite* s = sprite(defaultSprite)) draw12(surface, s, x, y, ramp);
        return;
    }
    const Rect whole(0, 0, surface.width() - 1, surface.height() - 1);
    drawThemeSprite(surface, x, y, piece, &whole, alpha);
}

void UiTheme::drawFrame(const Rect& rect, int state, Surface& surface) const {
    if (state < 0 || state >= RampCount) return;
    using P = FramePieces;
    // States 0 and 1 share the first set of pieces, 2 takes the second and 3 the third. State 1 is
    // told apart by its ramp and by the lower alpha below.
    const int set = frameSet(state);
    const FramePieces& p = frames[size_t(set)];
    const int alpha = state == 1 ? 110 : 255;
    const Ramp& ramp = ramps[size_t(state)];

    const int tlW = pieceWidth(p[P::TopLeft], sprite::FrameCorners),
              tlH = pieceHeight(p[P::TopLeft], sprite::FrameCorners);
    const int trW = pieceWidth(p[P::TopRight], sprite::FrameCorners + 1),
              trH = pieceHeight(p[P::TopRight], sprite::FrameCorners + 1);
    const int blW = pieceWidth(p[P::BottomLeft], sprite::FrameCorners + 2),
              blH = pieceHeight(p[P::BottomLeft], sprite::FrameCorners + 2);
    const int brW = pieceWidth(p[P::BottomRight], sprite::FrameCorners + 3),
              brH = pieceHeight(p[P::BottomRight], sprite::FrameCorners + 3);
    const int brX = rect.right - brW + 1, brY = rect.bottom - brH + 1;

    // Corners must come before the edges and the middle, since both may read the pixels painted
    // here.
    drawCorner(surface, p[P::TopLeft], sprite::FrameCorners, rect.left, rect.top, ramp, alpha);
    drawCorner(surface, p[P::TopRight], sprite::FrameCorners + 1, rect.right - trW + 1, rect.top, ramp,
               alpha);
    drawCorner(surface, p[P::BottomLeft], sprite::FrameCorners + 2, rect.left, rect.bottom - blH + 1, ramp,
               alpha);
    drawCorner(surface, p[P::BottomRight], sprite::FrameCorners + 3, brX, brY, ramp, alpha);

    // A missing edge piece repeats the corner's outer pixels, as thick as the bottom-right corner.
    if (p[P::TopEdge] < 0) {
        // Each row takes the colour in the last column of the top-left corner. With rect.left 10,
        // rect.right 59 and corners 4 wide, the corners cover 10..13 and 56..59, so the line runs
        // from 14 to 55 in the colour found at 13.
        for (int r = 0; r < brH; ++r)
            hLine(surface, rect.left + tlW, rect.right - trW, rect.top + r,
                  surface.getPixel(rect.left + tlW - 1, rect.top + r));
    } else {
        tileSprite(
            surface, p[P::TopEdge],
            Rect(rect.left + tlW, rect.top, rect.right - trW, rect.top + spriteHeight(p[P::TopEdge]) - 1),
            alpha);
    }
    if (p[P::BottomEdge] < 0) {
        for (int r = 0; r < brH; ++r) {
            const int y = rect.bottom - brH + 1 + r;
            // The same extension for the bottom, with the colour read from the bottom-left corner
            // at the same height.
            hLine(surface, rect.left + blW, rect.right - brW, y, surface.getPixel(rect.left + blW - 1, y));
        }
    } else {
        tileSprite(surface, p[P::BottomEdge],
                   Rect(rect.left + blW, rect.bottom - spriteHeight(p[P::BottomEdge]) + 1, rect.right - brW,
                        rect.bottom),
                   alpha);
    }
    if (p[P::LeftEdge] < 0) {
        for (int c = 0; c < brW; ++c)
            vLine(surface, rect.left + c, rect.top + tlH, rect.bottom - blH,
                  surface.getPixel(rect.left + c, rect.top + tlH - 1));
    } else {
        tileSprite(
            surface, p[P::LeftEdge],
            Rect(rect.left, rect.top + tlH, rect.left + spriteWidth(p[P::LeftEdge]) - 1, rect.bottom - blH),
            alpha);
    }
    if (p[P::RightEdge] < 0) {
        for (int c = 0; c < brW; ++c) {
            const int x = rect.right - brW + 1 + c;
            vLine(surface, x, rect.top + trH, rect.bottom - trH, surface.getPixel(x, rect.top + trH - 1));
        }
    } else {
        tileSprite(surface, p[P::RightEdge],
                   Rect(rect.right - spriteWidth(p[P::RightEdge]) + 1, rect.top + trH, rect.right,
                        rect.bottom - brH),
                   alpha);
    }

    // What remains between the top-left and bottom-right corners, the same area frameInnerRect
    // reports. A frame no larger than its corners has no middle and stops here.
    const Rect inner(rect.left + tlW, rect.top + tlH, rect.right - brW, rect.bottom - brH);
    if (inner.width() <= 0 || inner.height() <= 0) return;
    const int centre = frameCentre[size_t(set)];
    if (centre < 0) {
        // The fill colour is the top-left pixel of the bottom-right corner, the one nearest the
        // middle, so the area blends into the corner.
        fillRect(surface, surface.getPixel(brX, brY), inner);
    } else {
        // A centre sprite is placed once in the middle, not tiled, and at full alpha even for
        // state 1. Nothing is filled behind it.
        drawThemeSprite(surface, inner.left + (inner.width() - spriteWidth(centre)) / 2,
                        inner.top + (inner.height() - spriteHeight(centre)) / 2, centre, &inner, 255);
    }
}

BorderSizes UiTheme::frameBorderSizes(int state) const {
    // A state outside 0..3 is clamped here, whereas drawFrame draws nothing for it. Left and top
    // come from the top-left corner, right and bottom from the bottom-right one.
    const FramePieces& p = frames[size_t(frameSet(std::clamp(state, 0, RampCount - 1)))];
    return {pieceWidth(p[FramePieces::TopLeft], sprite::FrameCorners),
            pieceHeight(p[FramePieces::TopLeft], sprite::FrameCorners),
            pieceWidth(p[FramePieces::BottomRight], sprite::FrameCorners + 3),
            pieceHeight(p[FramePieces::BottomRight], sprite::FrameCorners + 3)};
}

Rect UiTheme::frameInnerRect(const Rect& rect, int state) const {
    const BorderSizes b = frameBorderSizes(state);
    return {rect.left + b.left, rect.top + b.top, rect.right - b.right, rect.bottom - b.bottom};
}

void UiTheme::drawGroupBox(const Rect& rect, int emphasis, Surface& surface, int row,
                           std::string_view title) const {
    using P = FramePieces;
    const GroupBoxPieces& p = groupBox;
    // Only an emphasis of exactly 1 selects ramp 1. Ramps matter just for corners left at -1; the
    // startup pieces are all set and keep their own colours.
    const Ramp& ramp = ramps[emphasis == 1 ? 1 : 0];

    const int tlW = pieceWidth(p[P::TopLeft], sprite::GroupBoxTopLeft),
              tlH = pieceHeight(p[P::TopLeft], sprite::GroupBoxTopLeft);
    const int trW = pieceWidth(p[P::TopRight], sprite::GroupBoxTopRight),
              trH = pieceHeight(p[P::TopRight], sprite::GroupBoxTopRight);
    const int blW = pieceWidth(p[P::BottomLeft], sprite::GroupBoxBottomLeft),
              blH = pieceHeight(p[P::BottomLeft], sprite::GroupBoxBottomLeft);
    const int brW = pieceWidth(p[P::BottomRight], sprite::GroupBoxBottomRight),
              brH = pieceHeight(p[P::BottomRight], sprite::GroupBoxBottomRight);

    // As in drawFrame, the corners go first because the missing edges below sample them.
    drawCorner(surface, p[P::TopLeft], sprite::GroupBoxTopLeft, rect.left, rect.top, ramp, 255);
    drawCorner(surface, p[P::TopRight], sprite::GroupBoxTopRight, rect.right - trW + 1, rect.top, ramp, 255);
    drawCorner(surface, p[P::BottomLeft], sprite::GroupBoxBottomLeft, rect.left, rect.bottom - blH + 1, ramp,
               255);
    drawCorner(surface, p[P::BottomRight], sprite::GroupBoxBottomRight, rect.right - brW + 1,
               rect.bottom - brH + 1, ramp, 255);

    // A missing edge is a one-pixel line in the colour where the corner meets it.
    if (p[P::TopEdge] < 0)
        hLine(surface, rect.left + tlW, rect.right - trW, rect.top,
              surface.getPixel(rect.left + tlW - 1, rect.top));
    else
        tileSprite(
            surface, p[P::TopEdge],
            Rect(rect.left + tlW, rect.top, rect.right - trW, rect.top + spriteHeight(p[P::TopEdge]) - 1),
            255);
    if (p[P::BottomEdge] < 0)
        hLine(surface, rect.left + blW, rect.right - brW, rect.bottom,
              surface.getPixel(rect.left + blW - 1, rect.bottom));
    else
        tileSprite(surface, p[P::BottomEdge],
                   Rect(rect.left + blW, rect.bottom - spriteHeight(p[P::BottomEdge]) + 1, rect.right - brW,
                        rect.bottom),
                   255);
    if (p[P::LeftEdge] < 0)
        vLine(surface, rect.left, rect.top + tlH, rect.bottom - blH,
              surface.getPixel(rect.left, rect.top + tlH - 1));
    else
        tileSprite(
            surface, p[P::LeftEdge],
            Rect(rect.left, rect.top + tlH, rect.left + spriteWidth(p[P::LeftEdge]) - 1, rect.bottom - blH),
            255);
    if (p[P::RightEdge] < 0)
        vLine(surface, rect.right, rect.top + trH, rect.bottom - brH,
              surface.getPixel(rect.right, rect.top + trH - 1));
    else
        tileSprite(surface, p[P::RightEdge],
                   Rect(rect.right - spriteWidth(p[P::RightEdge]) + 1, rect.top + trH, rect.right,
                        rect.bottom - brH),
                   255);

    if (title.empty()) return;
    // The strip blanks the top border behind the title and so must be painted after it. It leaves
    // 2 pixels on each side of the text: a title 40 wide gets a strip of 44 by 14, starting 6
    // pixels above the box. measureString fits here because drawString also expands picture
    // escapes.
    const Rect strip = Rect::fromSize(rect.left + brW + 2, rect.top - 6, measureString(title) + 4, 14);
    fillRect(surface, panelColour, strip);
    drawString(surface, title, strip.left + 2, strip.top, emphasis == 1 ? 1 : 0, row);
}
