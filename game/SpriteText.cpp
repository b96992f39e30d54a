/*
 * Lays out a string over a fixed row of display objects, one slot per character. create() sizes
 * the row, setText() places the glyphs, and m_used remembers which slots hold one so that
 * setState() can hide and show them again.
 */
#include "game/SpriteText.h"

#include <string>

void SpriteText::create(int caseMode, int slots) {
    m_caseMode = caseMode;
    // Replaces the slots, so pointers handed out by registerWith() before this call no longer
    // hold.
    m_glyphs.assign(size_t(slots > 0 ? slots : 0), DisplayObject{});
    m_used.assign(m_glyphs.size(), false);
    for (DisplayObject& g : m_glyphs) {
        g.opacity = 255;
        g.setPosition(m_x, m_y);
    }
}

void SpriteText::setText(std::string_view text, const SpriteFont& font) {
    for (size_t i = 0; i < m_glyphs.size(); ++i) {
        m_glyphs[i].visible = false;
        m_used[i] = false;
    }
    m_text.assign(text.substr(0, m_glyphs.size()));
    const SpriteBank* bank = font.bank;
    const int wideAdvance = bank ? pictureWidth(*bank, font.firstGlyph + SpriteFont::glyphOf('W')) : 0;
    const int tallAdvance = bank ? pictureHeight(*bank, font.firstGlyph + SpriteFont::glyphOf('W')) : 0;
    int pen = 0;
    for (size_t i = 0; i < m_text.size(); ++i) {
        const auto c = static_cast<unsigned char>(m_text[i]);
        DisplayObject& g = m_glyphs[i];
        // A space uses up a slot but stays hidden. With glyphs 8 wide, a space of 5 and a gap of
        // 1, the B of "A B" lands at 15.
        if (c == ' ') {
            pen += font.spaceWidth + font.letterGap;
            continue;
        }
        const int picture = font.firstGlyph + SpriteFont::glyphOf(c, m_caseMode != 255);
        g.setPicture(picture);
        // Text set while hidden stays hidden, but is marked used for a later setState(0).
        g.visible = m_state == 0;
        m_used[i] = true;
        if (font.vertical)
            g.setPosition(m_x, m_y + pen);
        else
            g.setPosition(m_x + pen, m_y);
        int advance = 0;
        if (font.monospace)
            advance = font.vertical ? tallAdvance : wideAdvance;
        else if (bank)
            advance = font.vertical ? pictureHeight(*bank, picture) : pictureWidth(*bank, picture);
        pen += advance + font.letterGap;
    }
}

void SpriteText::setNumber(long value, const SpriteFont& font) {
    // A minus sign takes a slot too, and excess digits are cut from the end: 12345 in four slots
    // reads 1234.
    setText(std::to_string(value), font);
}

void SpriteText::setPosition(int px, int py) {
    const int dx = px - m_x, dy = py - m_y;
    m_x = px;
    m_y = py;
    // No font is kept to lay the text out again, so the glyphs are shifted as they stand.
    for (DisplayObject& g : m_glyphs) {
        g.x += Fixed::fromInt(dx);
        g.y += Fixed::fromInt(dy);
    }
}

void SpriteText::registerWith(PtrList<DisplayObject>& list) {
    for (DisplayObject& g : m_glyphs) list.add(&g);
}

void SpriteText::setState(int newState) {
    m_state = newState;
    for (size_t i = 0; i < m_glyphs.size(); ++i) m_glyphs[i].visible = newState == 0 && m_used[i];
}
