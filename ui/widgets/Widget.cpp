/*
 * Keeps the text, state and rectangle that concrete widgets share. An accepted text, a new state
 * or a new check mark raises m_changed, and drawing lowers it. Placement goes through the virtual
 * setText and setState, so overrides run then too.
 */
#include "ui/widgets/Widget.h"

#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"
#include "text/UiTheme.h"

Widget::Widget(UiTheme* theme, int capacity)
    : m_capacity(int16_t(capacity > 0 ? capacity : 0)), m_theme(theme) {
    m_text.reserve(size_t(m_capacity));
}

Widget::~Widget() = default;

void Widget::draw(Surface&) {
    m_changed = false;
}

void Widget::setState(WidgetState state) {
    if (state != m_state) m_changed = true;
    m_state = state;
}

int Widget::setText(std::string_view text) {
    if (m_capacity == 0) return 0;
    if (text.size() > size_t(m_capacity)) return int(text.size());
    m_text.assign(text);
    m_changed = true;
    return 0;
}

void Widget::setChecked(bool checked) {
    if (checked != m_checked) m_changed = true;
    m_checked = checked;
}

void Widget::place(const Rect& rect, std::string_view text) {
    m_rect = rect;
    if (text.empty()) {
        if (!m_text.empty()) m_changed = true;
        m_text.clear();
    } else
        setText(text);
    setState(WidgetState::Normal);
}

void Widget::placeDisabled(const Rect& rect, std::string_view text) {
    // Passing through Normal makes the base setState raise m_changed even if the widget was
    // already Disabled.
    place(rect, text);
    setState(WidgetState::Disabled);
}

bool Widget::drawBackground(Surface& surface) {
    m_changed = false;
    // The fill comes before the Hidden test, so a hidden widget's area is still painted over.
    if (m_theme) fillRect(surface, m_theme->panelColour, m_rect);
    return m_state != WidgetState::Hidden;
}
