#pragma once

#include "files/AssetNumbers.h"

#include <cstdint>
#include <string_view>

class Sprite;
class SpriteBank;

// The font of the marked-up pages: the page glyph set, or the interface glyph set for bold
// text. Italic and size are kept but select no other pictures.
class HelpFont {
public:
    static constexpr int NormalGlyphs = sprite::PageFont;
    static constexpr int BoldGlyphs = sprite::InterfaceFont;

    struct Extent {
        int width = 0;
        int height = 0;
        bool operator==(const Extent&) const = default;
    };

    explicit HelpFont(const SpriteBank* bank) : m_bank(bank) {}

    void setColour(uint32_t colour) { m_colour = colour; }
    void setSize(int) {}
    // Faces 0..3; any other number is face 0.
    void setFace(int face);
    void setBold(bool bold);
    void setItalic(bool italic);

    [[nodiscard]] uint32_t colour() const { return m_colour; }
    [[nodiscard]] bool bold() const { return m_bold; }
    [[nodiscard]] bool italic() const { return m_italic; }
    [[nodiscard]] int firstGlyph() const { return m_firstGlyph; }
    [[nodiscard]] int spaceWidth() const { return m_spaceWidth; }
    [[nodiscard]] int letterGap() const { return m_letterGap; }

    // The picture of character c in the current set; null when the bank lacks it.
    [[nodiscard]] const Sprite* glyph(unsigned char c) const;
    // A space is spaceWidth wide; a character without a picture is 0 wide.
    [[nodiscard]] int16_t charWidth(unsigned char c) const;
    // Glyph widths plus a letter gap between characters; as high as '!'.
    [[nodiscard]] Extent measure(std::string_view text) const;

private:
    void select();

    const SpriteBank* m_bank;
    int m_face = 0; // face number times 4
    bool m_bold = false;
    bool m_italic = false;
    int16_t m_firstGlyph = NormalGlyphs;
    uint8_t m_spaceWidth = 5;
    uint8_t m_letterGap = 2;
    uint32_t m_colour = 0;
};
