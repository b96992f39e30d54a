/*
 * Draws the frame for the current state, then centres the text in the inner rectangle the theme
 * reports for that same state.
 */
#include "ui/widgets/PushButton.h"

#include "text/UiTheme.h"

void PushButton::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    const int state = int(m_state);
    m_theme->drawFrame(m_rect, state, surface);
    const Rect inner = m_theme->frameInnerRect(m_rect, state);
    const int x = inner.left + (inner.width() - m_theme->measureString(m_text)) / 2;
    const int y = inner.top + (inner.height() - 14) / 2 + 1;
    m_theme->drawString(surface, m_text, x, y, state, m_colourRow);
}

std::unique_ptr<PushButton> createPushButton(UiTheme* theme, int capacity) {
    return std::make_unique<PushButton>(theme, capacity);
}
