#include "ui/help/HelpView.h"

#include "PageFixture.h"
#include "platform/VirtualKeys.h"
#include "render/Surface.h"

#include <gtest/gtest.h>

namespace {

using namespace uitest;

// The help page's area: 450 x 358 at (20, 40). The page scrolls when its lines pass 340 pixels:
// 43 lines of 8 do, 42 do not.
struct View : ::testing::Test {
    PageHost host;
    std::unique_ptr<HelpView> view = createHelpView(&host.theme, 30, &host.surface, host.bank.get());
    const Rect area{20, 40, 469, 397};
    SurfaceLock lock{host.surface};

    View() {
        view->setSources(host.files.dir.path(),
                         [this](std::string_view url) { return host.openWebAddress(url); });
    }

    void open(int page) { view->placeView(area, {}, page); }
    // Rows of the view holding ink (the page font draws black).
    [[nodiscard]] int lastInkRow() const {
        for (int y = area.bottom; y >= area.top; --y)
            for (int x = area.left + 10; x < area.left + 100; ++x)
                if (host.surface.getPixel(x, y) == 0) return y;
        return -1;
    }
    // Clicks at a point of the page: press and release, as the dialog passes them on.
    void click(int x, int y) {
        view->onMouseDown(x, y);
        view->onMouseUp(x, y);
    }
};

TEST_F(View, AShortPageHasNoScrollBarAndALongOneIsNarrower) {
    host.files.write(0, linesPage(42));
    host.files.write(1, linesPage(43));
    open(0);
    EXPECT_FALSE(view->scrollBarShown());
    EXPECT_EQ(view->layout().rightMargin, 10);
    EXPECT_EQ(view->layout().clipRect().right, 449 - 10 - 1);
    view->loadPage(1);
    EXPECT_TRUE(view->scrollBarShown());
    EXPECT_EQ(view->layout().rightMargin, 22 + 10);
    EXPECT_EQ(view->scrollBar().rect(), Rect(448, 40, 469, 397));
    // Back to a short page: the full width again.
    view->loadPage(0);
    EXPECT_FALSE(view->scrollBarShown());
    EXPECT_EQ(view->layout().rightMargin, 10);
}

TEST_F(View, ArrowStepsScrollTwentyPixelsAndTheEndShowsTheLastLineAtTheBottom) {
    host.files.write(0, linesPage(60));
    open(0);
    ASSERT_TRUE(view->scrollBarShown());
    // 480 pixels of lines in 345 visible rows.
    EXPECT_EQ(view->scrollBar().maximum(), 480 - 345 + 1);
    const Rect down = view->scrollBar().increaseButton();
    EXPECT_TRUE(view->onMouseDown(down.left + 5, down.top + 5));
    EXPECT_EQ(view->scrollBar().value(), 20);
    view->tick();
    EXPECT_EQ(view->scrollBar().value(), 40) << "held, it steps every frame";
    view->onMouseUp(down.left + 5, down.top + 5);
    view->tick();
    EXPECT_EQ(view->scrollBar().value(), 40);

    view->scrollBar().setValue(1000);
    view->draw(host.surface);
    // The painter is 357 high with a bottom margin of 2: its last text row is 353 below the top.
    EXPECT_EQ(lastInkRow(), area.top + 353);
}

TEST_F(View, KeysScrollOnlyWithABar) {
    host.files.write(0, linesPage(10));
    host.files.write(1, linesPage(80));
    open(0);
    EXPECT_FALSE(view->onKeyDown(vk::Down)) << "nothing to scroll";
    view->loadPage(1);
    EXPECT_TRUE(view->onKeyDown(vk::Down));
    view->tick();
    view->tick();
    EXPECT_EQ(view->scrollBar().value(), 40);
    EXPECT_TRUE(view->onKeyUp(vk::Down));
    view->tick();
    EXPECT_EQ(view->scrollBar().value(), 40);
    EXPECT_FALSE(view->onKeyDown(vk::Left));
}

TEST_F(View, LinksLoadPagesOrOpenWebAddresses) {
    // Each link alone on the page's first line, at x 10.
    const auto link = [](const std::string& target) { return "<BODY><A H=\"" + target + "\">follow</A>"; };
    host.files.write(0, "<BODY>page zero");
    host.files.write(3, linesPage(80));
    struct Case {
        std::string target;
        int page;        // the page shown afterwards
        std::string web; // what reached the browser
    } cases[] = {
        {"3", 3, ""},
        {"", 0, ""},
        {"HTTP://Example.com/Tips", 5, "http://example.com/tips"},
        {"javascript:alert(1)", 5, ""},
        {"file:///etc/passwd", 5, ""},
        {"12", 5, ""}, // no such page: the page stays
        {"99999999999", 5, ""},
    };
    for (const Case& c : cases) {
        host.files.write(5, link(c.target) + linesPage(50).substr(6));
        host.opened.clear();
        open(5);
        view->scrollBar().setValue(0);
        view->draw(host.surface);
        click(area.left + 12, area.top + 14);
        EXPECT_EQ(view->pageNumber(), c.page) << c.target;
        EXPECT_EQ(view->scrollBar().value(), 0) << c.target;
        EXPECT_EQ(host.opened, c.web.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.web})
            << c.target;
        if (c.page != 5) {
            EXPECT_EQ(view->layout().currentLink, 0) << "the new page's first link is the current one";
        }
    }
}

TEST_F(View, AClickOutsideLinksAndTheBarChangesOnlyTheBar) {
    host.files.write(0, "<BODY><A H=3>x</A>" + linesPage(80).substr(6));
    open(0);
    view->scrollBar().setValue(60);
    view->scrollBar().setState(WidgetState::Focused);
    view->draw(host.surface);
    click(area.left + 200, area.top + 100);
    EXPECT_EQ(view->pageNumber(), 0);
    EXPECT_EQ(view->scrollBar().value(), 60);
    EXPECT_EQ(view->scrollBar().state(), WidgetState::Normal);
}

TEST_F(View, AMissingPageKeepsTheTextAndDragsLetGoOutsideTheBar) {
    host.files.write(0, linesPage(80));
    open(0);
    view->loadPage(7);
    EXPECT_EQ(view->pageNumber(), 0);
    EXPECT_EQ(view->layout().lines().size(), 80u);

    // The thumb follows a drag near the bar; a release the view never saw still lets go of it.
    const Rect thumb = view->scrollBar().thumbRect();
    ASSERT_TRUE(view->onMouseDown(thumb.left + 3, thumb.top + 3));
    EXPECT_TRUE(view->onDrag(thumb.left - 10, area.top + 200));
    EXPECT_GT(view->scrollBar().value(), 0);
    const Rect down = view->scrollBar().increaseButton();
    // The order a dialog uses: the press, the focus, the pressed look; then the release.
    view->onMouseDown(down.left + 3, down.top + 3);
    view->setState(WidgetState::Focused);
    view->setState(WidgetState::Pressed);
    int value = view->scrollBar().value();
    view->tick();
    EXPECT_EQ(view->scrollBar().value(), value + 20) << "still held";
    view->setState(WidgetState::Focused);
    value = view->scrollBar().value();
    view->tick();
    EXPECT_EQ(view->scrollBar().value(), value) << "let go";
}

} // namespace
