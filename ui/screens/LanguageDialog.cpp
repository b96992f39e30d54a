/*
 * Offers one radio button per language name and applies the choice when Ok is chosen.
 * createWidgets only makes the widgets and holds them; build then measures the texts, places the
 * widgets and moves them into the list. After that, tick watches m_chosen and turns Ok or Cancel
 * into the cancelled flag and the closing state.
 */
#include "ui/screens/LanguageDialog.h"

#include "files/OptionsRecord.h"
#include "text/StringTable.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/GroupBox.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>

namespace {

enum Texts {
    LanguageText = 70,
};
constexpr int WidgetRoom = 50;
constexpr int ButtonRoom = 20;

} // namespace

LanguageDialog::LanguageDialog() = default;
LanguageDialog::~LanguageDialog() = default;

void LanguageDialog::createWidgets(DialogHost& /*host*/) {
    // The panel is kept first because addKept lists the widgets in the order they were made, and
    // index 0 has to be the panel.
    m_panel = keep(createWindowFrame(m_theme, textRoom(LanguageText)));
    m_frame = keepRadioGroup(0, m_languages, ButtonRoom);
    keepOkCancel(m_ok, m_cancel);
}

bool LanguageDialog::build() {
    const int buttonWidth = okCancelWidth();
    int w = std::max(textWidth(uiText(LanguageText)) + 20, 2 * buttonWidth + 70);
    for (int i = 0; i < LanguageCount; ++i) w = std::max(w, textWidth(uiText(Text::LanguageNames + i)) + 40);
    const Rect screen = screenRect();
    centreDialog(std::min(w, screen.width() - 4), 136);

    DialogScreen::build();
    m_panel->placeFrame(m_dialogRect, uiText(LanguageText), m_style, -1);

    Rect frame = Rect::fromSize(0, 0, m_dialogRect.width() - 20, 44);
    frame.align(innerRect(28, 10), Align::TopCentre, 10);
    placeRadioColumn(m_frame, {}, m_languages, LanguageGroup, Text::LanguageNames, frame.width() - 20, frame);

    placeOkCancel(m_ok, m_cancel);

    addKept();
    if (const OptionsRecord* options = m_host->dialogOptions())
        checkInGroup(LanguageGroup, options->language());
    setState(ScreenOpening);
    focusWidget(m_ok);
    return true;
}

bool LanguageDialog::tick() {
    DialogScreen::tick();
    if (!isActive()) return false;
    if (m_chosen == m_ok) {
        const int language = checkedInGroup(LanguageGroup);
        // checkedInGroup gives -1 when no language is checked; then, or without options, nothing
        // is stored or switched and Ok just closes the dialog as accepted.
        if (OptionsRecord* options = m_host->dialogOptions(); options && language >= 0) {
            options->setLanguage(language);
            m_host->hostSetLanguage(language);
        }
        m_cancelled = 0;
        setState(ScreenClosing);
    } else if (m_chosen == m_cancel) {
        m_cancelled = 1;
        setState(ScreenClosing);
    }
    // A chosen radio button needs no action here, so the choice is dropped and the next tick
    // starts without one.
    m_chosen = nullptr;
    return true;
}

bool LanguageDialog::onKeyDown(int key) {
    return keyDownEscapeCloses(key);
}

std::unique_ptr<LanguageDialog> createLanguageDialog(DialogHost& host, Command command,
                                                     const FrameStyle* style) {
    return DialogScreen::make<LanguageDialog>(host, WidgetRoom, command, style);
}
