/*
 * Shows a title, one line of message and one or two buttons, and closes as accepted or cancelled
 * by the button chosen. createWidgets makes both buttons whatever the kind; build places and lists
 * those the kind needs and destroys a spare one. m_first stands for accepting and m_second for
 * cancelling, and tick and onKeyDown go by these two pointers alone.
 */
#include "ui/screens/MessageDialog.h"

#include "text/UiTheme.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/Label.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

// String numbers of the button texts besides Ok and Cancel.
constexpr int YesText = 25;
constexpr int NoText = 26;

} // namespace

MessageDialog::MessageDialog(std::string_view title, std::string_view message, int kind, int titlePicture)
    : m_title(title), m_message(message), m_kind(uint8_t(kind)), m_titlePicture(int16_t(titlePicture)) {
    m_cancelled = 0;
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::createWidgets(DialogHost& /*host*/) {
    // The kind decides the texts only in build, so each button gets room for the longer of its
    // two.
    m_newFirst = createPushButton(m_theme, std::max(textRoom(OkText), textRoom(YesText)));
    m_newSecond = createPushButton(m_theme, std::max(textRoom(CancelText), textRoom(NoText)));
    m_newPanel = createWindowFrame(m_theme, int(m_title.size()));
    m_newMessage = createLabel(m_theme, int(m_message.size()));
}

bool MessageDialog::build() {
    // Both buttons are as wide as the longer of the texts either could show.
    const std::string_view firstText =
        uiText(OkText).size() > uiText(YesText).size() ? uiText(OkText) : uiText(YesText);
    const std::string_view secondText =
        uiText(NoText).size() < uiText(CancelText).size() ? uiText(CancelText) : uiText(NoText);
    const int buttonWidth = std::max(textWidth(firstText), textWidth(secondText)) + 20;

    const Rect screen = screenRect();
    // With buttons 80 wide, a title of 150 and a message of 300, the needs are 200, 170 and 340,
    // so the box is 340 wide; a 640-wide screen caps it at 636.
    const int w =
        std::min(std::max({2 * buttonWidth + 40, textWidth(m_title) + 20, textWidth(m_message) + 40}),
                 screen.width() - 4);
    centreDialog(w, 134);

    DialogScreen::build();
    if (m_newPanel) {
        m_newPanel->placeFrame(m_dialogRect, m_title, m_style, m_titlePicture);
        add(std::move(m_newPanel));
    }
    if (m_newMessage) {
        Rect line = Rect::fromSize(0, 0, textWidth(m_message), 15);
        // The band for the text ends 54 above the bottom edge and the buttons start 44 above it,
        // which leaves 10 pixels between them.
        line.align(innerRect(38, 54), Align::Centre, 0);
        m_newMessage->placeDisabled(line, m_message);
        add(std::move(m_newMessage));
    }
    setState(ScreenOpening);

    const int top = m_dialogRect.bottom - 44;
    const bool yesNo = m_kind == YesNo;
    if (m_kind == OkCancel || m_kind == YesNo) {
        // This is twice the middle, halved only in the sums below: with edges 220 and 419 and
        // buttons 80 wide, the first starts at 235 and the second at 324.
        const int centre = m_dialogRect.left + m_dialogRect.right;
        m_newFirst->place(Rect::fromSize((centre - 10) / 2 - buttonWidth + 1, top, buttonWidth, 34),
                          uiText(yesNo ? YesText : OkText));
        m_newSecond->place(Rect::fromSize((centre + 10) / 2, top, buttonWidth, 34),
                           uiText(yesNo ? NoText : CancelText));
        m_first = add(std::move(m_newFirst));
        m_second = add(std::move(m_newSecond));
        focusWidget(m_focusFirst ? static_cast<Widget*>(m_first) : m_second);
    } else {
        const bool okOnly = m_kind != CancelOnly;
        // A reference to the owning pointer, so the move below empties that member. A lone Cancel
        // goes into m_second, which lets tick count it as cancelled; every kind but CancelOnly
        // that gets here shows Ok.
        std::unique_ptr<PushButton>& only = okOnly ? m_newFirst : m_newSecond;
        Rect r = Rect::fromSize(0, 0, buttonWidth, 34);
        r.align(m_dialogRect, Align::BottomCentre, 10);
        only->place(r, uiText(okOnly ? OkText : CancelText));
        (okOnly ? m_first : m_second) = add(std::move(only));
        focusWidget(okOnly ? static_cast<Widget*>(m_first) : m_second);
        m_newFirst.reset();
        m_newSecond.reset();
    }
    m_chosen = nullptr;
    return true;
}

bool MessageDialog::tick() {
    DialogScreen::tick();
    // The test of m_chosen matters in an Ok-only box: without it, an empty choice would equal the
    // empty m_second and close the box as cancelled.
    if (isActive() && m_chosen) {
        if (m_chosen == m_first) {
            m_cancelled = 0;
            setState(ScreenClosing);
        } else if (m_chosen == m_second) {
            m_cancelled = 1;
            setState(ScreenClosing);
        }
    }
    return true;
}

bool MessageDialog::onKeyDown(int key) {
    // Only a box with a second button can be dismissed; an Ok-only box waits for its button.
    return keyDownEscapeChooses(key, m_second);
}

void MessageDialog::report(nlohmann::json& out) const {
    DialogScreen::report(out);
    out["title"] = m_title;
    out["message"] = m_message;
    out["kind"] = int(m_kind);
}

std::unique_ptr<MessageDialog> createMessageDialog(std::string_view title, std::string_view message, int kind,
                                                   DialogHost& host, Command command, const FrameStyle* style,
                                                   int titlePicture) {
    return DialogScreen::make<MessageDialog>(host, MessageDialog::Capacity, command, style, title, message,
                                             kind, titlePicture);
}
