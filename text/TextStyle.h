#pragma once

#include <cstdint>

// Where drawStyledText puts a line inside its box.
enum class TextAlign : uint8_t {
    TopLeft = 0,
    TopCentre = 1,
    TopRight = 2,
    BottomLeft = 3,
    BottomRight = 4,
    Justified = 5, // spaces stretched so the line fills the box
};

// How a styled label lays out its text with the theme glyph font.
struct TextStyle {
    int8_t spaceWidth = -1; // negative: three times the width of '!'
    int8_t letterGap = 0;   // extra pixels after every glyph and every space
    TextAlign align = TextAlign::TopLeft;
    bool vertical = false;  // stacked text; kept for completeness, nothing draws it
    bool monospace = false; // every glyph takes the cell of 'W', centred in it
};
