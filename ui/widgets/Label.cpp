#include "ui/widgets/Label.h"

#include "text/UiTheme.h"

void Label::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme)
        return;
    m_theme->drawString(surface, m_text, m_rect.left, m_rect.top, 0, m_colourRow);
}

std::unique_ptr<Label> createLabel(UiTheme* theme, int capacity) { return std::make_unique<Label>(theme, capacity); }
