/*
 * Loads a numbered markup page, lays it out, and scrolls it or follows its links as input arrives.
 * loadPage is the hub: placeView and a link made of digits both end there, and it renews the
 * layout, the right margin and the scroll range together. The handlers test whether the bar is
 * hidden: without it, arrow keys go back to the dialog and the mouse reaches only the links.
 * m_changed collects whatever calls for a redraw. setSources has to come before placeView, because
 * no page loads while the directory is empty.
 */
#include "ui/help/HelpView.h"

#include "render/Surface.h"
#include "text/UiTheme.h"
#include "ui/widgets/KeyCommand.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int Margin = 10;
constexpr int TopMargin = 10;
constexpr int BottomMargin = 2;
constexpr int IndentStep = 50;
// The rows the frame and the margins take from the view's height.
constexpr int FrameAllowance = 18;

} // namespace

// The layout draws through the painter it is given here, so the class declares m_painter first: it
// is made before the layout and destroyed after it.
HelpView::HelpView(UiTheme* theme, int capacity, Surface* surface, const SpriteBank* bank)
    : Widget(theme, capacity), m_painter(std::make_unique<Painter>(surface, bank)),
      m_layout(std::make_unique<MarkupLayout>(m_painter.get())), m_scrollBar(createScrollBar(theme, 0)) {
    m_painter->setOrigin(10, 10);
}

HelpView::~HelpView() = default;

void HelpView::setSources(std::filesystem::path pagesDirectory, UrlOpener opener, std::string contestServer) {
    m_directory = std::move(pagesDirectory);
    m_opener = std::move(opener);
    m_contestServer = std::move(contestServer);
}

void HelpView::placeView(const Rect& rect, std::string_view title, int page) {
    place(rect, title);
    m_painter->setOrigin(rect.left, rect.top);
    m_painter->setSize(rect.right - rect.left, rect.bottom - rect.top);
    m_layout->clearBackground = false;
    m_scrollBar->placeBar(Rect(rect.right - 21, rect.top, rect.right, rect.bottom),
                          ScrollBar::Vertical | ScrollBar::WithArrows, 0, 1, 0, 1);
    // Runs last, because fitting the page reads the rectangle, the painter's height and the bar's
    // width set above, and replaces the bar's provisional range.
    loadPage(page);
}

void HelpView::setMargins(int rightMargin) {
    MarkupLayout& l = *m_layout;
    l.leftMargin = Margin;
    l.topMargin = TopMargin;
    l.rightMargin = int16_t(rightMargin);
    l.bottomMargin = BottomMargin;
    l.indentStep = IndentStep;
    l.linkMode = 1;
}

bool HelpView::loadPage(int page) {
    bool loaded = false;
    if (!m_directory.empty()) {
        // One page at a time, released as soon as it is copied.
        DataArchive archive(m_directory, 1);
        size_t size = 0;
        if (const char* bytes = archive.load(page, &size)) {
            // The text is copied before unload gives the bytes back. The search below resumes
            // after each inserted address, so an address that contains the mark itself cannot make
            // it loop forever.
            std::string text(bytes, size);
            if (!m_contestServer.empty())
                for (size_t at = text.find(ContestServerMark); at != std::string::npos;
                     at = text.find(ContestServerMark, at + m_contestServer.size()))
                    text.replace(at, ContestServerMark.size(), m_contestServer);
            m_layout->setPage(text);
            archive.unload(page);
            m_page = page;
            loaded = true;
        }
    }
    // From here on a failed load is treated the same way: the previous page is laid out again and
    // returns to its top. The plain margin comes first, to find out whether the page fits without
    // the bar.
    setMargins(Margin);
    m_layout->layout();
    fitScrollBar();
    m_changed = true;
    const int visible = m_painter->height() - TopMargin - BottomMargin;
    // With a painter height of 300, visible is 288, and a page 500 high scrolls from 0 to 213. The
    // max keeps a short page from getting a negative end.
    m_scrollBar->setRange(0, std::max(m_layout->totalHeight() - visible + 1, 0));
    m_scrollBar->setValue(0);
    m_scrollBar->setStep(ScrollStep);
    m_layout->currentLink = -1;
    return loaded;
}

// Room for the bar narrows the text, so a changed margin needs a second layout; an unchanged one
// skips it. A bar 21 wide gives a margin of 31. Only a hidden bar is set to Normal, so that a
// pressed one keeps its state.
void HelpView::fitScrollBar() {
    const bool tall = m_layout->totalHeight() > m_rect.height() - FrameAllowance;
    const int margin = tall ? m_scrollBar->rect().width() + Margin : Margin;
    if (m_layout->rightMargin != margin) {
        m_layout->rightMargin = int16_t(margin);
        m_layout->layout();
    }
    if (!tall)
        m_scrollBar->setState(WidgetState::Hidden);
    else if (m_scrollBar->state() == WidgetState::Hidden)
        m_scrollBar->setState(WidgetState::Normal);
}

void HelpView::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    m_theme->drawGroupBox(m_rect, int(m_state), surface, m_colourRow, m_text);
    m_painter->setSurface(&surface);
    m_layout->drawAtScroll(m_scrollBar->value());
    if (scrollBarShown()) m_scrollBar->draw(surface);
}

void HelpView::tick() {
    if (!scrollBarShown()) return;
    m_scrollBar->tick();
    m_changed = m_changed || m_scrollBar->isChanged();
}

void HelpView::setState(WidgetState state) {
    m_changed = m_changed || state != m_state;
    // The dialog takes a pressed view back when the button comes up, wherever it is released:
    // the bar lets go then, even of a release it never saw.
    if (m_dragging && m_state == WidgetState::Pressed && state != WidgetState::Pressed) {
        // DialogScreen calls onMouseDown first and only then focuses and presses the view. The
        // test for Pressed lets the new drag survive that focusing.
        m_dragging = false;
        m_scrollBar->onMouseUp(0, 0);
    }
    m_state = state;
    if (state != WidgetState::Focused) m_scrollBar->setState(state);
    // Passing the state on can bring back a bar the page does not need, so the fit is checked
    // again afterwards.
    fitScrollBar();
    m_changed = m_changed || m_scrollBar->isChanged();
    m_layout->currentLink = -1;
}

// False hands the key on to the dialog, which then moves the focus with the arrows. Fire follows
// the current link and still returns false, so the dialog presses the view as well.
bool HelpView::onKeyDown(int key) {
    if (!takesInput()) return false;
    const KeyCommand c = keyCommand(key);
    if (!scrollBarShown() || (c != KeyCommand::Up && c != KeyCommand::Down)) {
        if (c == KeyCommand::Fire && m_layout->currentLink >= 0) followLink(m_layout->currentLink);
        return false;
    }
    m_scrollBar->onKeyDown(key);
    m_changed = true;
    return true;
}

bool HelpView::onKeyUp(int key) {
    if (!takesInput()) return false;
    m_scrollBar->onKeyUp(key);
    return true;
}

bool HelpView::onMouseDown(int x, int y) {
    if (scrollBarShown() && m_scrollBar->rect().contains(x, y) && m_scrollBar->onMouseDown(x, y)) {
        m_changed = true;
        m_dragging = true;
        return true;
    }
    followLink(m_layout->linkAt(x - m_rect.left, y - m_rect.top));
    if (scrollBarShown()) m_scrollBar->setState(WidgetState::Normal);
    m_changed = m_changed || m_scrollBar->isChanged();
    return false;
}

bool HelpView::onDrag(int x, int y) {
    const Rect bar = m_scrollBar->rect();
    // The bar's rectangle grown by its own width and height on each side. Leaving it does not
    // clear m_dragging, so the drag resumes when the pointer comes back.
    const Rect area(bar.left - bar.width(), bar.top - bar.height(), bar.right + bar.width(),
                    bar.bottom + bar.height());
    if (area.contains(x, y) && m_dragging) {
        if (scrollBarShown()) m_scrollBar->onDrag(x, y);
        m_changed = true;
    } else if (scrollBarShown()) {
        m_scrollBar->setState(WidgetState::Normal);
    }
    m_changed = m_changed || m_scrollBar->isChanged();
    return true;
}

bool HelpView::onMouseUp(int x, int y) {
    m_dragging = false;
    if (scrollBarShown()) {
        m_scrollBar->onMouseUp(x, y);
        m_changed = true;
    }
    return true;
}

void HelpView::followLink(int link) {
    if (link < 0 || size_t(link) >= m_layout->links().size()) return;
    const std::string_view target = m_layout->linkTarget(link);
    if (target.size() >= TargetCapacity) return;
    if (std::all_of(target.begin(), target.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        // Page numbers are small; a longer run of digits names no page.
        if (target.size() > 6) return;
        // Target "12" gives 1, then 12; at most six digits keep the number within an int. An empty
        // target also passes the digit test and asks for page 0.
        int page = 0;
        for (const char c : target) page = page * 10 + (c - '0');
        loadPage(page);
        // loadPage has just cleared the current link. Choosing the first one lets Fire follow it
        // until the next state change; on a page without links the range check above refuses it.
        m_layout->currentLink = 0;
        return;
    }
    if (m_opener) (void)openUrl(target, m_opener);
}

std::unique_ptr<HelpView> createHelpView(UiTheme* theme, int capacity, Surface* surface,
                                         const SpriteBank* bank) {
    return std::make_unique<HelpView>(theme, capacity, surface, bank);
}
