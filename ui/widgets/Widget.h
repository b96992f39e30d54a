#pragma once

#include "render/Rect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Surface;
class UiTheme;

// Normal widgets can take the focus; Disabled and Hidden ones never do and take no input.
enum class WidgetState : uint8_t { Normal = 0, Disabled = 1, Focused = 2, Pressed = 3, Hidden = 4 };

// Base of every on-screen control: a rectangle, an optional text of fixed capacity, a state and
// the theme that draws it. The owning dialog routes events to it, asks whether it changed and
// redraws it.
class Widget {
public:
    Widget(UiTheme* theme, int capacity);
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    // Clears changed; derived widgets draw themselves.
    virtual void draw(Surface& surface);
    virtual void tick() {}
    virtual bool onKeyDown(int /*key*/) { return false; }
    virtual bool onKeyUp(int /*key*/) { return false; }
    virtual bool onChar(int /*code*/) { return false; }
    virtual bool onMouseDown(int /*x*/, int /*y*/) { return false; }
    virtual bool onMouseUp(int /*x*/, int /*y*/) { return false; }
    virtual bool onDrag(int /*x*/, int /*y*/) { return false; }
    virtual void setState(WidgetState state);
    // 0 when taken (or without a text buffer); a text longer than the capacity is refused and its
    // length returned.
    virtual int setText(std::string_view text);
    virtual bool paste(std::string_view /*text*/) { return false; }
    virtual bool copy(std::span<char> /*destination*/) { return false; }
    virtual bool cut(std::span<char> /*destination*/) { return false; }
    virtual void setChecked(bool checked);
    [[nodiscard]] virtual bool isChecked() const { return m_checked; }
    [[nodiscard]] virtual bool isChanged() const { return m_changed; }
    [[nodiscard]] virtual Rect getRect() const { return m_rect; }
    // The kind of widget, for reports and debugging.
    [[nodiscard]] virtual std::string_view typeName() const { return "Widget"; }

    // Stores the rectangle and the text (none empties it) and makes the widget Normal.
    void place(const Rect& rect, std::string_view text = {});
    // place, then Disabled: for widgets that never take the focus.
    void placeDisabled(const Rect& rect, std::string_view text = {});
    void setGroup(int group) { m_group = uint8_t(group); }
    void setChanged(bool changed) { m_changed = changed; }
    void setColourRow(int row) { m_colourRow = uint8_t(row); }
    // Moves the widget keeping its size (layouts).
    void moveTo(int x, int y) { m_rect.moveTo(x, y); }
    void setRect(const Rect& rect) { m_rect = rect; }

    [[nodiscard]] WidgetState state() const { return m_state; }
    [[nodiscard]] bool takesInput() const {
        return m_state != WidgetState::Disabled && m_state != WidgetState::Hidden;
    }
    [[nodiscard]] int group() const { return m_group; }
    [[nodiscard]] int colourRow() const { return m_colourRow; }
    [[nodiscard]] int capacity() const { return m_capacity; }
    [[nodiscard]] std::string_view text() const { return m_text; }
    [[nodiscard]] const Rect& rect() const { return m_rect; }
    [[nodiscard]] UiTheme* theme() const { return m_theme; }

protected:
    // Clears changed and fills the rectangle with the panel colour; false when the widget is
    // Hidden, which draws nothing more.
    bool drawBackground(Surface& surface);

    int16_t m_capacity;
    Rect m_rect;
    UiTheme* m_theme;
    WidgetState m_state = WidgetState::Hidden;
    bool m_checked = false;
    std::string m_text;
    uint8_t m_colourRow = 0;
    uint8_t m_group = 0;
    bool m_changed = true;
};
