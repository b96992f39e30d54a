#pragma once

#include "files/DataArchive.h"
#include "files/WebLinks.h"
#include "text/MarkupLayout.h"
#include "text/Painter.h"
#include "ui/widgets/ScrollBar.h"
#include "ui/widgets/Widget.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

class SpriteBank;

// Shows one numbered page in its rectangle, scrolls it with a vertical bar when it is taller than
// the view, and follows its links: a target of digits loads that page in the same view, any other
// target goes to the browser when it is a web address.
class HelpView : public Widget {
public:
    // Pixels one arrow step or one frame of a held key scrolls.
    static constexpr int ScrollStep = 20;
    // Targets this long or longer are refused.
    static constexpr size_t TargetCapacity = 1024;

    HelpView(UiTheme* theme, int capacity, Surface* surface, const SpriteBank* bank);
    ~HelpView() override;

    void draw(Surface& surface) override;
    void tick() override;
    bool onKeyDown(int key) override;
    bool onKeyUp(int key) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onDrag(int x, int y) override;
    void setState(WidgetState state) override;
    [[nodiscard]] std::string_view typeName() const override { return "HelpView"; }

    // What pages write where the contest server's address goes; it is known only at run time.
    static constexpr std::string_view ContestServerMark = "@CONTEST_SERVER@";

    // Where the pages are read ("Data%d.dat"), what opens web addresses, and the contest server's
    // address that replaces ContestServerMark (the mark stays when it is empty).
    void setSources(std::filesystem::path pagesDirectory, UrlOpener opener, std::string contestServer = {});
    void placeView(const Rect& rect, std::string_view title, int page);
    // False when the page could not be read (the previous page stays).
    bool loadPage(int page);
    // Follows link (an index of the layout; negative for none).
    void followLink(int link);

    [[nodiscard]] MarkupLayout& layout() { return *m_layout; }
    [[nodiscard]] const MarkupLayout& layout() const { return *m_layout; }
    [[nodiscard]] ScrollBar& scrollBar() { return *m_scrollBar; }
    [[nodiscard]] const Painter& painter() const { return *m_painter; }
    [[nodiscard]] int pageNumber() const { return m_page; }
    [[nodiscard]] bool scrollBarShown() const { return m_scrollBar->state() != WidgetState::Hidden; }

private:
    void fitScrollBar();
    void setMargins(int rightMargin);

    std::unique_ptr<Painter> m_painter;
    std::unique_ptr<MarkupLayout> m_layout;
    std::unique_ptr<ScrollBar> m_scrollBar;
    bool m_dragging = false;
    int m_page = -1;
    std::filesystem::path m_directory;
    UrlOpener m_opener;
    std::string m_contestServer;
};

std::unique_ptr<HelpView> createHelpView(UiTheme* theme, int capacity, Surface* surface,
                                         const SpriteBank* bank);
