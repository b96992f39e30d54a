/*
 * Chooses the glyph set for the marked-up pages and measures text with it. Each change of face,
 * bold or italic recalculates one stored glyph number, from which glyph() finds a character's
 * picture; the widths and heights come from those pictures.
 */
#include "text/HelpFont.h"

#include "files/SpriteBank.h"

#include <array>

namespace {

// Indexed by face * 4 + bold + 2 * italic: every bold selection uses the theme glyphs.
constexpr std::array<int16_t, 16> FirstGlyphs = {
    HelpFont::NormalGlyphs, HelpFont::BoldGlyphs, HelpFont::NormalGlyphs, HelpFont::BoldGlyphs,
    HelpFont::NormalGlyphs, HelpFont::BoldGlyphs, HelpFont::NormalGlyphs, HelpFont::BoldGlyphs,
    HelpFont::NormalGlyphs, HelpFont::BoldGlyphs, HelpFont::NormalGlyphs, HelpFont::BoldGlyphs,
    HelpFont::NormalGlyphs, HelpFont::BoldGlyphs, HelpFont::NormalGlyphs, HelpFont::BoldGlyphs,
};

} // namespace

void HelpFont::setFace(int face) {
    // Stored times four to leave room for the bold and italic bits: face 2 is kept as 8, and face
    // 7 as 0.
    m_face = (face >= 0 && face <= 3 ? face : 0) * 4;
    select();
}

void HelpFont::setBold(bool bold) {
    m_bold = bold;
    select();
}

void HelpFont::setItalic(bool italic) {
    m_italic = italic;
    select();
}

void HelpFont::select() {
    // Face 2 in bold italic gives 8 + 1 + 2 = 11. The largest sum is 12 + 3 = 15, the table's last
    // place.
    m_firstGlyph = FirstGlyphs[size_t(m_face + (m_bold ? 1 : 0) + (m_italic ? 2 : 0))];
}

const Sprite* HelpFont::glyph(unsigned char c) const {
    // Bytes below '!' have no glyph: their numbers would land on the interface pieces before the set.
    if (c < 33 || !m_bank) return nullptr;
    // The set begins with '!', code 33, so 'A', code 65, is 32 pictures after the first.
    return m_bank->get(m_firstGlyph + (int(c) - 33));
}

int16_t HelpFont::charWidth(unsigned char c) const {
    if (c == ' ') return m_spaceWidth;
    const Sprite* g = glyph(c);
    return int16_t(g ? g->width() : 0);
}

HelpFont::Extent HelpFont::measure(std::string_view text) const {
    // Needed before the gaps are counted: size() - 1 would wrap round for an empty text.
    if (text.empty()) return {};
    int width = 0;
    for (const char c : text) width += charWidth(static_cast<unsigned char>(c));
    width += int(text.size() - 1) * m_letterGap;
    const Sprite* bang = glyph('!');
    return {width, bang ? bang->height() : 0};
}
