/*
 * Shows one page of help text above a single Ok button. Widgets are made in createWidgets and wait
 * in the m_new pointers until buildOkDialog places them and hands them to the dialog, after which
 * the plain pointers are used. Choosing Ok is noticed in tick, which closes the dialog as accepted
 * and calls the onOk hook.
 */
#include "ui/screens/OkDialog.h"

#include "text/UiTheme.h"
#include "ui/help/HelpView.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/WindowFrame.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace {

constexpr int PageCapacity = 30;

} // namespace

// Sizes, page and picture numbers are narrowed to 16 bits, so they have to lie between -32768 and
// 32767.
OkDialog::OkDialog(int pageNumber, std::string_view title, int contentWidth, int contentHeight,
                   int titlePicture)
    : m_title(title), m_contentWidth(int16_t(contentWidth)), m_contentHeight(int16_t(contentHeight)),
      m_pageNumber(int16_t(pageNumber)), m_titlePicture(int16_t(titlePicture)) {}

OkDialog::~OkDialog() = default;

void OkDialog::createWidgets(DialogHost& host) {
    m_newPanel = createWindowFrame(m_theme, int(m_title.size()));
    m_newButton = createPushButton(m_theme, textRoom(OkText));
    m_newPage = createHelpView(m_theme, PageCapacity, host.hostSurface(), host.hostSprites());
    // The link handler holds the host by reference, so the host must outlive the page.
    m_newPage->setSources(
        host.pagesDirectory(), [&host](std::string_view url) { return host.openWebAddress(url); },
        host.contestServerAddress());
}

// The size is capped 10 short of the screen: a content width of 400 asks for 420, but a screen 320
// wide allows 310. Each widget is placed before its owner is moved away, since the m_new pointer
// is null from then on; a widget that was never created is skipped.
void OkDialog::buildOkDialog() {
    const Rect screen = screenRect();
    centreDialog(std::min(m_contentWidth + 20, screen.width() - 10),
                 std::min<int>(m_contentHeight, screen.height() - 10));

    DialogScreen::build();
    if (m_newPanel) {
        m_newPanel->placeFrame(m_dialogRect, m_title, m_style, m_titlePicture);
        m_panel = add(std::move(m_newPanel));
    }
    if (m_newPage) {
        const Rect area = innerRect(38, 54);
        m_newPage->placeView(area, {}, m_pageNumber);
        m_page = add(std::move(m_newPage));
    }
    if (m_newButton) {
        Rect r = Rect::fromSize(0, 0, okCancelWidth(), 34);
        r.align(m_dialogRect, Align::BottomRight, 10);
        m_newButton->place(r, uiText(OkText));
        m_okButton = add(std::move(m_newButton));
    }
}

// Opening state and focus come last and outside buildOkDialog, so a derived dialog can add its own
// widgets in between.
bool OkDialog::build() {
    buildOkDialog();
    setState(ScreenOpening);
    focusWidget(m_okButton);
    m_chosen = nullptr;
    return true;
}

// The closing state and m_cancelled are set before onOk, so an override runs on an already
// accepted dialog and may still change either. A choice other than Ok is dropped.
bool OkDialog::tick() {
    if (isActive() && m_chosen) {
        if (m_chosen == m_okButton) {
            setState(ScreenClosing);
            m_cancelled = 0;
            onOk();
        }
        m_chosen = nullptr;
    }
    return DialogScreen::tick();
}

bool OkDialog::onKeyDown(int key) {
    // Escape counts as choosing Ok, so it takes the same way through tick and onOk runs as well.
    return keyDownEscapeChooses(key, m_okButton);
}

void OkDialog::report(nlohmann::json& out) const {
    DialogScreen::report(out);
    out["title"] = m_title;
    out["page"] = int(m_pageNumber);
    if (m_page) {
        out["shownPage"] = m_page->pageNumber();
        out["scroll"] = m_page->scrollBar().value();
        out["scrollBar"] = m_page->scrollBarShown();
        // The links in view, each with a client point that follows it when clicked.
        nlohmann::json links = nlohmann::json::array();
        const MarkupLayout& layout = m_page->layout();
        for (int i = 0; i < int(layout.links().size()); ++i) {
            // A link without a point is left out, so positions in the array need not match the
            // layout's indices: if link 0 has none, link 1 comes first. Points are relative to the
            // view and are shifted by its corner, so 12 in a view at 50 becomes 62.
            if (const auto point = layout.linkPoint(i))
                links.push_back({{"target", std::string(layout.linkTarget(i))},
                                 {"x", m_page->rect().left + point->first},
                                 {"y", m_page->rect().top + point->second}});
        }
        out["links"] = std::move(links);
    }
}

std::unique_ptr<OkDialog> createOkDialog(DialogHost& host, Command command, int pageNumber,
                                         std::string_view title, int contentWidth, int contentHeight,
                                         const FrameStyle* style, int titlePicture) {
    return DialogScreen::make<OkDialog>(host, OkDialog::Capacity, command, style, pageNumber, title,
                                        contentWidth, contentHeight, titlePicture);
}
