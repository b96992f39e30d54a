/*
 * Runs a name prompt that can be typed on the real keyboard or clicked on a drawn one. Mouse and
 * key handlers mostly just record the choice in m_chosen, and the next tick acts on it: Ok writes
 * the field's text to the caller's string, Cancel closes without writing, and a keyboard key goes
 * through pressKey into the field. CAPS and SHIFT are two flags that keyCharacter combines, so a
 * change to either has to be followed by refreshKeys. The field is shown as focused while the real
 * keyboard focus stays on a button, remembered in m_lastFocus.
 */
#include "ui/screens/NameEntryDialog.h"

#include "platform/VirtualKeys.h"
#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/KeyCommand.h"
#include "ui/widgets/TextField.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// Passed to make as the room for widgets. createWidgets keeps 55: the panel, the keyboard's back,
// Ok, Cancel, the field and 50 keys.
constexpr int WidgetRoom = 80;
// Text room of one key; the longest caption is the six spaces of the space key.
constexpr int KeyRoom = 10;
constexpr int Rows = 4;
constexpr int Columns = 11;

// Four rows of eleven, without and with shift.
constexpr std::string_view Plain = "1234567890-qwertyuiop=asdfghjkl;/zxcvbnm,.'\\";
// The same position in both strings is the same key: index 0 is 1 or !, index 11 is q or Q. Change
// the two together.
constexpr std::string_view Shifted = "!@#$%^&*()_QWERTYUIOP+ASDFGHJKL:?ZXCVBNM<>\"`";
static_assert(Plain.size() == NameEntryDialog::CharacterKeys &&
              Shifted.size() == NameEntryDialog::CharacterKeys);

// In the order of FunctionKey from Caps on, because build finds a caption by its distance from
// Caps. The blank caption is six spaces long since the key's width is measured from it.
constexpr std::string_view FunctionCaptions[] = {"CAPS", "SHIFT", "      ", "BSP", "DEL", "CLR"};

} // namespace

// Lends PushButton::draw a different m_state and puts the real one back afterwards, so the rest of
// the dialog still sees a waiting key as Disabled. A latched key that waits is Disabled, then
// Normal, then Pressed by the time it is drawn.
void KeyButton::draw(Surface& surface) {
    if (m_state == WidgetState::Hidden) {
        m_changed = false;
        return;
    }
    const WidgetState real = m_state;
    WidgetState shown = real == WidgetState::Disabled ? WidgetState::Normal : real;
    if (m_checked && shown == WidgetState::Normal) shown = WidgetState::Pressed;
    m_state = shown;
    PushButton::draw(surface);
    m_state = real;
}

// Whoever asks for Normal gets Disabled, which lets onMouseUp take every state other than Disabled
// as a key to let up.
void KeyButton::setState(WidgetState state) {
    PushButton::setState(state == WidgetState::Normal ? WidgetState::Disabled : state);
}

NameEntryDialog::NameEntryDialog(std::string* output, int maxLength, std::string_view prompt,
                                 int titlePicture)
    : m_output(output), m_maxLength(maxLength),
      m_prompt(prompt.substr(0, std::min(prompt.size(), PromptRoom))), m_titlePicture(int16_t(titlePicture)) {
}

// Defined here, where the widget classes are complete types.
NameEntryDialog::~NameEntryDialog() = default;

void NameEntryDialog::createWidgets(DialogHost& /*host*/) {
    m_panel = keep(createWindowFrame(m_theme, int(m_prompt.size()) + 1));
    m_keyboardBack = keep(createGroupBox(m_theme, 0));
    m_ok = keep(createPushButton(m_theme, textRoom(OkText) + 1));
    m_cancel = keep(createPushButton(m_theme, textRoom(CancelText) + 1));
    m_field = keep(createTextField(m_theme, m_maxLength));
    for (auto& k : m_keys) k = keep(std::make_unique<KeyButton>(m_theme, KeyRoom));
}

// Returns 0 for an index outside the character keys. CAPS and SHIFT cancel each other: either one
// alone turns index 11 into Q, both together give q again. CAPS is no letters-only lock, so it
// also turns 1 into !.
char NameEntryDialog::keyCharacter(int index) const {
    if (index < 0 || index >= CharacterKeys) return 0;
    const bool shifted = (m_capsLock != 0) != (m_shiftOnce != 0);
    return (shifted ? Shifted : Plain)[size_t(index)];
}

void NameEntryDialog::refreshKeys() {
    for (int i = 0; i < CharacterKeys; ++i) {
        const char c = keyCharacter(i);
        m_keys[size_t(i)]->setText(std::string_view(&c, 1));
        m_keys[size_t(i)]->setChanged(true);
    }
    m_keys[Shift]->setChecked(m_shiftOnce != 0);
    m_keys[Shift]->setChanged(true);
}

bool NameEntryDialog::build() {
    // The side of a square key, one and a half glyph heights. A glyph 16 high gives k = 24 and a
    // dialog of 304 by 300; without a theme k is 0 and only the fixed margins remain. The six in
    // the height is four character rows plus two function rows.
    const int k = (m_theme ? m_theme->spriteHeight(UiTheme::FirstGlyph) : 0) * 3 / 2;
    centreDialog(11 * k + 40, 6 * k + 156);
    DialogScreen::build();
    m_panel->placeFrame(m_dialogRect, m_prompt, m_style, m_titlePicture);

    Rect field = Rect::fromSize(0, 0, m_dialogRect.width() - 20, 28);
    field.align(m_dialogRect, Align::TopCentre, 10);
    field.translate(0, 28);
    m_field->placeField(field, m_output ? std::string_view(*m_output) : std::string_view{});
    m_field->setState(WidgetState::Focused);

    Rect keyArea = Rect::fromSize(0, field.bottom + 20, Columns * k, Rows * k + 4);
    keyArea.align(m_dialogRect, Align::CentreHorizontally, 0);
    for (int i = 0; i < CharacterKeys; ++i) m_keys[size_t(i)]->place(Rect::fromSize(0, 0, k, k));
    // Relies on the character keys filling the first 44 places of m_keys, ahead of the function
    // keys.
    std::array<Widget*, CharacterKeys> characterKeys{};
    std::copy_n(m_keys.begin(), CharacterKeys, characterKeys.begin());
    layoutGrid(characterKeys, keyArea, Rows, Columns, GridLayout::EvenColumns, 0);

    // Two rows of three function keys, each one and a half times as wide as its caption.
    Rect above = keyArea;
    // Row 1, column 2 gives index 44 + 3 + 2 = 49, the CLR key. Each row is as wide as its three
    // keys together and hangs below the previous one, which is why above moves down at the end of
    // the pass.
    for (int row = 0; row < 2; ++row) {
        std::array<Widget*, 3> list{};
        int width = 0;
        for (int j = 0; j < 3; ++j) {
            const int i = Caps + 3 * row + j;
            const std::string_view caption = FunctionCaptions[3 * row + j];
            m_keys[size_t(i)]->place(Rect::fromSize(0, 0, textWidth(caption) * 3 / 2, k), caption);
            list[size_t(j)] = m_keys[size_t(i)];
            width += list[size_t(j)]->rect().width();
        }
        Rect r = Rect::fromSize(0, 0, width, k);
        r.align(above, Align::BottomCentre, row == 0 ? -1 : -2);
        layoutGrid(list, r, 1, 3, GridLayout::PackedNoRowGap, 0);
        above = r;
    }

    Rect back = Rect::fromSize(0, 0, 11 * k + 20, 6 * k + 26);
    back.align(m_dialogRect, Align::CentreHorizontally, 0);
    back.align(field, Align::Bottom, -10);
    m_keyboardBack->placeDisabled(back);

    placeOkCancel(m_ok, m_cancel);

    addKept();
    // Disabled is the waiting state of a key. Each key gets a group number of its own, from 1 to
    // 50.
    for (int i = 0; i < KeyCount; ++i) {
        m_keys[size_t(i)]->setState(WidgetState::Disabled);
        m_keys[size_t(i)]->setGroup(i + 1);
    }
    setState(ScreenOpening);
    focusWidget(m_ok);
    // Gives onMouseDown a button to return the focus to if the first click lands in the field.
    m_lastFocus = m_ok;
    m_field->moveCursorToEnd();
    refreshKeys();
    return true;
}

// Turns a key index into an edit of the field or a change of a latch; an index outside the known
// keys does nothing. SHIFT pressed twice is off again.
void NameEntryDialog::pressKey(int index) {
    switch (index) {
    // The field treats the space bar as a button press; the space key types a space.
    case Space: m_field->onChar(' '); break;
    case Backspace: m_field->onKeyDown(keyOfCommand(KeyCommand::Backspace)); break;
    case Delete: m_field->onKeyDown(keyOfCommand(KeyCommand::Delete)); break;
    case Clear: m_field->clear(); break;
    case Caps:
        m_capsLock = !m_capsLock;
        m_keys[Caps]->setChecked(m_capsLock != 0);
        refreshKeys();
        break;
    case Shift:
        m_shiftOnce = !m_shiftOnce;
        m_keys[Shift]->setChecked(m_shiftOnce != 0);
        refreshKeys();
        break;
    default:
        if (index >= 0 && index < CharacterKeys)
            m_field->onChar(static_cast<unsigned char>(keyCharacter(index)));
        break;
    }
}

// A choice is handled once and then cleared, so holding a key down types one character. The
// caller's string is written only on Ok, and a null one is skipped.
bool NameEntryDialog::tick() {
    DialogScreen::tick();
    if (!isActive()) return true;
    m_field->setState(WidgetState::Focused);
    m_keys[Caps]->setChecked(m_capsLock != 0);
    if (!m_chosen) return true;
    if (m_chosen == m_ok) {
        if (m_output) *m_output = std::string(m_field->text());
        m_cancelled = 0;
        setState(ScreenClosing);
        return true;
    }
    if (m_chosen == m_cancel) {
        m_cancelled = 1;
        setState(ScreenClosing);
        return true;
    }
    const auto found = std::find(m_keys.begin(), m_keys.end(), m_chosen);
    if (found != m_keys.end()) {
        const int index = int(found - m_keys.begin());
        pressKey(index);
        // SHIFT holds for one key only.
        if (index != Shift && m_shiftOnce) {
            m_shiftOnce = 0;
            refreshKeys();
        }
    }
    m_chosen = nullptr;
    return true;
}

bool NameEntryDialog::onKeyDown(int key) {
    if (!isActive()) return false;
    // The space bar types a space (its character follows); it does not press the focused button.
    if (key == vk::Space) return true;
    const KeyCommand command = keyCommand(key);
    // The field is kept out of the focus handling below, so that keys move between the buttons.
    m_field->setState(WidgetState::Disabled);
    if (command == KeyCommand::Backspace || command == KeyCommand::Delete) {
        m_field->onKeyDown(key);
    } else if (command == KeyCommand::Copy || command == KeyCommand::Cut || command == KeyCommand::Paste) {
        // The clipboard works on the field whatever has the focus, as typing does.
        const std::span<char> buffer = m_host->dialogClipboard();
        if (command == KeyCommand::Paste) {
            // Keeps the count within the buffer, so a negative result pastes an empty text and a
            // large one cannot read past the end.
            const int n = std::clamp(m_host->pasteClipboardToBuffer(), 0, int(buffer.size()));
            m_field->paste(std::string_view(buffer.data(), size_t(n)));
        } else if (command == KeyCommand::Copy ? m_field->copy(buffer) : m_field->cut(buffer)) {
            m_host->copyBufferToClipboard();
        }
    } else {
        DialogScreen::onKeyDown(key);
    }
    m_field->setState(WidgetState::Focused);
    // The key may have moved the focus to another button; a later click in the field has to return
    // there.
    m_lastFocus = widget(m_focus);
    if (command == KeyCommand::Escape) m_chosen = m_cancel;
    return true;
}

// Swallows the release as onKeyDown swallowed the press, so DialogScreen sees neither half of a
// space.
bool NameEntryDialog::onKeyUp(int key) {
    if (key == vk::Space) return true;
    return DialogScreen::onKeyUp(key);
}

bool NameEntryDialog::onChar(int ch) {
    m_field->onChar(ch);
    return true;
}

int NameEntryDialog::keyAt(int x, int y) const {
    for (int i = 0; i < KeyCount; ++i)
        if (m_keys[size_t(i)]->getRect().contains(x, y)) return i;
    return -1;
}

// A click on a drawn key returns before DialogScreen sees it, which leaves the keyboard focus
// where it was. Other clicks go to DialogScreen, with the focus handed back to its button if they
// hit the field.
bool NameEntryDialog::onMouseDown(int x, int y) {
    if (!isActive()) return false;
    const bool onField = m_field->getRect().contains(x, y);
    if (onField) {
        if (Widget* focused = widget(m_focus)) focused->setState(WidgetState::Disabled);
    }
    if (const int index = keyAt(x, y); index >= 0) {
        // A key acts on the next tick, at the press.
        m_chosen = m_keys[size_t(index)];
        m_keys[size_t(index)]->setState(WidgetState::Pressed);
        return true;
    }
    DialogScreen::onMouseDown(x, y);
    if (onField) {
        // The click placed the caret; the keyboard focus goes back to the button that had it.
        if (m_lastFocus) {
            m_lastFocus->setState(WidgetState::Focused);
            focusWidget(m_lastFocus);
        }
        if (Widget* focused = widget(m_focus)) focused->setChanged(true);
    } else if (Widget* focused = focusedInput()) {
        m_lastFocus = focused;
    }
    return true;
}

// Looks at all keys and not just the one under the pointer, so a key is let up even when the mouse
// was dragged off it. The press already chose the key, so its release is not passed to
// DialogScreen.
bool NameEntryDialog::onMouseUp(int x, int y) {
    if (!isActive()) return true;
    bool released = false;
    for (KeyButton* k : m_keys) {
        if (k->state() != WidgetState::Disabled) {
            k->setState(WidgetState::Disabled);
            released = true;
        }
    }
    if (m_field->getRect().contains(x, y))
        focusIndex(m_focus);
    else if (!released)
        DialogScreen::onMouseUp(x, y);
    return true;
}

// Can run before createWidgets: without a field the text is empty and the cursor 0.
void NameEntryDialog::report(nlohmann::json& out) const {
    DialogScreen::report(out);
    out["prompt"] = m_prompt;
    out["capsLock"] = m_capsLock != 0;
    out["shiftOnce"] = m_shiftOnce != 0;
    out["fieldText"] = std::string(m_field ? m_field->text() : std::string_view{});
    out["cursor"] = m_field ? m_field->cursor() : 0;
}

std::unique_ptr<NameEntryDialog> createNameEntryDialog(DialogHost& host, Command command, std::string* output,
                                                       int maxLength, std::string_view prompt,
                                                       const FrameStyle* style, int titlePicture) {
    return DialogScreen::make<NameEntryDialog>(host, WidgetRoom, command, style, output, maxLength, prompt,
                                               titlePicture);
}
