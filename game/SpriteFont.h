#pragma once

#include <cstdint>

class SpriteBank;

// A font whose glyphs are pictures of the sprite bank.
struct SpriteFont {
    uint16_t firstGlyph = 0;
    int8_t spaceWidth = 5;
    int8_t letterGap = 0;
    uint8_t alignment = 0; // 0: the text starts at the position
    bool vertical = false;
    bool monospace = false;
    const SpriteBank* bank = nullptr;

    // Glyph number (added to firstGlyph) of a character from '!' to '\\'; letters of either case.
    [[nodiscard]] static int glyphOf(unsigned char c, bool foldCase = true);
};
