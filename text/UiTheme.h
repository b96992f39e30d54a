#pragma once

#include "files/AssetNumbers.h"
#include "render/Rect.h"
#include "text/TextStyle.h"

#include <array>
#include <cstdint>
#include <string_view>

class Sprite;
class SpriteBank;
class Surface;

// The eight pieces of a frame or a group box, as sprite numbers of the interface bank (-1 = the
// default picture or, for edges, a stretched corner).
struct FramePieces {
    enum Piece {
        LeftEdge,
        TopLeft,
        TopEdge,
        TopRight,
        RightEdge,
        BottomRight,
        BottomEdge,
        BottomLeft,
        Count
    };

    std::array<int16_t, Count> pieces{-1, -1, -1, -1, -1, -1, -1, -1};

    [[nodiscard]] int16_t operator[](Piece p) const { return pieces[p]; }
    int16_t& operator[](Piece p) { return pieces[p]; }
};
using GroupBoxPieces = FramePieces;

// Border thicknesses of a frame style.
struct BorderSizes {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool operator==(const BorderSizes&) const = default;
};

// The look of every menu and dialog: colour ramps, text colours and the piece tables, with the
// operations that draw texts, frames and pictures from the interface bank. Glyphs are pictures whose
// black pixels are painted in the text colour; there are no other fonts.
class UiTheme {
public:
    static constexpr int FirstGlyph = sprite::InterfaceFont; // the glyph of '!'
    static constexpr int InlinePictureBase = sprite::InlinePictures;
    static constexpr int RampCount = 4;
    static constexpr int ColourRows = 5;

    using Ramp = std::array<uint32_t, 256>;

    explicit UiTheme(const SpriteBank* bank);

    // The values the shared resources give a new theme.
    void setFirstValues();
    // The values in force once the application has started.
    void setStartupValues();
    // The panel colour, the ramps and row 0 of the text colours: both sets of values share all
    // but the panel and the base of the Focused and Pressed ramps.
    void setColours(uint32_t panel, uint32_t focusBase);

    void setPanelColour(uint32_t colour) { panelColour = colour; }
    // Stores the base colour and fills ramp rampIndex (0..3) with ramp function kind 0..2.
    void buildRamp(uint32_t baseColour, int rampIndex, int kind);
    void setTextColour(uint32_t colour, int state, int row);
    [[nodiscard]] uint32_t textColourFor(int state, int row) const;

    [[nodiscard]] const SpriteBank* spriteBank() const { return bank; }
    // The picture with that number, or null when the bank lacks it.
    [[nodiscard]] const Sprite* sprite(int index) const;
    [[nodiscard]] int spriteWidth(int index) const;
    [[nodiscard]] int spriteHeight(int index) const;
    [[nodiscard]] static int glyphIndex(unsigned char c) { return FirstGlyph + ((c - 33) & 0xFF); }

    // The theme glyph font. A clip stops drawing at the first glyph whose pen reaches its right or
    // bottom edge; glyphs are otherwise clipped to the surface only.
    void drawString(Surface& surface, std::string_view text, int x, int y, int state, int row,
                    const Rect* clip = nullptr) const;
    // A player's text (a name typed or stored): the letters as typed, so a "^" followed by digits
    // stays a "^" and digits, with the same pen rules as drawString otherwise. Only the game's own
    // texts use the picture escape; a player cannot turn their name into pictures.
    void drawPlainString(Surface& surface, std::string_view text, int x, int y, int state, int row,
                         const Rect* clip = nullptr) const;
    [[nodiscard]] int16_t measureString(std::string_view text) const;
    // The width drawPlainString gives a single line.
    [[nodiscard]] int16_t measurePlainString(std::string_view text) const {
        return measureStringPrefix(text, 0);
    }
    [[nodiscard]] int16_t measureStringPrefix(std::string_view text, int maxChars) const;
    [[nodiscard]] int16_t measureStyled(std::string_view text, const TextStyle& style) const;
    void drawStyledText(Surface& surface, std::string_view text, const Rect& rect, const TextStyle& style,
                        int state, int row) const;

    // Pictures and outlines. An index with bit 15 set (such as -1), a picture the bank lacks or no
    // clip draws nothing.
    void drawThemeSprite(Surface& surface, int x, int y, int spriteIndex, const Rect* clip, int alpha) const;
    void tileSprite(Surface& surface, int spriteIndex, const Rect& rect, int alpha) const;
    // state is a WidgetState 0..3 and selects the frame style.
    void drawFrame(const Rect& rect, int state, Surface& surface) const;
    [[nodiscard]] Rect frameInnerRect(const Rect& rect, int state) const;
    [[nodiscard]] BorderSizes frameBorderSizes(int state) const;
    void drawGroupBox(const Rect& rect, int emphasis, Surface& surface, int row,
                      std::string_view title) const;

    std::array<uint32_t, RampCount> rampBase{};
    std::array<Ramp, RampCount> ramps{};
    uint32_t panelColour = 0;
    std::array<std::array<uint32_t, RampCount>, ColourRows> textColour{};
    int16_t checkBoxSprite = -1;
    int16_t radioSprite = -1;
    GroupBoxPieces groupBox;
    std::array<FramePieces, 3> frames;
    std::array<int16_t, 3> frameCentre{-1, -1, -1};

private:
    const SpriteBank* bank;

    // Which of frames[] a widget state uses, and the default corner sprite of each corner piece.
    static int frameSet(int state) { return state <= 1 ? 0 : state - 1; }
    int glyphAdvance(int index) const;
    enum class Escapes : bool { None, Pictures };
    void drawText(Surface& surface, std::string_view text, int x, int y, int state, int row, const Rect* clip,
                  Escapes escapes) const;
    // Draws a corner piece (or its default picture through a ramp) at (x, y); returns its size.
    void drawCorner(Surface& surface, int piece, int defaultSprite, int x, int y, const Ramp& ramp,
                    int alpha) const;
    [[nodiscard]] int pieceWidth(int piece, int defaultSprite) const;
    [[nodiscard]] int pieceHeight(int piece, int defaultSprite) const;
};
