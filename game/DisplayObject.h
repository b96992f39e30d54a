#pragma once

#include "render/Fixed.h"
#include "render/Rect.h"

#include <cstdint>

class RectList;
class Sprite;
class SpriteBank;
class Surface;

// Which point of its picture a display object's position names.
enum Anchor : uint8_t {
    AnchorTopLeft = 0,
    AnchorCentre = 1,
    AnchorTopRight = 2,
    AnchorBottomLeft = 3,
    AnchorBottomRight = 4,
};

// Result of the last change check.
enum ChangeState : uint8_t {
    ChangeNone = 0,
    ChangeDisappeared = 1,
    ChangeAppeared = 2,
    ChangeMoved = 3,
};

// The draw kind that means "use the picture's own type".
inline constexpr uint8_t DrawKindOwnType = 6;

// Width and height of a picture of the bank; a picture the bank lacks measures 0 x 0.
[[nodiscard]] int pictureWidth(const SpriteBank& bank, int picture);
[[nodiscard]] int pictureHeight(const SpriteBank& bank, int picture);

// A positioned picture of a screen's scene. It remembers how it looked when last drawn, so the
// changed-rectangle drawing repaints only what moved, appeared or disappeared.
class DisplayObject {
public:
    DisplayObject() = default;
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = default;
    DisplayObject& operator=(const DisplayObject&) = default;

    // The meaning of the kind byte belongs to the derived type.
    virtual void setKind(int newKind) { kind = uint8_t(newKind); }
    // Per-frame update; nothing for a plain picture.
    virtual void tick() {}

    [[nodiscard]] int pictureNumber() const { return picture.toInt(); }
    void setPicture(int number) { picture = Fixed::fromInt(number); }
    void setPosition(int px, int py) {
        x = Fixed::fromInt(px);
        y = Fixed::fromInt(py);
    }
    void show() { visible = true; }
    void hide() { visible = false; }

    // Top-left corner where the current picture goes, after the anchor (and the sub-pixel shift).
    void placement(const SpriteBank& bank, int& left, int& top) const;
    // Screen rectangle the current picture covers at the current position.
    [[nodiscard]] Rect coveredRect(const SpriteBank& bank) const;

    // Compares with the last drawing, adds the areas that need repainting to dirty and sets
    // changeState. Objects hidden now and at the last drawing get ChangeNone and add nothing.
    void checkChange(const SpriteBank& bank, RectList& dirty, const Rect& screen);
    // Stores the current look as the one of the last drawing.
    void remember();

    // Draws the whole picture at its anchored position, or only the part inside area.
    void draw(Surface& surface, const SpriteBank& bank) const;
    void drawPart(Surface& surface, const SpriteBank& bank, const Rect& area) const;

    uint8_t anchor = AnchorTopLeft;
    uint8_t kind = 0;
    bool visible = false;
    uint8_t drawKind = DrawKindOwnType;
    bool subPixel = false;
    uint8_t opacity = 0;
    Fixed picture;
    Fixed x;
    Fixed y;
    const uint32_t* colourTable = nullptr;

    uint8_t changeState = ChangeNone;
    bool prevVisible = false;
    Fixed prevX;
    Fixed prevY;
    Fixed prevPicture;
    uint8_t prevOpacity = 0;
    const uint32_t* prevColourTable = nullptr;
    Rect bounds;
    Rect prevBounds;

private:
    [[nodiscard]] bool looksAsBefore() const;
    void blit(Surface& surface, const Sprite& sprite, int left, int top, const Rect* area) const;
};
