/*
 * Lets the player set level, game type and limit, and turns an accepted choice into a new game.
 * createWidgets() makes the widgets, build() places them and checks the buttons from the options
 * record, and tick() then acts on m_chosen. Ok stores nothing at once: tick() sends ConfirmNewGame
 * and waits in ScreenWaiting for the answer. A refusal returns to the open dialog, while consent
 * runs apply(), which updates the options and sets the command the dialog leaves.
 */
#include "ui/screens/PickGameDialog.h"

#include "files/AssetNumbers.h"
#include "files/OptionsRecord.h"
#include "files/RecordStore.h"
#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>

namespace {

// Some entries start a run of consecutive texts: the limit buttons use 52 to 54 for playing time
// or 55 to 57 for ammunition, the type buttons 59 to 62.
enum Texts {
    NoviceText = 14,
    LevelText = 27,
    PickGameText = 30,
    LimitsText = 33,
    MinuteText = 52,
    AmmoText = 55,
    GameTypeText = 58,
    CrossfireText = 59,
};
constexpr int TitlePicture = sprite::PickGameTitle;
constexpr int WidgetRoom = 30;
// Has to hold the longer of a limit button's two texts, as updateLimitTexts() swaps them after
// creation.
constexpr int ButtonRoom = 30;

} // namespace

PickGameDialog::PickGameDialog() = default;
PickGameDialog::~PickGameDialog() = default;

void PickGameDialog::createWidgets(DialogHost& /*host*/) {
    m_panel = keep(createWindowFrame(m_theme, textRoom(PickGameText)));
    m_levelFrame = keepRadioGroup(textRoom(LevelText), m_level, ButtonRoom);
    m_typeFrame = keepRadioGroup(textRoom(GameTypeText), m_type, ButtonRoom);
    m_limitFrame = keepRadioGroup(textRoom(LimitsText), m_limit, ButtonRoom);
    keepOkCancel(m_ok, m_cancel);
}

bool PickGameDialog::build() {
    const int buttonWidth = okCancelWidth();
    const int radioWidth = (m_theme ? m_theme->spriteWidth(sprite::RadioButton) : 0) + 1;
    const Rect screen = screenRect();
    // With a 12 pixel "W" and 80 pixel buttons, the larger of 320 and 230 gives 320, which a 640
    // pixel screen leaves as it is.
    const int w = std::min(std::max(25 * textWidth("W") + 20, 2 * buttonWidth + 70), screen.width() - 4);
    centreDialog(w, std::min(242, screen.height()));

    DialogScreen::build();
    m_panel->placeFrame(m_dialogRect, uiText(PickGameText), m_style, TitlePicture);

    const Rect inner = innerRect(28, 10);
    const int columnButtonWidth = w / 2 - 35;
    // At a dialog width of 320 the level and limit boxes are 145 wide each; with 10 pixels at
    // either edge, 10 remain between them.
    Rect level = Rect::fromSize(0, 0, w / 2 - 15, 80);
    level.align(inner, Align::TopCentre, 10);
    level.align(m_dialogRect, Align::Left, 10);
    placeRadioColumn(m_levelFrame, uiText(LevelText), m_level, LevelGroup, NoviceText, columnButtonWidth,
                     level);
    Rect limit = level;
    limit.align(m_dialogRect, Align::Right, 10);
    limit.align(m_dialogRect, Align::Top, 38);
    placeRadioColumn(m_limitFrame, uiText(LimitsText), m_limit, LimitGroup, MinuteText, columnButtonWidth,
                     limit);

    Rect type = Rect::fromSize(0, 0, w - 20, 60);
    type.align(m_dialogRect, Align::Centre, 10);
    type.align(m_dialogRect, Align::Bottom, 54);
    m_typeFrame->placeDisabled(type, uiText(GameTypeText));
    for (size_t i = 0; i < m_type.size(); ++i) {
        const std::string_view text = uiText(CrossfireText + int(i));
        // For w = 320 and radioWidth = 17 the lower bound is 160 - 34 - 20 = 106, so a 90 pixel
        // text wins with 124.
        const int width = std::max(textWidth(text) + 2 * radioWidth, w / 2 - 2 * radioWidth - 20);
        m_type[i]->place(Rect::fromSize(0, 0, width, 20), text);
        m_type[i]->setGroup(TypeGroup);
    }
    // An array of RadioButton pointers does not convert to one of Widget pointers, so the four are
    // listed by hand; another game type needs an entry here too.
    Widget* const types[] = {m_type[0], m_type[1], m_type[2], m_type[3]};
    layoutGrid(types, Rect(type.left + 10, type.top, type.right, type.bottom), 2, 2, GridLayout::EvenColumns,
               10);

    placeOkCancel(m_ok, m_cancel);

    addKept();
    setState(ScreenOpening);
    if (const OptionsRecord* options = m_host->dialogOptions()) {
        checkInGroup(LevelGroup, options->level());
        checkInGroup(LimitGroup, options->limit());
        checkInGroup(TypeGroup, int(options->gameType()));
    }
    // A negative position means no level is checked, as when there are no options; the first
    // button then takes the focus.
    const int checkedLevel = checkedInGroup(LevelGroup);
    focusWidget(checkedLevel >= 0 ? m_level[size_t(checkedLevel)] : m_level[0]);
    // Has to follow the checking above, because the texts depend on whether the Sniper button is
    // checked.
    updateLimitTexts();
    return true;
}

void PickGameDialog::updateLimitTexts() {
    if (isActive()) {
        redrawWidget(indexOf(m_limitFrame));
        present(m_limitFrame->getRect());
    }
    const int first = m_type[SniperPosition]->isChecked() ? AmmoText : MinuteText;
    for (size_t i = 0; i < m_limit.size(); ++i) m_limit[i]->setText(uiText(first + int(i)));
}

bool PickGameDialog::isTypeButton(const Widget* w) const {
    return w && std::find(m_type.begin(), m_type.end(), w) != m_type.end();
}

bool PickGameDialog::tick() {
    if (isActive()) {
        if (m_chosen == m_ok) {
            m_host->hostCommand(Command::ConfirmNewGame);
            setState(ScreenWaiting);
        } else if (m_chosen == m_cancel) {
            setState(ScreenClosing);
        } else if (isTypeButton(m_chosen)) {
            updateLimitTexts();
        }
        // Cleared so that one choice is handled once, and so that Ok is not seen again when a
        // refusal makes the dialog active.
        m_chosen = nullptr;
    } else if (m_state == ScreenWaiting) {
        if (m_host->lastDialogCancelled()) {
            // Back to the stored level; type and limit stay as the player set them.
            if (const OptionsRecord* options = m_host->dialogOptions())
                checkInGroup(LevelGroup, options->level());
            // Repaints the dialog where the confirmation box stood over it.
            draw(false);
            present(m_dialogRect);
            setState(ScreenActive);
        } else {
            apply();
        }
    }
    return DialogScreen::tick();
}

void PickGameDialog::apply() {
    setState(ScreenClosing);
    if (OptionsRecord* options = m_host->dialogOptions()) {
        // A group without a checked button (a stored value out of range) keeps its value.
        const auto store = [this](int group, auto set) {
            if (const int position = checkedInGroup(group); position >= 0) set(position);
        };
        store(LevelGroup, [options](int v) { options->setLevel(v); });
        store(LimitGroup, [options](int v) { options->setLimit(v); });
        // Relies on the order of m_type matching the values of GameType, as build() does in the
        // other direction.
        store(TypeGroup, [options](int v) { options->setGameType(GameType(v)); });
        if (const RecordStore* records = m_host->dialogRecords()) (void)options->save(*records);
    }
    m_chosen = m_ok;
    m_cancelled = 0;
    // Replaces the command the dialog was opened with; this happens even without an options
    // record.
    m_command = Command::NewGame;
}

bool PickGameDialog::onKeyDown(int key) {
    return keyDownEscapeCloses(key);
}

// Reports the release as done whatever the base class answers.
bool PickGameDialog::onMouseUp(int x, int y) {
    DialogScreen::onMouseUp(x, y);
    return true;
}

std::unique_ptr<PickGameDialog> createPickGameDialog(DialogHost& host, Command command,
                                                     const FrameStyle* style) {
    return DialogScreen::make<PickGameDialog>(host, WidgetRoom, command, style);
}
