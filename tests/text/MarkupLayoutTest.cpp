#include "text/MarkupLayout.h"

#include "../support/TestBank.h"
#include "files/AssetNumbers.h"
#include "text/Painter.h"

#include <gtest/gtest.h>
#include <string>

namespace {

constexpr uint32_t Paper = 0xFFFFFF;
constexpr uint32_t Green = 0x00AA00;
constexpr uint32_t Red = 0xCC0000;

// Normal glyphs are 4 x 8 and bold ones 5 x 9, so a word of n letters is 6n - 2 wide (letter gap
// 2) and a space 5. The bullet (page picture 0) is 6 x 6, page picture 1 is 20 x 30 and 2 is 12 x 12.
std::unique_ptr<SpriteBank> layoutBank() {
    testbank::Pictures p;
    for (int c = 33; c <= 126; ++c) {
        p.set(22 + c - 33, testbank::glyph(4, 8));
        p.set(245 + c - 33, testbank::glyph(5, 9));
    }
    p.set(sprite::PagePictures, testbank::solid(6, 6, Red));
    p.set(sprite::PagePictures + 1, testbank::solid(20, 30, Green));
    p.set(sprite::PagePictures + 2, testbank::solid(12, 12, 0x0000AA));
    return p.bank();
}

int wordWidth(int letters) {
    return 6 * letters - 2;
}

// A 200 x 120 page area at (10, 5) of the surface with margins 10, 10, 10, 2: text from x 10 to
// right = 189, lines down to bottom = 117.
struct Layout : ::testing::Test {
    std::unique_ptr<SpriteBank> bank = layoutBank();
    Surface surface{230, 140};
    SurfaceLock lock{surface};
    Painter painter{&surface, bank.get()};
    MarkupLayout layout{&painter};

    Layout() {
        surface.fill(Paper);
        painter.setOrigin(10, 5);
        painter.setSize(200, 120);
        layout.leftMargin = 10;
        layout.topMargin = 10;
        layout.rightMargin = 10;
        layout.bottomMargin = 2;
        layout.clearBackground = true;
    }

    void lay(const std::string& page) {
        layout.setPage(page);
        layout.layout();
    }
    // Surface pixel of a painter position.
    [[nodiscard]] uint32_t at(int x, int y) const { return surface.getPixel(10 + x, 5 + y); }
    // The rightmost column in painter coordinates holding colour c in rows y0..y1; -1 when none.
    [[nodiscard]] int rightmost(uint32_t c, int y0, int y1) const {
        for (int x = 199; x >= 0; --x)
            for (int y = y0; y <= y1; ++y)
                if (at(x, y) == c) return x;
        return -1;
    }
    [[nodiscard]] int leftmost(uint32_t c, int y0, int y1) const {
        for (int x = 0; x < 200; ++x)
            for (int y = y0; y <= y1; ++y)
                if (at(x, y) == c) return x;
        return -1;
    }
};

TEST_F(Layout, TagNamesIgnoreCaseAndLongerNamesAreUnknown) {
    struct Case {
        const char* page;
        size_t lines;
        int firstLineFlags;
    } cases[] = {
        {"<BODY>one<BR>two", 2, 0},        {"<body>one<br>two", 2, 0},
        {"<Body>one<bR >two", 2, 0},       {"<BODY>one<BRX>two", 1, 0},
        {"<BODY>one<BR2>two", 1, 0},       {"<body><b>one</b><br>two", 2, 1},
        {"<BODY><I>one</I><BR>two", 2, 2}, {"words outside the body<BR>", 1, 0},
    };
    for (const Case& c : cases) {
        lay(c.page);
        ASSERT_EQ(layout.lines().size(), c.lines) << c.page;
        EXPECT_EQ(layout.lines()[0].fontFlags, c.firstLineFlags) << c.page;
    }
    lay("words outside the body");
    EXPECT_TRUE(layout.lines().empty());
}

TEST_F(Layout, WordsFillLinesAndALongWordOverlapsTheNext) {
    // 25 letters make 148 pixels; two such words do not fit in 180.
    const std::string word(25, 'a');
    lay("<BODY>" + word + " " + word + " ab");
    ASSERT_EQ(layout.lines().size(), 2u);
    EXPECT_EQ(layout.lines()[0].words, 1);
    EXPECT_EQ(layout.lines()[1].words, 2);
    EXPECT_EQ(layout.lines()[0].height, 8);
    EXPECT_EQ(layout.totalHeight(), 16);

    // Wider than the whole line: placed at the start, and the next word is drawn over it.
    const std::string huge(40, 'w');
    lay("<BODY>" + huge + " xy");
    ASSERT_EQ(layout.lines().size(), 1u);
    EXPECT_EQ(layout.lines()[0].words, 2);
    layout.drawAtScroll(0);
    EXPECT_EQ(leftmost(0, 10, 17), 10);
    EXPECT_EQ(rightmost(0, 10, 17), 187) << "the long word is cut at the right edge, 189";
}

TEST_F(Layout, JustifiedLinesReachTheRightEdgeButNotTheLastOne) {
    std::string text;
    for (int i = 0; i < 30; ++i) text += "abc ";
    for (const char* end : {"</P>", "<BR>"}) {
        // Eight words a line: three full lines and a last one of six, twice.
        lay("<BODY><P A=a>" + text + end + "<P A=All>" + text + "</P>");
        const auto& lines = layout.lines();
        ASSERT_EQ(lines.size(), 8u);
        layout.drawAtScroll(0);
        int top = 10;
        for (size_t i = 0; i < lines.size(); ++i) {
            const bool last = i % 4 == 3;
            EXPECT_EQ(lines[i].align, MarkupLayout::AlignJustify) << i;
            if (last) {
                EXPECT_EQ(lines[i].slack, 0) << "line " << i << " after " << end;
                EXPECT_LT(rightmost(0, top, top + 7), 180) << "line " << i;
            } else {
                EXPECT_GT(lines[i].slack, 0) << i;
                EXPECT_EQ(rightmost(0, top, top + 7), 188) << "line " << i << " after " << end;
            }
            top += lines[i].height;
        }
    }
}

TEST_F(Layout, AlignmentPlacesTheLine) {
    struct Case {
        const char* align;
        int x;
    } cases[] = {{"L", 10},
                 {"c", 10 + (189 - 10 - wordWidth(4)) / 2},
                 {"Right", 189 + 10 - 10 - wordWidth(4) + 1},
                 {"X", 10}};
    for (const Case& c : cases) {
        lay(std::string("<BODY><P A=") + c.align + ">abcd</P>");
        ASSERT_EQ(layout.lines().size(), 1u) << c.align;
        EXPECT_EQ(layout.lines()[0].x, c.x) << c.align;
    }
}

TEST_F(Layout, LinksAreBlueUnderlinedAndLowerCaseAndBlackAfter) {
    // A link in a colour keeps it; after any link the text is black.
    lay("<BODY><F C=#00AA00>gg <A H=1>link</A> after</F>");
    layout.drawAtScroll(0);
    EXPECT_EQ(at(10, 12), Green);
    EXPECT_EQ(at(10 + wordWidth(2) + 5, 12), Green);
    EXPECT_EQ(at(10 + wordWidth(2) + 5 + wordWidth(4) + 5, 12), 0u);

    lay("<BODY>gg <A H=\"Http://Example.COM/x\">link</A> after");
    ASSERT_EQ(layout.links().size(), 1u);
    EXPECT_EQ(layout.linkTarget(0), "http://example.com/x");
    const MarkupLayout::LinkRecord& l = layout.links()[0];
    EXPECT_EQ(l.x1, 10 + wordWidth(2) + 5);
    EXPECT_EQ(l.x2, l.x1 + wordWidth(4));
    ASSERT_TRUE(layout.drawAtScroll(0));
    EXPECT_EQ(at(10, 12), 0u);
    EXPECT_EQ(at(l.x1, 12), MarkupLayout::LinkBlue) << "black becomes blue";
    EXPECT_EQ(at(l.x2 + 5 + 1, 12), 0u);
    // The underline is the line's bottom row, from x1 to x2 - 1.
    EXPECT_EQ(at(l.x1 + 1, 17), MarkupLayout::LinkBlue);
    EXPECT_EQ(at(l.x2 - 1, 17), MarkupLayout::LinkBlue);

    struct Hit {
        int x, y, link;
    } hits[] = {{l.x1, 12, 0},      {l.x2 - 1, 10, 0}, {l.x2, 12, -1},
                {l.x1 - 1, 12, -1}, {l.x1, 18, -1},    {l.x1, 5, -1}};
    for (const Hit& h : hits) EXPECT_EQ(layout.linkAt(h.x, h.y), h.link) << h.x << "," << h.y;

    layout.linkMode = 2;
    layout.drawAtScroll(0);
    EXPECT_EQ(at(l.x1 - 1, 12), MarkupLayout::LinkBox) << "boxed";
    EXPECT_EQ(at(l.x2, 17), MarkupLayout::LinkBox);
}

TEST_F(Layout, ALinkOverTwoLinesIsFollowedOnBoth) {
    const std::string filler(26, 'f'); // 154 pixels: the link's second word wraps
    lay("<BODY>" + filler + " <A H=7>ab cdef</A> tail");
    ASSERT_EQ(layout.links().size(), 1u);
    const MarkupLayout::LinkRecord& l = layout.links()[0];
    EXPECT_EQ(l.firstLine, 0);
    EXPECT_EQ(l.lastLine, 1);
    layout.drawAtScroll(0);
    EXPECT_EQ(layout.linkAt(l.x1 + 1, 12), 0);
    EXPECT_EQ(layout.linkAt(12, 20), 0) << "the start of the second line";
    EXPECT_EQ(layout.linkAt(l.x2 + 3, 20), -1);
    EXPECT_EQ(layout.linkAt(12, 12), -1);
    EXPECT_EQ(at(12, 25), MarkupLayout::LinkBlue) << "the second line is underlined";
}

TEST_F(Layout, ALinkWithoutWordsIsNotKept) {
    lay("<BODY>a <A H=1></A> b </A> c");
    EXPECT_TRUE(layout.links().empty());
    lay("<BODY><UL><LI><A H=2>x</A></UL>");
    for (const auto& l : layout.links()) EXPECT_LT(size_t(l.lastLine), layout.lines().size());
}

TEST_F(Layout, FloatingPicturesShiftLinesAndASecondTakesOver) {
    // Page picture 1 with border 1: 22 x 32, so four 8-pixel lines pass beside it.
    std::string text;
    for (int i = 0; i < 60; ++i) text += "ab ";
    lay("<BODY><IMG N=1 F=1 B=1><IMG N=2 F=1>" + text);
    const auto& floats = layout.floats();
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats[0].picture, sprite::PagePictures + 1);
    EXPECT_EQ(floats[0].x, 11);
    EXPECT_EQ(floats[0].width, 22);
    EXPECT_EQ(floats[0].height, 32);
    EXPECT_EQ(floats[1].picture, sprite::PagePictures + 2);
    EXPECT_EQ(floats[1].x, 10);
    EXPECT_EQ(floats[1].y, floats[0].y - 1 + 32) << "below the first";

    const auto& lines = layout.lines();
    int y = 10;
    for (const auto& line : lines) {
        if (line.words == 0) {
            y += line.height;
            continue;
        }
        const int expected = y < floats[0].y - 1 + 32 ? 10 + 22 : y < floats[1].y + 12 ? 10 + 12 : 10;
        EXPECT_EQ(line.x, expected) << "line at " << y;
        y += line.height;
    }
    layout.drawAtScroll(0);
    EXPECT_EQ(at(floats[0].x, floats[0].y), Green);
    EXPECT_EQ(at(floats[1].x, floats[1].y), 0x0000AAu);
    // Scrolled, the pictures move with the text and stay inside the text area.
    layout.drawAtScroll(10);
    EXPECT_EQ(at(floats[0].x, 10), Green);
    EXPECT_EQ(at(floats[0].x, floats[0].y + 29 - 10), Green);
    EXPECT_EQ(at(floats[0].x, floats[0].y + 30 - 10), Paper);
    EXPECT_EQ(at(floats[0].x, 9), Paper) << "clipped at the top margin";
}

TEST_F(Layout, InlinePicturesAndBulletsSitOnTheLine) {
    lay("<BODY>ab <IMG N=2> cd<UL><LI>item</LI><LI M=0>plain</LI></UL>end");
    const auto& lines = layout.lines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].height, 12);
    EXPECT_EQ(lines[1].height, layout.listLineHeight());
    EXPECT_EQ(layout.listLineHeight(), 16);
    EXPECT_EQ(lines[1].x, 60) << "indented";
    EXPECT_EQ(lines[3].x, 10) << "back at the margin";
    layout.drawAtScroll(0);
    // The picture follows "ab " with its bottom on the line's bottom.
    EXPECT_EQ(at(10 + wordWidth(2) + 5, 10), 0x0000AAu);
    EXPECT_EQ(at(10 + wordWidth(2) + 5, 21), 0x0000AAu);
    // The bullet: left of the indented text, centred on the line's bottom less half a "W".
    const int top1 = 10 + 12;
    EXPECT_EQ(leftmost(Red, top1, top1 + 15), 60 - 6 - 2);
    EXPECT_EQ(at(60 - 8, top1 + 16 - 4 - 3), Red);
    EXPECT_EQ(leftmost(Red, top1 + 16, top1 + 31), -1) << "M=0 has no bullet";
}

TEST_F(Layout, NestedListsStopAtTheRightEdge) {
    std::string page = "<BODY>";
    for (int i = 0; i < 10; ++i) page += "<UL>";
    page += "<LI>deep</LI>";
    for (int i = 0; i < 12; ++i) page += "</UL>";
    page += "back";
    lay(page);
    // The item's line has no room for its word, which goes on a line of its own.
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_EQ(layout.lines()[0].x, 189);
    EXPECT_EQ(layout.lines()[1].x, 189);
    EXPECT_EQ(layout.lines()[2].x, 10);
    EXPECT_TRUE(layout.drawAtScroll(0));
}

TEST_F(Layout, RulesAndBreaksTakeThePreviousLineHeight) {
    lay("<BODY>ab<BR><BR><HR C=CC0000>cd");
    const auto& lines = layout.lines();
    ASSERT_EQ(lines.size(), 4u);
    for (const auto& line : lines) EXPECT_EQ(line.height, 8);
    layout.drawAtScroll(0);
    EXPECT_EQ(at(10, 10 + 16 + 4), Red);
    EXPECT_EQ(at(189, 10 + 16 + 4), Red);
    EXPECT_EQ(at(190, 10 + 16 + 4), Paper);
}

TEST_F(Layout, MalformedPagesStayInsideTheText) {
    struct Case {
        const char* page;
        size_t lines;
        int words;
    } cases[] = {
        {"<BODY>a<3 b", 1, 2}, // a '<' that starts no tag is part of a word
        {"<BODY>< a <", 1, 3},
        {"<BODY><<<b>x", 1, 1},
        {"<BODY>x <P A='c", 1, 1}, // a tag without '>' ends the page
        {"<BODY>x <F C='00FF00>y", 1, 2},
        {"<BODY>x <A H='1>y</A>", 1, 2},
        {"<BODY>a^b^", 1, 1},
        {"<BODY>^", 1, 1},
        {"<BODY></>x</ >y<>", 1, 2},
        {"<BODY><IMG N=-800>x<IMG N=99999 F=1 B=-5>", 1, 1},
        {"<BODY><LI N=-771>x</LI></LI></P></UL></UL></A>", 2, 1}, // a second "</LI>" ends an empty line
    };
    for (const Case& c : cases) {
        lay(c.page);
        ASSERT_EQ(layout.lines().size(), c.lines) << c.page;
        EXPECT_EQ(layout.lines()[0].words, c.words) << c.page;
        for (int scroll : {-5, 0, 3, 100}) layout.drawAtScroll(scroll);
    }
}

TEST_F(Layout, NumbersPastAnyRangeNameNoPictureAndOverflowNothing) {
    // Each number once pushed the sum of the picture base and the number past an int.
    const char* pages[] = {
        "<BODY>x<IMG N=2147483647>y",
        "<BODY>x<IMG N=-2147483648 F=1>y",
        "<BODY>x<IMG N=99999999999999999999 F=2147483647>y",
        "<BODY><UL><LI N=2147483647>x</LI><LI N=-2147483648>y</LI></UL>",
        "<BODY><F S=2147483647 B=-2147483648 I=4294967296>x</F><HR S=-2147483648>",
    };
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        lay(page);
        ASSERT_FALSE(layout.lines().empty());
        EXPECT_LT(layout.totalHeight(), 100) << "no picture was found, so none takes room";
        for (int scroll : {0, 3}) layout.drawAtScroll(scroll);
        for (int x = 0; x < 200; x += 3)
            for (int y = 0; y < 120; y += 3)
                ASSERT_NE(at(x, y), Green) << "page picture 1 drawn at " << x << "," << y;
    }
}

TEST_F(Layout, ControlBytesInAWordDrawNothing) {
    lay(std::string("<BODY>\x01\x02\x1f\x7f", 10));
    layout.drawAtScroll(0);
    EXPECT_EQ(rightmost(0, 0, 119), -1);
}

TEST_F(Layout, ScrollingFindsTheLineAndEndsAfterTheLast) {
    std::string page = "<BODY>";
    for (int i = 0; i < 30; ++i) page += "line" + std::to_string(i) + "<BR>";
    lay(page);
    ASSERT_EQ(layout.lines().size(), 30u);
    EXPECT_EQ(layout.totalHeight(), 240);
    EXPECT_TRUE(layout.drawAtScroll(100));
    // Line 12 starts at 96: it is drawn 4 pixels above the top margin, clipped.
    EXPECT_EQ(at(10, 9), Paper);
    EXPECT_EQ(at(10, 10), 0u);
    EXPECT_EQ(layout.linesShown(), 14 + 1) << "lines 12..25 reach the bottom at 117";
    EXPECT_FALSE(layout.drawAtScroll(241));
    EXPECT_TRUE(layout.drawAtScroll(240));
}

} // namespace
