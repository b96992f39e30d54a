#pragma once

#include "common/BankFile.h"
#include "common/Picture.h"
#include "common/Png.h"
#include "files/AssetNumbers.h"

#include <cstdint>
#include <string_view>
#include <vector>

// A 24-bit picture the previews are put together in, drawing bank pictures the way the game
// does: type 0 copied, type 1 keyed, type 2 blended by its alpha, optionally with an opacity,
// and glyphs painting only their black pixels.
class Composition {
public:
    Composition(int width, int height, uint32_t colour);

    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    void fill(int x, int y, int w, int h, uint32_t colour);
    void checkerboard(int x, int y, int w, int h);
    // opacity 255 draws as the picture's own type; below, as the game's opacity blend.
    void draw(const Picture& p, int x, int y, int opacity = 255);
    void drawCentred(const Picture& p, int cx, int cy, int opacity = 255) {
        draw(p, cx - p.width / 2, cy - p.height / 2, opacity);
    }
    // Draws a shrunk copy (every n-th pixel) for the contact sheet.
    void drawReduced(const Picture& p, int x, int y, int step);
    void glyph(const Picture& p, int x, int y, uint32_t colour);
    // The colour at (x, y); 0 outside the picture.
    [[nodiscard]] uint32_t at(int x, int y) const;
    [[nodiscard]] RgbaImage image() const;

private:
    void blend(int x, int y, uint32_t colour, int transparency, int opacity);

    int m_width, m_height;
    std::vector<uint32_t> m_pixels;
};

// Text in the bank's interface font (or the page font), as the interface draws it: each glyph
// followed by one pixel, a space three widths of '!'. Returns the width drawn.
int drawBankText(Composition& c, const bankfile::Bank& bank, std::string_view text, int x, int y,
                 uint32_t colour, int firstGlyph = sprite::InterfaceFont);
int measureBankText(const bankfile::Bank& bank, std::string_view text,
                    int firstGlyph = sprite::InterfaceFont);
