/*
 * Draws its text through the theme using the style stored by placeStyled(), which sets rectangle,
 * text and style together; draw() passes m_style on unchanged.
 */
#include "ui/widgets/StyledLabel.h"

#include "text/UiTheme.h"

void StyledLabel::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    m_theme->drawStyledText(surface, m_text, m_rect, m_style, 0, m_colourRow);
}

void StyledLabel::placeStyled(const Rect& rect, std::string_view text, const TextStyle& style) {
    placeDisabled(rect, text);
    m_style = style;
}

std::unique_ptr<StyledLabel> createStyledLabel(UiTheme* theme, int capacity) {
    return std::make_unique<StyledLabel>(theme, capacity);
}
