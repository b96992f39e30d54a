#pragma once

#include "render/Rect.h"

#include <string_view>

class Surface;
class UiTheme;

// The mark and text placement shared by check boxes and radio buttons, used for drawing and by the
// dialogs that lay them out.
struct CheckMark {
    enum Kind { Check, Radio };

    // The first picture of the kind's pair and whether it is the theme's own (or the default pair).
    static int firstPicture(const UiTheme& theme, Kind kind);
    static bool isCustom(const UiTheme& theme, Kind kind);
    // Where the mark of a widget in rect stands.
    static int markX(const Rect& rect) { return rect.left + 2; }
    static int markY(const UiTheme& theme, Kind kind, const Rect& rect);
    static int textX(const UiTheme& theme, Kind kind, const Rect& rect);
    static int textY(Kind kind, const Rect& rect) {
        return kind == Radio ? rect.top + (rect.height() - 13) / 2 + 1 : rect.top + (rect.height() - 14) / 2;
    }
    // Background, mark and text of a check box or radio button in the given state.
    static void draw(Surface& surface, const UiTheme& theme, Kind kind, const Rect& rect, int state,
                     bool checked, std::string_view text, int row);
};
