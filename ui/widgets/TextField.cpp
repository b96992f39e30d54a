/*
 * Edits one line of text through a sliding window: m_first is the first character shown, m_count
 * how many are shown, and m_cursor the insertion place. Editing methods move these roughly, and
 * keepWindow() then brings them into agreement with the text. Typed, set and pasted characters all
 * pass through onChar(), so its filter and capacity check apply to each. Changes raise m_redraw,
 * which draw() clears.
 */
#include "ui/widgets/TextField.h"

#include "render/ColourFunctions.h"
#include "render/Drawing.h"
#include "render/Surface.h"
#include "text/UiTheme.h"
#include "ui/widgets/KeyCommand.h"

#include <algorithm>

namespace {
// How far the window jumps when the cursor leaves it sideways.
constexpr int ScrollStep = 5;
// The counter runs down from 10, and the caret shows while it is negative. After -10 it turns from
// -11 to 11, so the caret is visible for 10 ticks and hidden for 12.
constexpr int BlinkStart = 10;
constexpr int BlinkLow = -10;
constexpr int LineHeight = 14;
} // namespace

TextField::TextField(UiTheme* theme, int capacity) : Widget(theme, capacity) {
    // Every typable character is allowed until setAllowedChars() narrows the set.
    for (int c = FirstTypable; c <= LastTypable; ++c) m_allowed.set(size_t(c));
    m_blink = BlinkStart;
}

int TextField::charWidth(char c) const {
    return m_theme ? m_theme->measurePlainString(std::string_view(&c, 1)) : 0;
}

int TextField::visibleWidth() const {
    // The guards keep a negative count from becoming a huge size_t and a start past the end from
    // making substr() throw.
    if (!m_theme || m_count <= 0 || m_first >= length()) return 0;
    const std::string_view window = std::string_view(m_text).substr(size_t(m_first), size_t(m_count));
    return m_theme->measurePlainString(window);
}

// Adds up the characters from the window start to the cursor; a cursor at the start gives the left
// margin.
int TextField::caretX() const {
    int x = m_rect.left + Margin;
    for (int i = m_first; i < m_cursor && i < length(); ++i) x += charWidth(m_text[size_t(i)]);
    return x;
}

// Shortens the window at its end until the text is strictly narrower than room(). The test on
// m_count ends the loop even when there is no room at all.
void TextField::trimRight() {
    while (m_count > 0 && visibleWidth() >= room()) --m_count;
}

// Raises the start and lowers the count together, so the end of the window stays where it was.
void TextField::trimLeft() {
    while (m_count > 0 && visibleWidth() >= room()) {
        ++m_first;
        --m_count;
    }
}

void TextField::cutCountToText() {
    m_count = int16_t(std::clamp<int>(m_count, 0, length() - m_first));
}

// After every change: the cursor and the window inside the text, the window as wide as the field
// allows from its first character, and the cursor inside the window. The steps of the editing
// operations decide where the window starts; this keeps it from showing blank room while text
// remains, or a caret beyond the visible characters.
void TextField::keepWindow() {
    const int len = length();
    m_cursor = int16_t(std::clamp<int>(m_cursor, 0, len));
    m_first = int16_t(std::clamp<int>(m_first, 0, len));
    if (m_cursor < m_first) m_first = m_cursor;
    m_count = int16_t(len - m_first);
    trimRight();
    if (m_cursor > m_first + m_count) {
        // Ends the window at the cursor, drops characters on the left, then refills to the right.
        // With 20 characters of 8 pixels, a room of 50 and the cursor at 9, six fit, and the start
        // moves from 0 to 3.
        m_count = int16_t(m_cursor - m_first);
        trimLeft();
        m_count = int16_t(len - m_first);
        trimRight();
    }
}

void TextField::clear() {
    m_text.clear();
    m_cursor = m_first = m_count = 0;
    m_redraw = true;
}

void TextField::placeField(const Rect& rect, std::string_view text) {
    place(rect, text);
    setText(text);
    setState(WidgetState::Normal);
}

// Replaces the whole set, so an empty text allows nothing. Text already in the field is not
// checked again.
void TextField::setAllowedChars(std::string_view text) {
    m_allowed.reset();
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= FirstTypable && c <= LastTypable) m_allowed.set(c);
    }
}

void TextField::moveCursorToEnd() {
    m_cursor = int16_t(length());
    // Starting from the whole text, trimLeft() leaves the longest end that fits.
    m_first = 0;
    m_count = int16_t(length());
    trimLeft();
    keepWindow();
    m_redraw = true;
}

bool TextField::onChar(int code) {
    if (code < FirstTypable || code > LastTypable) return false;
    // A refused character still returns true, as handled; false is kept for codes outside the
    // typable range.
    if (!allowed(code) || length() >= m_capacity) return true;
    if (m_replaceOnType) {
        // Has to come before the end and width tests below, which must see the emptied text.
        clear();
        m_replaceOnType = false;
    }
    const char c = char(code);
    const bool atEnd = m_cursor >= length();
    const bool fits = visibleWidth() + charWidth(c) < room();
    m_text.insert(size_t(m_cursor), 1, c);
    if (fits) {
        ++m_cursor;
        ++m_count;
    } else if (atEnd) {
        // Typing at the end scrolls the window by one character.
        ++m_first;
        // The count stays as it is, so the shifted window takes in the new character. trimLeft()
        // drops more if that one is wider than the character that left.
        ++m_cursor;
        trimLeft();
    } else {
        const bool atWindowEnd = m_cursor == m_first + m_count;
        ++m_cursor;
        if (atWindowEnd) m_first = int16_t(m_first + ScrollStep);
    }
    keepWindow();
    m_redraw = true;
    return true;
}

bool TextField::onKeyDown(int key) {
    const KeyCommand command = keyCommand(key);
    using K = KeyCommand;
    // The first key after m_replaceOnType is set empties the field, even a key without a command.
    // Left, Right and Backspace keep the text for editing.
    if (m_replaceOnType && command != K::Left && command != K::Right && command != K::Backspace) clear();
    m_replaceOnType = false;
    const int len = length();
    switch (command) {
    case K::Left:
        m_cursor = int16_t(std::max(0, m_cursor - 1));
        // Jumps back so that text before the cursor comes into view: with start and cursor both at
        // 8, Left gives cursor 7 and start 3.
        if (m_first >= m_cursor) m_first = int16_t(std::max(0, m_first - ScrollStep));
        break;
    case K::Right:
        if (m_cursor < len) {
            ++m_cursor;
            if (m_cursor > m_first + m_count) m_first = int16_t(m_first + ScrollStep);
        }
        break;
    case K::Backspace:
        // False tells the caller that the key changed nothing here; Home and End do the same at
        // their ends.
        if (m_cursor <= 0) return false;
        m_text.erase(size_t(m_cursor - 1), 1);
        --m_cursor;
        if (m_first >= m_cursor) m_first = int16_t(std::max(0, m_first - ScrollStep));
        break;
    case K::Delete:
        if (m_cursor < len) m_text.erase(size_t(m_cursor), 1);
        break;
    case K::Home:
        if (m_cursor <= 0) return false;
        m_cursor = m_first = 0;
        break;
    case K::End:
        if (m_cursor >= len) return false;
        m_cursor = int16_t(len);
        // Keeps the current count for a first guess; trimLeft() corrects it if the last characters
        // are wider.
        m_first = int16_t(std::max(0, len - m_count));
        trimLeft();
        break;
    // Claims Enter and Space without editing the text.
    case K::Fire: return true;
    default: return false;
    }
    keepWindow();
    m_redraw = true;
    return true;
}

bool TextField::onMouseDown(int x, int /*y*/) {
    int position = m_first;
    int right = m_rect.left + Margin;
    for (int i = m_first; i < m_first + m_count && i < length(); ++i) {
        right += charWidth(m_text[size_t(i)]);
        // The cursor goes before the character that was hit. With text starting at 100 and
        // characters 8 wide, x = 119 lies in the third, whose right edge is 124, so the position
        // is 2. Beyond the last visible character it goes after that one.
        if (right > x) break;
        position = i + 1;
    }
    m_cursor = int16_t(std::min(position, length()));
    m_replaceOnType = false;
    // A click at the right end of the window scrolls on while text remains there; a click at its
    // left end scrolls back.
    if (m_cursor >= m_first + m_count && m_first + m_count < length()) {
        m_first = int16_t(m_first + ScrollStep);
        cutCountToText();
        trimLeft();
    }
    if (m_cursor != 0 && m_first >= m_cursor) m_first = int16_t(std::max(0, m_first - ScrollStep));
    keepWindow();
    m_redraw = true;
    return true;
}

void TextField::tick() {
    if (m_capacity <= 0 || m_state != WidgetState::Focused) return;
    --m_blink;
    if (m_blink < BlinkLow) {
        m_blink = int16_t(-m_blink);
        m_redraw = true;
    } else if (m_blink == -1) {
        // The caret appears: without a redraw now it would only show when something else
        // repainted the field.
        m_redraw = true;
    }
}

void TextField::setState(WidgetState state) {
    // Compared before the base call, which would otherwise have replaced the old state already.
    if (state != m_state) m_redraw = true;
    Widget::setState(state);
}

void TextField::draw(Surface& surface) {
    m_redraw = false;
    if (!drawBackground(surface) || !m_theme) return;
    // Limits the state to the ramp index 3.
    const int state = std::min(int(m_state), 3);
    const int y = (m_rect.top + m_rect.bottom - LineHeight) / 2;
    if (m_count > 0 && m_first < length())
        m_theme->drawPlainString(surface, std::string_view(m_text).substr(size_t(m_first), size_t(m_count)),
                                 m_rect.left + Margin, y, m_state == WidgetState::Disabled ? 1 : 0,
                                 m_colourRow);
    const uint32_t colour = withBrightness(m_theme->rampBase[size_t(state)], 96);
    const Rect& r = m_rect;
    outlineRect(surface, colour, r);
    if (m_state == WidgetState::Focused && m_blink < 0) {
        const int x = caretX();
        // A caret outside the field is left out. Otherwise it reaches from 2 pixels above the text
        // line to y + 16, cut to the field's top and bottom.
        if (x >= r.left && x <= r.right)
            fillRect(surface, colour,
                     Rect(x, std::max<int>(y - 2, r.top), x, std::min<int>(y + 16, r.bottom)));
    }
}

// Characters refused by onChar() are left out, and the cursor ends after the last one accepted.
int TextField::setText(std::string_view text) {
    clear();
    for (const char c : text) onChar(static_cast<unsigned char>(c));
    moveCursorToEnd();
    return 0;
}

bool TextField::paste(std::string_view text) {
    if (m_capacity <= 0 || text.empty()) return false;
    // Offers no more characters than there are free places: with 8 of 10 used, the first 2.
    const size_t n = std::min(text.size(), size_t(std::max(0, m_capacity - length())));
    for (size_t i = 0; i < n; ++i) onChar(static_cast<unsigned char>(text[i]));
    return true;
}

bool TextField::copy(std::span<char> destination) {
    if (m_text.empty() || destination.empty()) return false;
    // Leaves a place for the closing zero: a buffer of 8 takes 7 characters, and a longer text is
    // shortened.
    const size_t n = std::min(m_text.size(), destination.size() - 1);
    std::copy_n(m_text.begin(), n, destination.begin());
    destination[n] = 0;
    return true;
}

bool TextField::cut(std::span<char> destination) {
    // A failed copy leaves the text in the field.
    if (!copy(destination)) return false;
    clear();
    return true;
}

std::unique_ptr<TextField> createTextField(UiTheme* theme, int capacity) {
    return std::make_unique<TextField>(theme, capacity);
}
