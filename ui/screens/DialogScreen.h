#pragma once

#include "render/Rect.h"
#include "ui/screens/Command.h"
#include "ui/screens/Screen.h"

#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class DialogHost;
class GroupBox;
class PushButton;
class RadioButton;
class Surface;
class UiTheme;
class Widget;
struct FrameStyle;

// The base of every menu and dialog: a list of widgets (index 0 is always the panel, which never
// takes the focus), the focused and the chosen widget, keyboard and mouse routing to them, radio
// groups, the open and close sequence, and drawing over the screens below. A dialog ends by
// leaving its command (accepted) or its cancelled flag and moving to the closing state; the
// application then removes it and runs the command.
class DialogScreen : public Screen {
public:
    DialogScreen() = default;
    ~DialogScreen() override;

    // Keeps room for capacity widgets, stores command, theme and style, and builds the dialog.
    bool init(DialogHost& host, int capacity, Command command, UiTheme* theme, const FrameStyle* style);

    // What every dialog's factory does: constructs D from args, has it create its widgets for
    // host (host and theme are already stored, so texts and widths can be measured), then builds
    // it with room for capacity widgets.
    template <typename D, typename... Args>
    static std::unique_ptr<D> make(DialogHost& host, int capacity, Command command, const FrameStyle* style,
                                   Args&&... args) {
        auto dialog = std::make_unique<D>(std::forward<Args>(args)...);
        DialogScreen& base = *dialog;
        UiTheme* theme = base.attach(host);
        dialog->createWidgets(host);
        base.init(host, capacity, command, theme, style);
        return dialog;
    }

    bool build() override; // the reset every dialog's build starts with
    bool tick() override;
    bool onKeyDown(int key) override;
    bool onKeyUp(int key) override;
    bool onChar(int ch) override;
    bool onMouseDown(int x, int y) override;
    // A fast second press arrives as a double click in place of its button-down; in a
    // dialog it is a press like any other, so a key clicked twice quickly acts twice.
    bool onDoubleClick(int x, int y) override { return onMouseDown(x, y); }
    bool onMouseUp(int x, int y) override;
    bool onDrag(int x, int y) override;
    void setState(int state) override;
    // Every widget (over the scene or the dialogs below) or only the changed ones.
    virtual void draw(bool full);
    // Every widget, presented as one area.
    virtual void drawAllWidgets();
    // Shows the focused widget pressed and releases the checked member of its group.
    virtual void pressFocused();
    // Remembers the focused widget as chosen and shows it focused again.
    virtual void choose();

    // The name a run's report gives the dialog.
    [[nodiscard]] virtual std::string_view dialogName() const { return "Dialog"; }
    void report(nlohmann::json& out) const override;

    // Appends a widget; null (and the widget destroyed) when the list is full.
    Widget* addWidget(std::unique_ptr<Widget> widget);
    template <typename W> W* add(std::unique_ptr<W> widget) {
        return static_cast<W*>(addWidget(std::move(widget)));
    }
    void focusIndex(int index);
    void focusWidget(const Widget* widget);
    void moveFocus(bool forward, bool fromStart);
    void redrawWidget(int index);
    // A one-pixel grey outline of rect.
    void outline(const Rect& rect);
    // Unchecks the checked member of a radio group; its index, or -1 (always -1 for group 0).
    int uncheckGroup(int group);
    // Checks the member of group at position (counted from 0) and unchecks the others.
    void checkInGroup(int group, int position);
    // The position of the group's checked member, -1 when none is checked.
    [[nodiscard]] int checkedInGroup(int group) const;
    // How layoutGrid spaces its widgets across a row and from row to row.
    enum class GridLayout : uint8_t {
        Packed,         // each widget gap after the previous one, rows gap apart
        EvenColumns,    // each widget at the start of an equal share of the width
        PackedNoRowGap, // as Packed, with no gap between the rows
    };
    // Places widgets row by row into area, leaving the rows' spare height evenly between them.
    static void layoutGrid(std::span<Widget* const> list, const Rect& area, int rows, int columns,
                           GridLayout layout, int gap);

    [[nodiscard]] int widgetCount() const { return int(m_widgets.size()); }
    [[nodiscard]] Widget* widget(int index) const;
    [[nodiscard]] int indexOf(const Widget* widget) const;
    [[nodiscard]] int focus() const { return m_focus; }
    [[nodiscard]] Widget* focusedWidget() const { return widget(m_focus); }
    [[nodiscard]] Widget* chosen() const { return m_chosen; }
    [[nodiscard]] bool cancelled() const { return m_cancelled != 0; }
    [[nodiscard]] Command command() const { return m_command; }
    [[nodiscard]] const Rect& dialogRect() const { return m_dialogRect; }
    [[nodiscard]] const FrameStyle* style() const { return m_style; }
    [[nodiscard]] UiTheme* theme() const { return m_theme; }
    [[nodiscard]] DialogHost* host() const { return m_host; }
    [[nodiscard]] const Rect& animRect() const { return m_animRect; }
    [[nodiscard]] int animCounter() const { return m_animCounter; }

    void setCommand(Command command) { m_command = command; }
    void setCancelled(bool cancelled) { m_cancelled = cancelled ? 1 : 0; }

protected:
    [[nodiscard]] bool isActive() const { return m_state == ScreenActive; }
    [[nodiscard]] bool validFocus() const { return m_focus >= 0 && m_focus < widgetCount(); }
    // The focused widget when it can take input, else null.
    [[nodiscard]] Widget* focusedInput() const;
    void present(const Rect& rect);
    void presentAll();
    // The scene, the dialogs below this one and the sequence's outline.
    void drawSequenceStep();
    [[nodiscard]] Surface* surface() const;
    // The host's interface text number n (empty without a string table).
    [[nodiscard]] std::string_view uiText(int n) const;
    // Width of a text in the theme's font (0 without a theme).
    [[nodiscard]] int textWidth(std::string_view text) const;
    // The whole back surface (640 x 480 without one).
    [[nodiscard]] Rect screenRect() const;
    // Makes the dialog width by height, centred on the screen.
    void centreDialog(int width, int height);
    // The dialog's area 10 pixels in from its sides, top pixels below its top edge and bottom
    // pixels above its bottom edge.
    [[nodiscard]] Rect innerRect(int top, int bottom) const;
    // Stores host and its theme before init; returns the theme.
    UiTheme* attach(DialogHost& host);
    // The room a widget needs for interface text n.
    [[nodiscard]] int textRoom(int n) const { return int(uiText(n).size()); }
    // The key handling of a dialog that Escape closes (cancelled unless it was accepted already):
    // while the dialog is not active nothing is handled (false); Escape is used up; every other
    // key gets the DialogScreen handling.
    bool keyDownEscapeCloses(int key);
    // The same for a dialog whose Escape stands for one of its buttons: choice becomes the chosen
    // widget, as if it had been clicked (Escape does nothing when choice is null).
    bool keyDownEscapeChooses(int key, Widget* choice);
    // Holds a widget a factory made before the dialog is built; addKept adds every held widget to
    // the list in the order they were made.
    template <typename W> W* keep(std::unique_ptr<W> widget) {
        W* raw = widget.get();
        m_kept.push_back(std::move(widget));
        return raw;
    }
    void addKept();
    // A group box with room for frameRoom characters and, after it, a radio button with room for
    // buttonRoom characters for every entry of buttons: all kept for addKept.
    GroupBox* keepRadioGroup(int frameRoom, std::span<RadioButton*> buttons, int buttonRoom);
    // The Ok and Cancel buttons with room for their texts, kept for addKept.
    void keepOkCancel(PushButton*& ok, PushButton*& cancel);
    // A radio group as a column: frame over area with its title, each button buttonWidth by 20
    // with interface text firstText + its position and in group, stacked 10 pixels apart.
    void placeRadioColumn(GroupBox* frame, std::string_view title, std::span<RadioButton* const> buttons,
                          int group, int firstText, int buttonWidth, const Rect& area);
    // The common button pair: "Ok" and "Cancel" as wide as the wider text and 20 more, 34 high,
    // Cancel in the bottom-right corner (10 in) and Ok 10 to its left.
    [[nodiscard]] int okCancelWidth() const;
    void placeOkCancel(Widget* ok, Widget* cancel);
    static constexpr int OkText = 23;
    static constexpr int CancelText = 24;

    DialogHost* m_host = nullptr;
    Rect m_dialogRect;
    std::vector<std::unique_ptr<Widget>> m_widgets;
    std::vector<std::unique_ptr<Widget>> m_kept;
    int m_capacity = 0;
    int16_t m_focus = -1;
    Widget* m_chosen = nullptr;
    uint8_t m_keyHeld = 0;
    uint8_t m_cancelled = 1;
    Command m_command = Command::None;
    const FrameStyle* m_style = nullptr;
    UiTheme* m_theme = nullptr;
    Rect m_animRect;
    int16_t m_animCounter = 0;
    int16_t m_animStepX = 0;
    int16_t m_animStepY = 0;
};
