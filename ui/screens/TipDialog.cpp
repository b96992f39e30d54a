/*
 * Adds a "Don't show again" box to an Ok dialog and ties it to one byte of the options record. The
 * box shows the opposite of that byte: build() checks it when the byte is 0, and onOk() writes 0
 * when it is checked and 1 otherwise. The two derived dialogs choose only the byte, the title
 * picture and their name, so the logic stays in TipDialog.
 */
#include "ui/screens/TipDialog.h"

#include "files/AssetNumbers.h"
#include "files/OptionsRecord.h"
#include "text/UiTheme.h"
#include "ui/help/HelpView.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/PushButton.h"

namespace {

// Title pictures of the two tips.
constexpr int ControlsTitlePicture = sprite::ControlsTitle;
constexpr int ShowcaseTitlePicture = sprite::ShowcaseTitle;
// The check mark's picture, whose width sets the box's room on either side of its text.
constexpr int CheckPicture = sprite::CheckBox;

} // namespace

// flagOffset must lie within the record's bytes(), since flag() and setFlag() index with it
// directly.
TipDialog::TipDialog(size_t flagOffset, int pageNumber, std::string_view title, int contentWidth,
                     int contentHeight, int titlePicture)
    : OkDialog(pageNumber, title, contentWidth, contentHeight, titlePicture), m_flagOffset(flagOffset) {}

TipDialog::~TipDialog() = default;

// The box waits in m_newCheck until build() has a page to place it against.
void TipDialog::createWidgets(DialogHost& host) {
    m_newCheck = createCheckBox(m_theme, textRoom(DontShowText));
    OkDialog::createWidgets(host);
}

bool TipDialog::build() {
    buildOkDialog();
    // Without a page no box is added, m_dontShow stays null and onOk() stores 1.
    if (m_newCheck && page()) {
        const std::string_view text = uiText(DontShowText);
        // Room for a picture and one pixel on both sides of the text: a 100 pixel text and a 15
        // pixel picture give 100 + 2 * 16 = 132.
        const int w =
            (m_theme ? m_theme->measureString(text) + 2 * (m_theme->spriteWidth(CheckPicture) + 1) : 0);
        Rect r = Rect::fromSize(0, 0, w, 20);
        r.align(page()->rect(), Align::Bottom, -10);
        r.align(m_dialogRect, Align::Left, 10);
        m_newCheck->place(r, text);
        m_newCheck->setChecked(flag() == 0);
        // The move empties m_newCheck, so later code reaches the box through m_dontShow, which
        // does not own it.
        m_dontShow = add(std::move(m_newCheck));
    }
    setState(ScreenOpening);
    focusWidget(okButton());
    m_chosen = nullptr;
    return true;
}

void TipDialog::onOk() {
    setFlag(m_dontShow && m_dontShow->isChecked() ? 0 : 1);
}

// The fallback of 1 leaves the box unchecked when there is no host or no options record.
int TipDialog::flag() const {
    const OptionsRecord* o = m_host ? m_host->dialogOptions() : nullptr;
    return o ? int(o->bytes()[m_flagOffset]) : 1;
}

// Changes the record in memory only, and does nothing when there is no host or record.
void TipDialog::setFlag(int value) {
    if (OptionsRecord* o = m_host ? m_host->dialogOptions() : nullptr)
        o->bytes()[m_flagOffset] = uint8_t(value);
}

ControlsTipDialog::ControlsTipDialog(int pageNumber, std::string_view title, int contentWidth,
                                     int contentHeight)
    : TipDialog(OptionsRecord::ControlsTip, pageNumber, title, contentWidth, contentHeight,
                ControlsTitlePicture) {}

ShowcaseDialog::ShowcaseDialog(int pageNumber, std::string_view title, int contentWidth, int contentHeight)
    : TipDialog(OptionsRecord::Showcase, pageNumber, title, contentWidth, contentHeight,
                ShowcaseTitlePicture) {}

std::unique_ptr<ControlsTipDialog> createControlsTipDialog(DialogHost& host, Command command, int pageNumber,
                                                           std::string_view title, int contentWidth,
                                                           int contentHeight, const FrameStyle* style) {
    return DialogScreen::make<ControlsTipDialog>(host, OkDialog::Capacity, command, style, pageNumber, title,
                                                 contentWidth, contentHeight);
}

std::unique_ptr<ShowcaseDialog> createShowcaseDialog(DialogHost& host, Command command, int pageNumber,
                                                     std::string_view title, int contentWidth,
                                                     int contentHeight, const FrameStyle* style) {
    return DialogScreen::make<ShowcaseDialog>(host, OkDialog::Capacity, command, style, pageNumber, title,
                                              contentWidth, contentHeight);
}
