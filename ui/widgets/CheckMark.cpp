/*
 * Draws the mark and text shared by check boxes and radio buttons, with either the theme's own
 * pictures or the built-in ones. A negative sprite number in the theme selects the built-in
 * picture.
 */
#include "ui/widgets/CheckMark.h"

#include "files/AssetNumbers.h"
#include "files/SpriteBank.h"
#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"
#include "text/UiTheme.h"
#include "ui/widgets/Widget.h"

int CheckMark::firstPicture(const UiTheme& theme, Kind kind) {
    const int custom = kind == Check ? theme.checkBoxSprite : theme.radioSprite;
    return custom < 0 ? (kind == Check ? sprite::CheckBox : sprite::RadioButton) : custom;
}

bool CheckMark::isCustom(const UiTheme& theme, Kind kind) {
    return (kind == Check ? theme.checkBoxSprite : theme.radioSprite) >= 0;
}

// A 14 pixel mark in a rect from 100 to 120 starts at 103, or at 104 for radio and custom marks.
int CheckMark::markY(const UiTheme& theme, Kind kind, const Rect& rect) {
    const int h = theme.spriteHeight(firstPicture(theme, kind));
    const int y = rect.top + (rect.bottom - rect.top - h) / 2;
    return isCustom(theme, kind) || kind == Radio ? y + 1 : y;
}

int CheckMark::textX(const UiTheme& theme, Kind kind, const Rect& rect) {
    return rect.left + theme.spriteWidth(firstPicture(theme, kind)) + 6;
}

void CheckMark::draw(Surface& surface, const UiTheme& theme, Kind kind, const Rect& rect, int state,
                     bool checked, std::string_view text, int row) {
    // The state also indexes rampBase and ramps, so it must be a valid WidgetState value.
    if (state == int(WidgetState::Focused) || state == int(WidgetState::Pressed))
        gradientVMirror(surface, theme.panelColour, theme.rampBase[size_t(state)], rect);
    else
        fillRect(surface, theme.panelColour, rect);
    // The checked picture must directly follow the unchecked one.
    const int picture = firstPicture(theme, kind) + (checked ? 1 : 0);
    const int x = markX(rect), y = markY(theme, kind, rect);
    if (isCustom(theme, kind)) {
        // Custom sprites take no colour ramp; only Disabled looks different, through 110 in place
        // of 255.
        theme.drawThemeSprite(surface, x, y, picture, &rect, state == int(WidgetState::Disabled) ? 110 : 255);
    } else if (const Sprite* s = theme.sprite(picture)) {
        draw12(surface, s, x, y, theme.ramps[size_t(state)]);
    }
    theme.drawString(surface, text, textX(theme, kind, rect), textY(kind, rect), state, row);
}
