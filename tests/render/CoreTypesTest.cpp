/*
 * Fixes the exact integer behaviour of the small types that drawing is built on: fixed-point
 * numbers, rectangles, bounded lists and the sine table. Rectangles include their right and bottom
 * edges, and the overlap, alignment and merging results all follow from that. The list tests
 * expect different things of debug and release builds, so they hold in both.
 */
#include "render/Fixed.h"
#include "render/PtrList.h"
#include "render/Rect.h"
#include "render/RectList.h"
#include "render/SineTable.h"

#include <cmath>
#include <gtest/gtest.h>

// Raw values count 256ths. toInt rounds down, so -640 gives -3, and the fraction is what must be
// added back: -3 * 256 + 128 = -640. Rounding adds a half first: -640 + 128 = -512, which is -2.
TEST(Fixed, RoundingAndConversionFollowTheShiftRules) {
    struct Case {
        int32_t raw, toInt, rounded, fraction;
    } cases[] = {
        {640, 2, 3, 128},    // 2.5
        {-640, -3, -2, 128}, // -2.5
        {-384, -2, -1, 128}, // -1.5
        {256, 1, 1, 0},      {255, 0, 1, 255}, {-1, -1, 0, 255},
    };
    for (const auto& c : cases) {
        Fixed f = Fixed::fromRaw(c.raw);
        EXPECT_EQ(f.toInt(), c.toInt) << "raw " << c.raw;
        EXPECT_EQ(f.rounded(), c.rounded) << "raw " << c.raw;
        EXPECT_EQ(f.fraction(), c.fraction) << "raw " << c.raw;
    }
}

TEST(Fixed, ArithmeticOnRawValues) {
    EXPECT_EQ((Fixed::fromRaw(384) * Fixed::fromInt(2)).raw(), 768);
    EXPECT_EQ((Fixed::fromInt(3) / Fixed::fromInt(2)).raw(), 384);
    EXPECT_EQ((Fixed::fromInt(-3) / Fixed::fromInt(2)).raw(), -384); // truncates toward zero
    Fixed f = Fixed::fromInt(5);
    EXPECT_EQ(f++.toInt(), 5);
    EXPECT_EQ(f.toInt(), 6);
    EXPECT_EQ(f--.toInt(), 6);
    EXPECT_EQ(f.toInt(), 5);
    EXPECT_LT(Fixed::fromRaw(-1), Fixed::fromRaw(0));
    EXPECT_EQ((-Fixed::fromInt(2)).raw(), -512);
}

TEST(Rect, SizeAndContainmentUseInclusiveEdges) {
    Rect r(10, 10, 19, 19);
    EXPECT_EQ(r.width(), 10);
    EXPECT_TRUE(r.contains(19, 19));
    EXPECT_FALSE(r.contains(20, 19));
    EXPECT_FALSE(r.contains(9, 10));
    // With inclusive edges a width is right - left + 1, so a default rectangle is one pixel wide,
    // not empty. By the same rule a left of 5 and a width of 7 end at 11.
    Rect cleared;
    EXPECT_EQ(cleared.width(), 1);
    Rect s;
    s.setFromSize(5, 6, 7, 8);
    EXPECT_EQ(s, Rect(5, 6, 11, 13));
}

TEST(Rect, OverlapCountsSharedEdgePixelsButNotSideBySide) {
    EXPECT_TRUE(Rect::overlaps(Rect(0, 0, 9, 9), Rect(9, 9, 20, 20)));
    EXPECT_FALSE(Rect::overlaps(Rect(0, 0, 9, 9), Rect(10, 0, 19, 9)));
    EXPECT_FALSE(Rect::overlaps(Rect(0, 0, 9, 9), Rect(0, 10, 9, 19)));
    Rect out(1, 2, 3, 4);
    // A failed intersect leaves its target as it was, so a caller must look at the result before
    // using the rectangle.
    EXPECT_FALSE(out.intersect(Rect(0, 0, 9, 9), Rect(10, 0, 19, 9)));
    EXPECT_EQ(out, Rect(1, 2, 3, 4));
    EXPECT_TRUE(out.intersect(Rect(0, 0, 9, 9), Rect(5, -5, 19, 7)));
    EXPECT_EQ(out, Rect(5, 0, 9, 7));
    EXPECT_EQ(Rect(0, 5, 3, 9).united(Rect(-2, 6, 1, 12)), Rect(-2, 5, 3, 12));
}

// The rectangle measures 100 by 20. A margin of zero or more places it inside the screen and a
// negative one outside: TopLeft with -5 gives a left of 0 - 5 - 100 = -105. On the right, margin 0
// gives 639 - 100 = 539, so the last column used is 638, and -1 starts at 640. Centring ignores
// the margin.
TEST(Rect, AlignPlacesInsideAndOutsideTheReference) {
    const Rect screen(0, 0, 639, 479);
    struct Case {
        Align where;
        int margin;
        Rect expected;
    } cases[] = {
        {Align::TopLeft, 0, {0, 0, 99, 19}},
        {Align::TopLeft, 5, {5, 5, 104, 24}},
        {Align::TopLeft, -5, {-105, -25, -6, -6}},
        {Align::Centre, 0, {270, 230, 369, 249}},
        {Align::Centre, -7, {270, 230, 369, 249}},
        {Align::TopRight, 0, {539, 0, 638, 19}},
        {Align::TopRight, -1, {640, -21, 739, -2}},
        {Align::BottomLeft, 0, {0, 459, 99, 478}},
        {Align::BottomRight, 0, {539, 459, 638, 478}},
        {Align::BottomRight, -2, {641, 481, 740, 500}},
        {Align::Unchanged, 9, {1000, 1000, 1099, 1019}},
        {Align::TopCentre, 3, {270, 3, 369, 22}},
        {Align::BottomCentre, 0, {270, 459, 369, 478}},
        {Align::LeftCentre, 2, {2, 230, 101, 249}},
        {Align::RightCentre, 0, {539, 230, 638, 249}},
        {Align::CentreVertically, 3, {1000, 230, 1099, 249}},
        {Align::CentreHorizontally, 3, {270, 1000, 369, 1019}},
        {Align::Left, 4, {4, 1000, 103, 1019}},
        {Align::Right, -1, {640, 1000, 739, 1019}},
        {Align::Top, -1, {1000, -21, 1099, -2}},
        {Align::Bottom, 1, {1000, 458, 1099, 477}},
    };
    for (const auto& c : cases) {
        // Starting far from every expected place shows which axes a mode leaves alone: Left keeps
        // the top at 1000, and Top keeps the left.
        Rect r(1000, 1000, 1099, 1019);
        r.align(screen, c.where, c.margin);
        EXPECT_EQ(r, c.expected) << "mode " << int(c.where) << " margin " << c.margin;
    }
}

TEST(RectList, AddMergedUnitesOverlapsAndKeepsNeighboursApart) {
    RectList list(8);
    list.append(Rect(5, 5, 20, 20));
    list.append(Rect(30, 30, 40, 40));
    // The merged entry goes to the end and the untouched one moves down to index 0, so indices do
    // not survive addMerged.
    list.addMerged(Rect(0, 0, 9, 9));
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.get(0), Rect(30, 30, 40, 40));
    EXPECT_EQ(list.get(1), Rect(0, 0, 20, 20));

    RectList side(8);
    side.addMerged(Rect(0, 0, 9, 9));
    side.addMerged(Rect(10, 0, 19, 9));
    EXPECT_EQ(side.count(), 2);

    // A chain: the union with the first entry reaches the second, which a second pass catches.
    RectList chain(8);
    chain.append(Rect(10, 15, 19, 19));
    chain.append(Rect(0, 0, 9, 19));
    // The new rectangle misses (10,15)-(19,19) and meets only (0,0)-(9,19). Their union,
    // (0,0)-(12,19), now overlaps the entry that was missed, so one pass over the list would leave
    // two overlapping entries.
    chain.addMerged(Rect(5, 0, 12, 5));
    ASSERT_EQ(chain.count(), 1);
    EXPECT_EQ(chain.get(0), Rect(0, 0, 19, 19));
}

// Filling a list past its capacity stops a debug build; a release build drops the new item.
TEST(Lists, FullListsDropNewItems) {
    int a = 1, b = 2;
    PtrList<int> list(1);
    EXPECT_EQ(list.add(&a), 0);
    // In a debug build the statement runs and dies in a child process, so this list keeps its one
    // item; in a release build it runs here and must return -1. The checks after it therefore hold
    // in both.
    EXPECT_DEBUG_DEATH(EXPECT_EQ(list.add(&b), -1), "full list");
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.get(0), &a);

    RectList rects(1);
    EXPECT_EQ(rects.append(Rect(0, 0, 1, 1)), 0);
    EXPECT_DEBUG_DEATH(EXPECT_EQ(rects.addMerged(Rect(5, 5, 6, 6)), -1), "full list");
    EXPECT_EQ(rects.count(), 1);
    EXPECT_EQ(rects.addMerged(Rect(1, 1, 3, 3)), 0) << "an overlap merges into the full list";
    EXPECT_EQ(rects.get(0), Rect(0, 0, 3, 3));
}

TEST(Lists, AnIndexOutsideTheListStopsADebugBuild) {
    int a = 1;
    PtrList<int> list(4);
    list.add(&a);
    RectList rects(4);
    rects.append(Rect(0, 0, 1, 1));
    // The list has room for four, but an index is held against the count, which is 1.
    EXPECT_DEBUG_DEATH((void)list.get(1), "outside the list");
    EXPECT_DEBUG_DEATH((void)list.get(-1), "outside the list");
    EXPECT_DEBUG_DEATH((void)rects.get(1), "outside the list");
    EXPECT_DEBUG_DEATH(rects.removeAt(1), "outside the list");
    list.removeLast();
    EXPECT_DEBUG_DEATH(list.removeLast(), "empty list");
}

TEST(SineTable, MatchesTruncatedSineWithTheStatedHalfValues) {
    EXPECT_EQ(SineTable::at(0), 0);
    EXPECT_EQ(SineTable::at(90), 256);
    EXPECT_EQ(SineTable::at(180), 0);
    EXPECT_EQ(SineTable::at(270), -256);
    EXPECT_EQ(SineTable::at(30), 128);
    EXPECT_EQ(SineTable::at(150), 127);
    EXPECT_EQ(SineTable::at(210), -128);
    EXPECT_EQ(SineTable::at(330), -127);
    EXPECT_EQ(SineTable::at(1), 4);
    EXPECT_EQ(SineTable::at(11), 48);
    EXPECT_EQ(SineTable::at(95), 255);
    EXPECT_EQ(SineTable::at(350), -44);
    for (int d = 0; d < 360; ++d) {
        // At 30 degrees 256 * sin is exactly 128, and the last bit of a double decides whether
        // truncation gives 128 or 127. The half values are therefore listed above, where 30 gives
        // 128 but 150 gives 127.
        if (d % 30 == 0 && d % 90 != 0) continue;
        EXPECT_EQ(SineTable::at(d), int32_t(std::trunc(256.0 * std::sin(d * M_PI / 180.0))))
            << d << " degrees";
    }
}
