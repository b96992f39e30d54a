/*
 * Draws one line of text through the theme, shortening only a player's text.
 */
#include "ui/widgets/Label.h"

#include "text/UiTheme.h"

namespace {
constexpr std::string_view Ellipsis = "...";
}

std::string Label::shownText() const {
    if (!m_playerText || !m_theme || m_theme->measurePlainString(m_text) <= m_rect.width()) return m_text;
    const int room = m_rect.width() - m_theme->measurePlainString(Ellipsis);
    // Drops characters from the end until the rest fits beside the dots: in a width of 50 with
    // dots 9 wide, 41 remain. If even the dots are too wide, n reaches 0 and they stand alone.
    size_t n = m_text.size();
    while (n > 0 && m_theme->measurePlainString(std::string_view(m_text).substr(0, n)) > room) --n;
    return m_text.substr(0, n) + std::string(Ellipsis);
}

void Label::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    if (m_playerText)
        m_theme->drawPlainString(surface, shownText(), m_rect.left, m_rect.top, 0, m_colourRow);
    else
        m_theme->drawString(surface, m_text, m_rect.left, m_rect.top, 0, m_colourRow);
}

std::unique_ptr<Label> createLabel(UiTheme* theme, int capacity) {
    return std::make_unique<Label>(theme, capacity);
}
