/*
 * Draws its mark and text through CheckMark and toggles the mark on each press.
 */
#include "ui/widgets/CheckBox.h"

#include "ui/widgets/CheckMark.h"

void CheckBox::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    CheckMark::draw(surface, *m_theme, CheckMark::Check, m_rect, int(m_state), m_checked, m_text,
                    m_colourRow);
}

void CheckBox::setState(WidgetState state) {
    // Has to be read before the base call changes m_state; a repeated Pressed while already
    // pressed must not toggle again.
    const bool entering = state == WidgetState::Pressed && m_state != WidgetState::Pressed;
    Widget::setState(state);
    if (entering) setChecked(!m_checked);
}

std::unique_ptr<CheckBox> createCheckBox(UiTheme* theme, int capacity) {
    return std::make_unique<CheckBox>(theme, capacity);
}
