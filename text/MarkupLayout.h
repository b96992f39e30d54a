#pragma once

#include "files/AssetNumbers.h"
#include "render/Rect.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

class Painter;

// Lays out one page of the tag language into lines that fit its painter's width and draws any
// vertical slice of it. Layout and drawing are two passes over the same text with the same tag
// handling: the first pass fills the line, link and floating-picture tables, the second reads them.
// The text is read in place; positions in the tables are offsets into it. A page is outside input,
// so every read stays inside the text and a malformed page only lays out oddly.
class MarkupLayout {
public:
    enum Tag : uint8_t {
        Word = 0,
        Ignored = 1, // a tag without '>': it runs to the end of the page
        Unknown = 2,
        Body = 3,
        Anchor = 4,
        Break = 5,
        Paragraph = 6,
        Rule = 7,
        FontTag = 8,
        BoldTag = 9,
        ItalicTag = 10,
        List = 11,
        ListItem = 12,
        Image = 13,
    };
    enum Align : uint8_t { AlignLeft = 0, AlignCentre = 1, AlignRight = 2, AlignJustify = 3 };

    // Picture n of a page is this sprite + n.
    static constexpr int PictureBase = sprite::PagePictures;
    static constexpr uint32_t LinkBlue = 0x0000FF;
    static constexpr uint32_t LinkBox = 0xAAAAFF;

    struct LineRecord {
        uint32_t text = 0; // where the line's tokens begin
        uint8_t height = 0;
        uint8_t fontFlags = 0; // 1 bold, 2 italic
        uint32_t colour = 0;
        uint8_t size = 0;
        int16_t x = 0;    // left x after alignment
        int16_t left = 0; // the text edge when the line began (bullets and rules draw from it)
        uint8_t align = 0;
        int16_t words = 0;
        int16_t slack = 0; // pixels a justified line spreads over its gaps
        bool body = false; // inside "BODY" when the line began
    };
    struct LinkRecord {
        int32_t firstLine = 0;
        int32_t lastLine = 0;
        int32_t x1 = 0; // on the first line
        int32_t x2 = 0; // on the last line, exclusive
        uint32_t hrefStart = 0;
        uint32_t hrefEnd = 0;
    };
    struct FloatImageRecord {
        int32_t picture = 0;
        int16_t x = 0;
        int16_t y = 0; // from the top of the text, margin included
        int16_t width = 0;
        int16_t height = 0;
    };

    explicit MarkupLayout(Painter* painter);

    // An empty text buffer of capacity characters (a terminator always follows it); the caller
    // copies the page into it.
    void setText(size_t capacity);
    [[nodiscard]] std::span<char> textBuffer() { return {m_text.get(), m_capacity}; }
    // setText and a copy of page.
    void setPage(std::string_view page);
    [[nodiscard]] std::string_view text() const;

    void layout();
    void drawFrom(int firstLine, int offsetY);
    // Draws the slice starting scrollY pixels into the page; false when that is past the end.
    bool drawAtScroll(int scrollY);
    // The link under (x, y), relative to the painter, in what was drawn last; -1 when none.
    [[nodiscard]] int linkAt(int x, int y) const;
    // A point of link that linkAt finds, relative to the painter, in what was drawn last; none
    // when the link's first line is not in view.
    [[nodiscard]] std::optional<std::pair<int, int>> linkPoint(int link) const;
    // The target of a link (lower case after layout); empty for an unknown index.
    [[nodiscard]] std::string_view linkTarget(int link) const;

    [[nodiscard]] const std::vector<LineRecord>& lines() const { return m_lines; }
    [[nodiscard]] const std::vector<LinkRecord>& links() const { return m_links; }
    [[nodiscard]] const std::vector<FloatImageRecord>& floats() const { return m_floats; }
    [[nodiscard]] int totalHeight() const { return m_totalHeight; }
    [[nodiscard]] int linesShown() const { return m_linesShown; }
    [[nodiscard]] int firstVisibleLink() const { return m_firstVisibleLink; }
    [[nodiscard]] int lastVisibleLink() const { return m_lastVisibleLink; }
    [[nodiscard]] int listLineHeight() const { return m_listLineHeight; }
    [[nodiscard]] Rect clipRect() const { return m_clip; }
    [[nodiscard]] Painter* painter() const { return m_painter; }

    int16_t leftMargin = 5;
    int16_t topMargin = 7;
    int16_t rightMargin = 30;
    int16_t bottomMargin = 5;
    int16_t indentStep = 50;
    int32_t linkMode = 1; // 0 unmarked, 1 underlined, else boxed
    bool drawBorder = false;
    bool clearBackground = true;
    uint32_t defaultColour = 0;
    int32_t defaultSize = 1;
    int32_t currentLink = -1; // boxed whatever the mode; what the Fire key follows

private:
    enum class Pass : uint8_t { Layout, Draw };

    // The attributes of the tag just read; a missing one keeps its "has" flag false.
    struct Attributes {
        bool hasAlign = false, hasColour = false, hasSize = false, hasBold = false, hasItalic = false;
        bool hasBullet = false, hasNumber = false, hasFloat = false, hasBorder = false, hasHref = false;
        uint8_t align = 0;
        uint32_t colour = 0;
        int size = 0, bold = 0, italic = 0, bullet = 0, number = 0, floating = 0, border = 0;
        uint32_t hrefStart = 0, hrefEnd = 0;
    };

    // The token at or after pos; false at the end of the text.
    bool nextToken(size_t pos);
    [[nodiscard]] bool startsTag(size_t pos) const;
    void readTag(size_t pos);
    void readAttributes(size_t pos, size_t end);
    void setAttribute(std::string_view name, std::string_view value, size_t valueStart);

    void resetState();
    void applyFont();
    void beginLine();
    void endLine(bool closing);
    [[nodiscard]] bool lineHasContent() const { return m_penX > m_left; }
    void handleTag();
    void handleWord();
    void handleImage();
    void drawLinks(int firstLine, int lastLine, int firstTop);
    void outlineLink(const LinkRecord& link, int firstTop, int lastTop, int lastHeight, uint32_t colour,
                     bool box);

    Painter* m_painter;
    std::unique_ptr<char[]> m_text;
    size_t m_capacity = 0;
    size_t m_length = 0;
    std::vector<LineRecord> m_lines;
    std::vector<LinkRecord> m_links;
    std::vector<FloatImageRecord> m_floats;
    int16_t m_listLineHeight = 20;
    int32_t m_linesShown = 0;
    int32_t m_totalHeight = 0;
    int32_t m_firstVisibleLink = -1;
    int32_t m_lastVisibleLink = -1;
    // What the last draw showed: linkAt reads it.
    int32_t m_firstDrawn = 0;
    int32_t m_drawnTop = 0;
    int32_t m_drawnEnd = 0;

    // The token just read.
    size_t m_tokStart = 0;
    size_t m_tokEnd = 0;
    uint8_t m_tag = Word;
    bool m_closing = false;
    Attributes m_attr;

    // The state of a pass.
    Pass m_pass = Pass::Layout;
    Rect m_clip;
    int m_left = 0, m_right = 0, m_top = 0, m_bottom = 0;
    int m_penX = 0, m_penY = 0;
    int m_spaceWidth = 0;
    int m_lineHeight = 0;
    int m_rememberedHeight = 0;
    int m_wordCount = 0;
    uint32_t m_colour = 0;
    int m_size = 1;
    bool m_bold = false, m_italic = false;
    uint8_t m_fontFlags = 0;
    uint8_t m_align = 0;
    uint32_t m_hrColour = 0;
    int m_hrSize = 1;
    bool m_bulletOn = true;
    int m_bulletPicture = PictureBase;
    int m_floatWidth = 0;
    int m_floatRemaining = 0;
    int m_floatIndex = -1;
    bool m_inBody = false;
    bool m_inLink = false;
    bool m_linkStarted = false; // x1 of the link being built is set
    LinkRecord m_link;
    LineRecord m_line;
    bool m_lineOpen = false;
    // Justification of the line being drawn.
    int m_extra = 0, m_slackLeft = 0, m_wordsLeft = 0;
    bool m_justify = false;
};
