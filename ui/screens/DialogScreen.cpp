/*
 * Runs a dialog as a list of widgets: it opens and closes with a growing or shrinking outline,
 * moves one focus among the widgets, and turns keys and mouse into presses and choices. setState
 * prepares each phase and tick advances it, while input mostly waits for ScreenActive. Widgets
 * draw into the host's back surface, and a separate present copies the touched rectangle to the
 * window. A press puts the focused widget in Pressed, and the release records it in m_chosen. The
 * list's order matters: it is the drawing order, the focus order and the numbering, and the mouse
 * and group lookups treat index 0 as a backdrop.
 */
#include "ui/screens/DialogScreen.h"

#include "render/Drawing.h"
#include "render/Fixed.h"
#include "render/Surface.h"
#include "text/StringTable.h"
#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/FrameStyle.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/KeyCommand.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/Widget.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

constexpr uint32_t OutlineGrey = 0x606060;

} // namespace

DialogScreen::~DialogScreen() = default;

bool DialogScreen::init(DialogHost& host, int capacity, Command command, UiTheme* theme,
                        const FrameStyle* style) {
    m_host = &host;
    m_capacity = capacity;
    // A negative capacity would turn into a huge size_t and make reserve throw, hence the max.
    m_widgets.reserve(size_t(std::max(capacity, 0)));
    m_command = command;
    m_theme = theme;
    m_style = style;
    return Screen::init(host.hostSurface(), host.hostSprites());
}

// Gives the dialog its host and theme ahead of init, because making widgets, looking up texts and
// measuring them all depend on these two.
UiTheme* DialogScreen::attach(DialogHost& host) {
    m_host = &host;
    m_theme = host.dialogTheme();
    return m_theme;
}

// Clears what an earlier run left behind. A dialog counts as cancelled until something sets
// m_cancelled to 0.
bool DialogScreen::build() {
    m_keyHeld = 0;
    m_chosen = nullptr;
    m_cancelled = 1;
    return true;
}

// Takes ownership, and the returned pointer stays valid as long as the widget is in the list. A
// widget beyond the capacity is destroyed on return and null comes back.
Widget* DialogScreen::addWidget(std::unique_ptr<Widget> widget) {
    if (!widget || widgetCount() >= m_capacity) return nullptr;
    m_widgets.push_back(std::move(widget));
    return m_widgets.back().get();
}

// Moves the kept widgets into the list in the order they were kept. The capacity must cover them
// all, because pointers handed out by keep would not outlive a widget that is turned away.
void DialogScreen::addKept() {
    for (auto& w : m_kept) addWidget(std::move(w));
    m_kept.clear();
}

// The frame is kept before its buttons, so it gets the lower index and is drawn beneath them. The
// caller's span is filled with the new buttons, which m_kept owns until addKept.
GroupBox* DialogScreen::keepRadioGroup(int frameRoom, std::span<RadioButton*> buttons, int buttonRoom) {
    GroupBox* frame = keep(createGroupBox(m_theme, frameRoom));
    for (RadioButton*& b : buttons) b = keep(createRadioButton(m_theme, buttonRoom));
    return frame;
}

void DialogScreen::keepOkCancel(PushButton*& ok, PushButton*& cancel) {
    ok = keep(createPushButton(m_theme, textRoom(OkText)));
    cancel = keep(createPushButton(m_theme, textRoom(CancelText)));
}

void DialogScreen::placeRadioColumn(GroupBox* frame, std::string_view title,
                                    std::span<RadioButton* const> buttons, int group, int firstText,
                                    int buttonWidth, const Rect& area) {
    frame->placeDisabled(area, title);
    std::vector<Widget*> list;
    list.reserve(buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Only the size counts here, since layoutGrid reads the heights and then moves each
        // button. The captions are consecutive texts: with firstText 40, the third button shows
        // text 42.
        buttons[i]->place(Rect::fromSize(0, 0, buttonWidth, 20), uiText(firstText + int(i)));
        buttons[i]->setGroup(group);
        list.push_back(buttons[i]);
    }
    layoutGrid(list, area, int(buttons.size()), 1, GridLayout::Packed, 10);
}

// Both buttons share the width of the longer caption, so they stay equal in every language.
// Captions of 18 and 42 pixels give 62.
int DialogScreen::okCancelWidth() const {
    return std::max(textWidth(uiText(OkText)), textWidth(uiText(CancelText))) + 20;
}

// Cancel goes into the bottom right corner first, because Ok is then aligned to the left of it
// with the same rectangle.
void DialogScreen::placeOkCancel(Widget* ok, Widget* cancel) {
    Rect r = Rect::fromSize(0, 0, okCancelWidth(), 34);
    r.align(m_dialogRect, Align::BottomRight, 10);
    cancel->place(r, uiText(CancelText));
    r.align(cancel->rect(), Align::Left, -10);
    ok->place(r, uiText(OkText));
}

Widget* DialogScreen::widget(int index) const {
    return index >= 0 && index < widgetCount() ? m_widgets[size_t(index)].get() : nullptr;
}

// Returns -1 for null as well, since addWidget lets no null into the list.
int DialogScreen::indexOf(const Widget* w) const {
    for (int i = 0; i < widgetCount(); ++i)
        if (m_widgets[size_t(i)].get() == w) return i;
    return -1;
}

// Null when the focused widget has stopped taking input, for instance after being disabled, so
// callers need not test for that themselves.
Widget* DialogScreen::focusedInput() const {
    Widget* w = widget(m_focus);
    return w && w->takesInput() ? w : nullptr;
}

Surface* DialogScreen::surface() const {
    return m_host ? m_host->hostSurface() : nullptr;
}

std::string_view DialogScreen::uiText(int n) const {
    const StringTable* strings = m_host ? m_host->dialogStrings() : nullptr;
    return strings ? std::string_view(strings->get(n)) : std::string_view{};
}

int DialogScreen::textWidth(std::string_view text) const {
    return m_theme ? m_theme->measureString(text) : 0;
}

// The right and bottom edges are the last pixels inside: without a surface the rectangle is 0, 0,
// 639, 479.
Rect DialogScreen::screenRect() const {
    const Surface* s = surface();
    return Rect(0, 0, (s ? s->width() : 640) - 1, (s ? s->height() : 480) - 1);
}

void DialogScreen::centreDialog(int width, int height) {
    m_dialogRect = Rect::fromSize(0, 0, width, height);
    m_dialogRect.align(screenRect(), Align::Centre, 0);
}

Rect DialogScreen::innerRect(int top, int bottom) const {
    return Rect(m_dialogRect.left + 10, m_dialogRect.top + top, m_dialogRect.right - 10,
                m_dialogRect.bottom - bottom);
}

void DialogScreen::present(const Rect& rect) {
    if (m_host) m_host->hostPresent(rect);
}

void DialogScreen::presentAll() {
    if (const Surface* s = surface()) present(Rect(0, 0, s->width() - 1, s->height() - 1));
}

// Changes only the back surface. Callers present afterwards, which lets them join the old and the
// new widget's rectangles into one copy.
void DialogScreen::redrawWidget(int index) {
    Widget* w = widget(index);
    Surface* s = surface();
    if (!w || !s) return;
    SurfaceLock lock(*s);
    w->draw(*s);
}

void DialogScreen::outline(const Rect& r) {
    Surface* s = surface();
    if (!s) return;
    SurfaceLock lock(*s);
    outlineRect(*s, OutlineGrey, r);
}

// Repaints the scene and the dialogs beneath on every step, which wipes out the previous step's
// outline. The top of the stack is left out, as its widgets must not show while only its outline
// moves.
void DialogScreen::drawSequenceStep() {
    if (m_host) m_host->hostDrawScene();
    const int count = m_host ? m_host->stackedDialogCount() : 0;
    for (int i = 0; i < count; ++i) {
        auto* below = dynamic_cast<DialogScreen*>(m_host->stackedDialog(i));
        if (below && below != this && i < count - 1) below->drawAllWidgets();
    }
    outline(m_animRect);
}

bool DialogScreen::tick() {
    const bool animated = FrameStyle::animates(m_style);
    switch (m_state) {
    case ScreenOpening:
        if (!animated) {
            draw(true);
            // This focus is drawn but not presented; setState(ScreenActive) then goes through
            // focusIndex, which presents it.
            moveFocus(true, true);
            setState(ScreenActive);
            return true;
        }
        // The counter starts at 9, so nine ticks draw outlines inset by 9 steps down to 1, and the
        // tenth draws the dialog itself.
        if (--m_animCounter < 0) {
            moveFocus(true, true);
            draw(true);
            setState(ScreenActive);
        } else {
            drawSequenceStep();
            // Grown after drawing, so the first outline is the small one that setState prepared.
            m_animRect = Rect(m_animRect.left - m_animStepX, m_animRect.top - m_animStepY,
                              m_animRect.right + m_animStepX, m_animRect.bottom + m_animStepY);
        }
        presentAll();
        break;
    case ScreenActive:
        for (int i = 0; i < widgetCount(); ++i) {
            Widget* w = m_widgets[size_t(i)].get();
            w->tick();
            if (w->isChanged()) {
                redrawWidget(i);
                present(w->getRect());
            }
        }
        break;
    case ScreenClosing:
        if (!animated) {
            setState(ScreenClosed);
            return true;
        }
        if (--m_animCounter < 0) {
            setState(ScreenClosed);
        } else {
            drawSequenceStep();
            // Shrinks by the steps worked out on opening, starting from the full rectangle.
            m_animRect = Rect(m_animRect.left + m_animStepX, m_animRect.top + m_animStepY,
                              m_animRect.right - m_animStepX, m_animRect.bottom - m_animStepY);
        }
        present(m_dialogRect);
        break;
    default: break;
    }
    // A focused widget may be disabled at any time; the focus then moves on to the next one in
    // state Normal.
    if (validFocus() && !m_widgets[size_t(m_focus)]->takesInput()) moveFocus(true, false);
    return true;
}

void DialogScreen::setState(int state) {
    Screen::setState(state);
    switch (state) {
    case ScreenOpening: {
        m_animCounter = 9;
        // A dialog 400 wide gets steps of 20, so the first outline is inset by 180 on each side
        // and 40 wide. Integer division drops the remainder, and a side shorter than 20 does not
        // move at all.
        m_animStepX = int16_t(m_dialogRect.width() / 20);
        m_animStepY = int16_t(m_dialogRect.height() / 20);
        m_animRect = Rect(m_dialogRect.left + 9 * m_animStepX, m_dialogRect.top + 9 * m_animStepY,
                          m_dialogRect.right - 9 * m_animStepX, m_dialogRect.bottom - 9 * m_animStepY);
        break;
    }
    case ScreenActive:
        // Applies a focus that focusWidget or moveFocus only recorded while the dialog was not yet
        // active.
        if (validFocus()) focusIndex(m_focus);
        break;
    case ScreenClosing:
        m_animCounter = 9;
        m_animRect = m_dialogRect;
        break;
    default: break;
    }
}

// A full draw first renews what lies beneath: the dialog one place lower in the stack draws its
// changed widgets, or the host draws its scene when there is none. Otherwise only changed widgets
// are drawn.
void DialogScreen::draw(bool full) {
    Surface* s = surface();
    if (!s) return;
    if (full) {
        int position = -1;
        const int count = m_host->stackedDialogCount();
        for (int i = 0; i < count; ++i)
            if (m_host->stackedDialog(i) == this) position = i;
        auto* below =
            position > 0 ? dynamic_cast<DialogScreen*>(m_host->stackedDialog(position - 1)) : nullptr;
        if (below)
            below->draw(false);
        else
            m_host->hostDrawScene();
    }
    // Tells whether area holds a widget's rectangle yet; without it the default Rect would be
    // joined into the presented area.
    bool any = false;
    Rect area;
    {
        // The inner block releases the lock before present copies from the surface.
        SurfaceLock lock(*s);
        for (const auto& w : m_widgets) {
            if (!full && !w->isChanged()) continue;
            w->draw(*s);
            area = any ? area.united(w->getRect()) : w->getRect();
            any = true;
        }
    }
    if (any) present(area);
}

void DialogScreen::drawAllWidgets() {
    Surface* s = surface();
    if (!s || m_widgets.empty()) return;
    Rect area = m_widgets.front()->getRect();
    {
        SurfaceLock lock(*s);
        for (const auto& w : m_widgets) {
            w->draw(*s);
            area.unite(w->getRect());
        }
    }
    present(area);
}

// Ignores a widget that takes no input, leaving the focus where it was. When index already has the
// focus, it passes through Normal and ends up Focused again.
void DialogScreen::focusIndex(int index) {
    Widget* next = widget(index);
    if (!next || !next->takesInput()) return;
    Rect area = next->getRect();
    // The old focus goes back to Normal; one that was disabled meanwhile stays as it is.
    if (Widget* old = focusedInput()) {
        old->setState(WidgetState::Normal);
        redrawWidget(m_focus);
        area.unite(old->getRect());
    }
    m_focus = int16_t(index);
    next->setState(WidgetState::Focused);
    redrawWidget(index);
    present(area);
}

// Before the dialog is active only the index is stored, with nothing drawn; setState(ScreenActive)
// does the rest.
void DialogScreen::focusWidget(const Widget* w) {
    const int index = indexOf(w);
    if (index < 0) return;
    if (isActive())
        focusIndex(index);
    else
        m_focus = int16_t(index);
}

void DialogScreen::moveFocus(bool forward, bool fromStart) {
    const int count = widgetCount();
    // A start focus chosen earlier with focusWidget is kept, unless it is index 0.
    if (count == 0 || (fromStart && m_focus > 0)) return;
    bool hadOld = false;
    Rect area;
    if (m_focus >= 1 && m_focus < count && m_widgets[size_t(m_focus)]->state() == WidgetState::Focused) {
        m_widgets[size_t(m_focus)]->setState(WidgetState::Normal);
        redrawWidget(m_focus);
        area = m_widgets[size_t(m_focus)]->getRect();
        hadOld = true;
    }
    const int step = forward ? 1 : -1;
    // Runs round at both ends: among 5 widgets, a step forward from 4 gives 0, and a step back
    // from 0 gives 4.
    const auto wrap = [count](int i) { return i < 0 ? count - 1 : (i > count - 1 ? 0 : i); };
    int focus = wrap(fromStart ? 0 : m_focus + step);
    const int start = focus;
    // Every widget is looked at once at most: a dialog without a Normal widget keeps the focus
    // where the search ends.
    do {
        Widget* w = m_widgets[size_t(focus)].get();
        if (w->state() == WidgetState::Normal) {
            m_focus = int16_t(focus);
            w->setState(WidgetState::Focused);
            redrawWidget(focus);
            if (!fromStart) present(hadOld ? area.united(w->getRect()) : w->getRect());
            return;
        }
        focus = wrap(focus + step);
    } while (focus != start);
    m_focus = int16_t(start);
}

void DialogScreen::pressFocused() {
    Widget* focused = focusedInput();
    if (!focused) return;
    Rect area = focused->getRect();
    // Clears the group's checked member before the press. That may be the focused widget itself,
    // and group 0 gives -1, so nothing is cleared.
    const int k = uncheckGroup(focused->group());
    if (k >= 0) {
        redrawWidget(k);
        area.unite(m_widgets[size_t(k)]->getRect());
    }
    focused->setState(WidgetState::Pressed);
    redrawWidget(m_focus);
    present(area);
}

// Only records the choice and shows the widget released; it does not close the dialog.
void DialogScreen::choose() {
    Widget* focused = focusedInput();
    if (!focused) return;
    m_chosen = focused;
    focused->setState(WidgetState::Focused);
    redrawWidget(m_focus);
    present(focused->getRect());
}

bool DialogScreen::onKeyDown(int key) {
    if (!isActive()) return true;
    const KeyCommand k = keyCommand(key);
    if (Widget* w = focusedInput()) {
        const std::span<char> buffer = m_host->dialogClipboard();
        if (k == KeyCommand::Copy) {
            if (!w->copy(buffer)) return false;
            m_host->copyBufferToClipboard();
            return true;
        }
        if (k == KeyCommand::Paste) {
            const int n = m_host->pasteClipboardToBuffer();
            // The reported length is clamped to the buffer, so a negative one pastes an empty text
            // and a large one cannot read past the end.
            return w->paste(
                std::string_view(buffer.data(), size_t(std::clamp<int>(n, 0, int(buffer.size())))));
        }
        if (k == KeyCommand::Cut && w->cut(buffer)) {
            m_host->copyBufferToClipboard();
            return true;
        }
        if (w->onKeyDown(key)) return true;
    }
    // The focused widget has had the key before this test, so a held key keeps scrolling or typing
    // there. The dialog's own actions run once until a key comes up.
    if (m_keyHeld) return true;
    m_keyHeld = 1;
    switch (k) {
    case KeyCommand::Up:
    case KeyCommand::Left: moveFocus(false, false); break;
    case KeyCommand::Right:
    case KeyCommand::Down: moveFocus(true, false); break;
    case KeyCommand::Fire: pressFocused(); break;
    default: break;
    }
    return true;
}

bool DialogScreen::keyDownEscapeCloses(int key) {
    if (!isActive()) return false;
    if (keyCommand(key) == KeyCommand::Escape) {
        setState(ScreenClosing);
        return true;
    }
    // The qualified name stays in this class, so an override that calls this helper is not entered
    // again.
    return DialogScreen::onKeyDown(key);
}

// Here Escape does not close the dialog: it records choice as if it had been picked, and a null
// choice leaves the earlier one in place.
bool DialogScreen::keyDownEscapeChooses(int key, Widget* choice) {
    if (!isActive()) return false;
    if (keyCommand(key) == KeyCommand::Escape) {
        if (choice) m_chosen = choice;
        return true;
    }
    return DialogScreen::onKeyDown(key);
}

bool DialogScreen::onKeyUp(int key) {
    if (!isActive()) return false;
    if (Widget* w = focusedInput()) w->onKeyUp(key);
    if (keyCommand(key) == KeyCommand::Fire) choose();
    m_keyHeld = 0;
    return true;
}

bool DialogScreen::onChar(int ch) {
    if (!isActive()) return true;
    if (m_widgets.empty()) return false;
    if (Widget* w = focusedInput()) w->onChar(ch);
    return true;
}

bool DialogScreen::onMouseDown(int x, int y) {
    if (!isActive()) return false;
    for (int i = 1; i < widgetCount(); ++i) {
        Widget* w = m_widgets[size_t(i)].get();
        if (w->takesInput() && w->getRect().contains(x, y)) {
            // The widget sees the press before it is focused and pressed. HelpView counts on this
            // order to start its drag.
            w->onMouseDown(x, y);
            focusIndex(i);
            pressFocused();
            return true;
        }
    }
    return false;
}

// A release chooses a widget only if it already has the focus. Pressing one button and releasing
// over another just moves the focus there.
bool DialogScreen::onMouseUp(int x, int y) {
    if (!isActive()) return true;
    for (int i = 0; i < widgetCount(); ++i) {
        Widget* w = m_widgets[size_t(i)].get();
        if (!w->takesInput() || !w->getRect().contains(x, y)) continue;
        w->onMouseUp(x, y);
        if (i == m_focus)
            choose();
        else
            focusIndex(i);
    }
    // Covers a release outside the pressed widget: whatever is still Pressed returns to Focused or
    // Normal, which is also how HelpView learns that its drag is over.
    for (int i = 0; i < widgetCount(); ++i) {
        Widget* w = m_widgets[size_t(i)].get();
        if (w->state() == WidgetState::Pressed)
            w->setState(i == m_focus ? WidgetState::Focused : WidgetState::Normal);
    }
    draw(false);
    present(m_dialogRect);
    return false;
}

bool DialogScreen::onDrag(int x, int y) {
    for (const auto& w : m_widgets)
        if (w->takesInput() && w->getRect().contains(x, y)) w->onDrag(x, y);
    return false;
}

// Group 0 means no group. The search stops at the first checked member, and its index tells the
// caller what to redraw.
int DialogScreen::uncheckGroup(int group) {
    if (group == 0) return -1;
    for (int i = 0; i < widgetCount(); ++i) {
        Widget* w = m_widgets[size_t(i)].get();
        if (w->group() == group && w->isChecked()) {
            w->setChecked(false);
            return i;
        }
    }
    return -1;
}

// Position counts the group's members from 0, not the widgets. A position no member has, such as
// -1, unchecks the whole group.
void DialogScreen::checkInGroup(int group, int position) {
    int member = 0;
    for (const auto& w : m_widgets) {
        if (w->group() != group) continue;
        w->setChecked(member == position);
        ++member;
    }
}

// The position agrees with checkInGroup's as long as the widget at index 0 is outside the group.
int DialogScreen::checkedInGroup(int group) const {
    int member = 0;
    for (int i = 1; i < widgetCount(); ++i) {
        const Widget* w = m_widgets[size_t(i)].get();
        if (w->group() != group) continue;
        if (w->isChecked()) return member;
        ++member;
    }
    return -1;
}

// Places the list row by row, each row as high as its tallest widget. Items beyond rows times
// columns are not moved, though their heights still count in total.
void DialogScreen::layoutGrid(std::span<Widget* const> list, const Rect& area, int rows, int columns,
                              GridLayout layout, int gap) {
    if (rows <= 0 || columns <= 0) return;
    const size_t n = list.size();
    std::vector<int> rowHeights;
    int total = 0;
    for (size_t i = 0; i < n; i += size_t(columns)) {
        int h = 0;
        for (size_t j = i; j < std::min(n, i + size_t(columns)); ++j)
            h = std::max(h, list[j]->rect().height());
        rowHeights.push_back(h);
        total += gap + h;
    }
    // Shares the spare height among the rows. An area 100 high with gap 10 and two rows of 20 has
    // total 60 and extra 10, so the rows start 10 and 50 below the top. Rows that do not fit make
    // extra negative and move closer together.
    const int extra = (area.height() - total - 2 * gap) / rows;
    const Fixed cellWidth = Fixed::fromInt(area.width() - 2 * gap) / Fixed::fromInt(columns);
    int x = area.left + gap;
    int y = area.top + gap;
    size_t item = 0;
    for (int row = 0; row < rows && item < n; ++row) {
        for (int column = 0; column < columns && item < n; ++column, ++item) {
            Widget* w = list[item];
            w->moveTo(x, y);
            if (layout == GridLayout::EvenColumns)
                x += cellWidth.rounded();
            else
                x += gap + w->rect().width();
        }
        const int rowHeight = rowHeights[size_t(row)];
        x = area.left + gap;
        y += (layout == GridLayout::PackedNoRowGap ? 0 : gap) + extra + rowHeight;
    }
}

// Writes the dialog's state as JSON. Chosen is -1 while nothing has been picked, and focusText is
// left out when the focus index names no widget.
void DialogScreen::report(nlohmann::json& out) const {
    out["name"] = std::string(dialogName());
    out["state"] = int(m_state);
    out["focus"] = m_focus;
    out["chosen"] = indexOf(m_chosen);
    out["cancelled"] = m_cancelled != 0;
    out["command"] = commandCode(m_command);
    nlohmann::json widgets = nlohmann::json::array();
    for (const auto& w : m_widgets) {
        const Rect r = w->getRect();
        widgets.push_back({{"type", std::string(w->typeName())},
                           {"text", std::string(w->text())},
                           {"state", int(w->state())},
                           {"checked", w->isChecked()},
                           {"rect", {r.left, r.top, r.right, r.bottom}}});
    }
    out["widgets"] = std::move(widgets);
    if (const Widget* f = widget(m_focus)) out["focusText"] = std::string(f->text());
}
