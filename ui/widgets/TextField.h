#pragma once

#include "ui/widgets/Widget.h"

#include <bitset>
#include <memory>

// A one-line text entry: a cursor, a window over the text that scrolls sideways to keep the
// cursor in view, a set of characters that may be typed, a blinking caret, and a proposed text
// that the first typed character replaces. The visible characters always fit inside the field
// with a margin of five pixels.
class TextField : public Widget {
public:
    static constexpr int FirstTypable = 32;
    static constexpr int LastTypable = 122;
    static constexpr int Margin = 5;

    TextField(UiTheme* theme, int capacity);

    void draw(Surface& surface) override;
    void tick() override;
    bool onKeyDown(int key) override;
    bool onChar(int code) override;
    bool onMouseDown(int x, int y) override;
    void setState(WidgetState state) override;
    // Every character goes through onChar (so forbidden ones are dropped); the cursor ends up
    // after the text.
    int setText(std::string_view text) override;
    // At most as many characters as the field still has room for.
    bool paste(std::string_view text) override;
    // The text and a terminator, cut to the destination; false when the text is empty.
    bool copy(std::span<char> destination) override;
    // copy, then the field is emptied.
    bool cut(std::span<char> destination) override;
    [[nodiscard]] bool isChanged() const override { return m_redraw; }
    [[nodiscard]] std::string_view typeName() const override { return "TextField"; }

    // place, setText once more, then Normal. A non-empty text ends the replace-on-first-input mode.
    void placeField(const Rect& rect, std::string_view text);
    // Only the characters of text (within 32..122) may be typed from now on.
    void setAllowedChars(std::string_view text);
    void clear();
    // The cursor after the last character, the window showing the end of the text.
    void moveCursorToEnd();

    [[nodiscard]] int cursor() const { return m_cursor; }
    [[nodiscard]] int first() const { return m_first; }
    [[nodiscard]] int count() const { return m_count; }
    [[nodiscard]] int blink() const { return m_blink; }
    [[nodiscard]] bool replaceOnType() const { return m_replaceOnType; }
    [[nodiscard]] bool allowed(int code) const {
        return code >= FirstTypable && code <= LastTypable && m_allowed.test(size_t(code));
    }
    // The width the visible characters may not reach.
    [[nodiscard]] int room() const { return m_rect.width() - Margin; }
    [[nodiscard]] int visibleWidth() const;
    // x of the caret: after the visible characters before the cursor.
    [[nodiscard]] int caretX() const;

private:
    [[nodiscard]] int length() const { return int(m_text.size()); }
    [[nodiscard]] int charWidth(char c) const;
    // Lowers count until the visible characters fit.
    void trimRight();
    // Raises first (and lowers count) until the visible characters fit.
    void trimLeft();
    // count no larger than what the text holds after first.
    void cutCountToText();
    // Cursor and window back inside the text, the window as wide as fits, the cursor in it.
    void keepWindow();

    int16_t m_cursor = 0;
    int16_t m_first = 0;
    int16_t m_count = 0;
    bool m_redraw = true;
    int16_t m_blink = 10;
    std::bitset<256> m_allowed;
    bool m_replaceOnType = true;
};

std::unique_ptr<TextField> createTextField(UiTheme* theme, int capacity);
