#pragma once

#include "game/DisplayObject.h"
#include "render/PtrList.h"

// A picture button: kind 0 hidden, 1 the base picture (normal), 2 base + 1 (pressed).
class ImageButton : public DisplayObject {
public:
    enum Look : uint8_t { Hidden = 0, Normal = 1, Pressed = 2 };

    void create(int basePicture, int px, int py);
    void setKind(int newKind) override;

    // Whether (px, py) lies on the button's current picture; never for a hidden button.
    [[nodiscard]] bool contains(int px, int py, const SpriteBank& bank) const;
    void registerWith(PtrList<DisplayObject>& list) { list.add(this); }

    [[nodiscard]] bool pressed() const { return kind == Pressed; }

    int16_t base = -1;
};
