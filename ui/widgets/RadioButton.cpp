/*
 * Draws through the mark code shared with check boxes, and checks itself on entering the pressed
 * state; leaving that state does not uncheck it.
 */
#include "ui/widgets/RadioButton.h"

#include "ui/widgets/CheckMark.h"

void RadioButton::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    CheckMark::draw(surface, *m_theme, CheckMark::Radio, m_rect, int(m_state), m_checked, m_text,
                    m_colourRow);
}

void RadioButton::setState(WidgetState state) {
    Widget::setState(state);
    if (state == WidgetState::Pressed) setChecked(true);
}

std::unique_ptr<RadioButton> createRadioButton(UiTheme* theme, int capacity) {
    return std::make_unique<RadioButton>(theme, capacity);
}
