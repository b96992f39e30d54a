/*
 * Has the theme draw the outline and title, provided drawBackground() returns true and a theme is
 * set.
 */
#include "ui/widgets/GroupBox.h"

#include "text/UiTheme.h"

void GroupBox::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    m_theme->drawGroupBox(m_rect, 0, surface, m_colourRow, m_text);
}

std::unique_ptr<GroupBox> createGroupBox(UiTheme* theme, int capacity) {
    return std::make_unique<GroupBox>(theme, capacity);
}
