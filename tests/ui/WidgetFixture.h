#pragma once

// A theme with the start-up values over a bank of small pictures, and a surface to draw on.

#include "../support/TestBank.h"
#include "files/AssetNumbers.h"
#include "text/UiTheme.h"

#include <gtest/gtest.h>

namespace uitest {

constexpr uint32_t Panel = 0xFFFF66;
constexpr uint32_t Background = 0x203040;
// Colours of the custom frame corners by frame set (Normal/Disabled, Focused, Pressed).
constexpr uint32_t CornerColour[3] = {0x0000C0, 0x00C000, 0xC00000};
constexpr uint32_t TextColour[4] = {0x000011, 0x000022, 0x000033, 0x000044};

// The theme glyphs (3 x 5), the frame and button pictures, the menu pictures and the standard
// dialog frame.
// Each menu picture and dialog title in a colour of its own.
constexpr uint32_t menuPictureColour(int picture) {
    return 0x080000 * uint32_t(picture - sprite::AboutEntry + 1);
}

inline void addWidgetPictures(testbank::Pictures& bank) {
    for (int c = 33; c <= 255; ++c) bank.set(UiTheme::glyphIndex(uint8_t(c)), testbank::glyph(3, 5));
    for (int i = sprite::GroupBoxTopLeft; i <= sprite::GroupBoxEdgeDown; ++i)
        bank.set(i, testbank::solid(2, 2, 0x808080, SpriteAlpha));
    for (int set = 0; set < 3; ++set)
        for (int i = 0; i < 4; ++i)
            bank.set(sprite::FrameCorners + 4 * set + i,
                     testbank::solid(3, 3, CornerColour[set], SpriteAlpha));
    for (int i = sprite::CheckBox; i <= sprite::RadioButton + 1; ++i)
        bank.set(i, testbank::solid(4, 4, 0x0A0B00 + uint32_t(i), SpriteAlpha));
    // Menu pictures: 20 x 6 each, the icon and normal pictures of an entry in different colours.
    for (int i = sprite::AboutEntry; i <= sprite::TopTenTitle; ++i)
        bank.set(i, testbank::solid(20, 6, menuPictureColour(i), SpriteAlpha));
    // The standard dialog frame: 2-pixel borders.
    for (int i = sprite::DialogLeftEdge; i <= sprite::DialogBottomRight; ++i)
        bank.set(i, testbank::solid(2, 2, 0x00F000 + uint32_t(i), SpriteAlpha));
}

inline std::unique_ptr<SpriteBank> widgetBank() {
    testbank::Pictures bank;
    addWidgetPictures(bank);
    return bank.bank();
}

struct WidgetFixture : ::testing::Test {
    std::unique_ptr<SpriteBank> bank = widgetBank();
    UiTheme theme{bank.get()};
    Surface surface{120, 80};
    SurfaceLock lock{surface};

    WidgetFixture() {
        theme.setStartupValues();
        for (int state = 0; state < 4; ++state) theme.setTextColour(TextColour[state], state, 0);
        surface.fill(Background);
    }
};

} // namespace uitest
