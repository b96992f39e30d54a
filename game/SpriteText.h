#pragma once

#include "game/DisplayObject.h"
#include "game/SpriteFont.h"
#include "render/PtrList.h"

#include <string_view>
#include <vector>

// A line of text in a sprite font, one display object per character slot.
class SpriteText {
public:
    // caseMode 255 keeps lower-case letters as they are; anything else folds them to upper case.
    void create(int caseMode, int slots);
    // Lays the text out from the current position. Characters beyond the slot count are dropped.
    void setText(std::string_view text, const SpriteFont& font);
    void setNumber(long value, const SpriteFont& font);
    // Moves every glyph by the difference to the old position.
    void setPosition(int px, int py);
    void registerWith(PtrList<DisplayObject>& list);
    // 0 shows every slot that holds a character, 1 hides them all.
    void setState(int newState);

    [[nodiscard]] int slotCount() const { return int(m_glyphs.size()); }
    [[nodiscard]] const DisplayObject& glyph(int i) const { return m_glyphs[size_t(i)]; }
    [[nodiscard]] const std::string& text() const { return m_text; }
    [[nodiscard]] int state() const { return m_state; }

private:
    std::vector<DisplayObject> m_glyphs;
    std::vector<bool> m_used;
    std::string m_text;
    int m_caseMode = 0;
    int m_state = 0;
    int m_x = 0;
    int m_y = 0;
};
