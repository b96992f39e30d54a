#include "ui/screens/TipDialog.h"

#include "files/OptionsRecord.h"
#include "text/StringTable.h"
#include "text/UiTheme.h"
#include "ui/help/HelpView.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/PushButton.h"

namespace {

// Title pictures of the two tips.
constexpr int ControlsTitlePicture = 768;
constexpr int ShowcaseTitlePicture = 767;
// The check mark's picture, whose width sets the box's room on either side of its text.
constexpr int CheckPicture = 18;

} // namespace

TipDialog::~TipDialog() = default;

bool TipDialog::initTip(DialogHost& host, int command, const FrameStyle* style) {
    const StringTable* strings = host.dialogStrings();
    m_newCheck = createCheckBox(host.dialogTheme(),
                                strings ? int(std::string_view(strings->get(DontShowText)).size()) : 0);
    return initDialog(host, command, style);
}

bool TipDialog::build() {
    buildOkDialog();
    if (m_newCheck && page()) {
        const StringTable* strings = m_host->dialogStrings();
        const std::string_view text = strings ? std::string_view(strings->get(DontShowText)) : std::string_view{};
        const int w = (m_theme ? m_theme->measureString(text) + 2 * (m_theme->spriteWidth(CheckPicture) + 1) : 0);
        Rect r = Rect::fromSize(0, 0, w, 20);
        r.align(page()->rect(), 15, -10);
        r.align(m_dialogRect, 12, 10);
        m_newCheck->place(r, text);
        m_newCheck->setChecked(flag() == 0);
        m_dontShow = add(std::move(m_newCheck));
    }
    setState(ScreenOpening);
    focusWidget(okButton());
    m_chosen = nullptr;
    return true;
}

void TipDialog::onOk() { setFlag(m_dontShow && m_dontShow->isChecked() ? 0 : 1); }

void ControlsTipDialog::onOk() {
    TipDialog::onOk();
    setCommand(0);
}

int ControlsTipDialog::flag() const {
    const OptionsRecord* o = m_host ? m_host->dialogOptions() : nullptr;
    return o ? o->controlsTip() : 1;
}

void ControlsTipDialog::setFlag(int value) {
    if (OptionsRecord* o = m_host ? m_host->dialogOptions() : nullptr)
        o->setControlsTip(value);
}

int ShowcaseDialog::flag() const {
    const OptionsRecord* o = m_host ? m_host->dialogOptions() : nullptr;
    return o ? o->showcase() : 1;
}

void ShowcaseDialog::setFlag(int value) {
    if (OptionsRecord* o = m_host ? m_host->dialogOptions() : nullptr)
        o->setShowcase(value);
}

std::unique_ptr<ControlsTipDialog> createControlsTipDialog(DialogHost& host, int command, int pageNumber,
                                                           std::string_view title, int contentWidth,
                                                           int contentHeight, const FrameStyle* style) {
    auto dialog =
        std::make_unique<ControlsTipDialog>(pageNumber, title, contentWidth, contentHeight, ControlsTitlePicture);
    dialog->initTip(host, command, style);
    return dialog;
}

std::unique_ptr<ShowcaseDialog> createShowcaseDialog(DialogHost& host, int command, int pageNumber,
                                                     std::string_view title, int contentWidth, int contentHeight,
                                                     const FrameStyle* style) {
    auto dialog = std::make_unique<ShowcaseDialog>(pageNumber, title, contentWidth, contentHeight,
                                                   ShowcaseTitlePicture);
    dialog->initTip(host, command, style);
    return dialog;
}
