/*
 * Draws lines, filled and outlined rectangles and gradients on small surfaces and checks which
 * pixels change. The first tests read single rows, columns or pixels against worked values, using
 * a fresh 40 by 30 board for each table entry. The long random test then runs each routine beside
 * its reference on identical noisy surfaces and compares the results, row padding included.
 * Drawing needs a locked surface, so the boards and the random rounds hold a lock, and the last
 * test does without one.
 */
#include "render/Drawing.h"

#include "RandomPictures.h"
#include "reference/ReferenceRenderer.h"
#include "tests/support/PictureComparison.h"

#include <climits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

// The rows of column x (or the columns of row y) that hold the colour, as "first-last".
std::string runOf(const Surface& s, uint32_t colour, int x, int y) {
    int first = -1, last = -1;
    // A negative y selects column x; otherwise row y is read and x is ignored.
    const bool column = y < 0;
    const int n = column ? s.height() : s.width();
    for (int i = 0; i < n; ++i) {
        if (s.getPixel(column ? x : i, column ? i : y) == colour) {
            if (first < 0) first = i;
            last = i;
        }
    }
    // Only the outermost matches are reported, so gaps go unseen: two lone pixels at 2 and 12 read
    // "2-12", just as a solid run does.
    return first < 0 ? "none" : std::to_string(first) + "-" + std::to_string(last);
}

struct Board {
    // The surface has to come before its lock: members are built in this order and destroyed in
    // reverse, so the lock is gone before the surface it refers to.
    Surface surface{40, 30};
    SurfaceLock lock{surface};
    Board() { surface.fill(0); }
};

// The three channels differ from each other and from the cleared board, so swapped channels would
// not match.
constexpr uint32_t kInk = 0x4080C0;

TEST(Drawing, LinesCoverBothEndsInEitherOrder) {
    struct Case {
        int x1, y1, x2, y2;
        int x, y; // the column (y = -1) or row (x = -1) to look at
        const char* expected;
    } cases[] = {
        {5, 9, 5, 3, 5, -1, "3-9"},     {5, 3, 5, 9, 5, -1, "3-9"},     {12, 4, 2, 4, -1, 4, "2-12"},
        {7, 7, 7, 7, -1, 7, "7-7"},     {2, 3, 8, 9, 5, -1, "none"},    {-5, 2, 100, 2, -1, 2, "0-39"},
        {3, -50, 3, 50, 3, -1, "0-29"}, {45, 2, 45, 9, 39, -1, "none"}, {1, 30, 9, 30, -1, 29, "none"},
    };
    // A slanted line draws nothing at all. A line wholly off the surface is dropped, not pulled to
    // the border, which is why column 39 and row 29 are read for lines at x = 45 and y = 30.
    for (const auto& c : cases) {
        Board b;
        hLineOrVLine(b.surface, c.x1, c.y1, c.x2, c.y2, kInk);
        EXPECT_EQ(runOf(b.surface, kInk, c.x, c.y), c.expected)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
}

TEST(Drawing, ClippedLinesStayInsideTheClip) {
    // Both corners belong to the clip: rows 5 and 15 are drawn and rows 4 and 16 are not, and
    // likewise columns 4 and 20 against 3 and 21.
    const Rect clip(4, 5, 20, 15);
    struct Case {
        int x1, y1, x2, y2;
        int x, y;
        const char* expected;
    } cases[] = {
        {0, 8, 39, 8, -1, 8, "4-20"},    {25, 8, 10, 8, -1, 8, "10-20"},  {0, 4, 39, 4, -1, 4, "none"},
        {0, 16, 39, 16, -1, 16, "none"}, {6, 0, 6, 29, 6, -1, "5-15"},    {6, 29, 6, 9, 6, -1, "9-15"},
        {3, 0, 3, 29, 3, -1, "none"},    {21, 0, 21, 29, 21, -1, "none"},
    };
    for (const auto& c : cases) {
        Board b;
        clippedLine(b.surface, c.x1, c.y1, c.x2, c.y2, kInk, clip);
        EXPECT_EQ(runOf(b.surface, kInk, c.x, c.y), c.expected)
            << "(" << c.x1 << "," << c.y1 << ")-(" << c.x2 << "," << c.y2 << ")";
    }
}

TEST(Drawing, FillRectCoversOnlyWhatIsOnTheSurface) {
    struct Case {
        Rect r;
        const char* row;    // the run on row 10
        const char* column; // the run in column 10
    } cases[] = {
        {Rect(2, 3, 12, 14), "2-12", "3-14"},   {Rect(-5, -5, 12, 14), "0-12", "0-14"},
        {Rect(30, 5, 60, 40), "30-39", "none"}, {Rect(-100, -100, 100, 100), "0-39", "0-29"},
        {Rect(40, 0, 50, 29), "none", "none"},  {Rect(0, 30, 39, 35), "none", "none"},
        {Rect(-9, 0, -1, 29), "none", "none"},  {Rect(10, 10, 9, 10), "none", "none"},
    };
    // Rect(10, 10, 9, 10) has a width of 9 - 10 + 1 = 0 and must draw nothing, though its left
    // edge lies on the very row and column read here.
    for (const auto& c : cases) {
        Board b;
        fillRect(b.surface, kInk, c.r);
        EXPECT_EQ(runOf(b.surface, kInk, -1, 10), c.row) << c.r;
        EXPECT_EQ(runOf(b.surface, kInk, 10, -1), c.column) << c.r;
    }
}

TEST(Drawing, OutlineDrawsTheFourEdgesOnlyAndClipsThem) {
    struct Case {
        Rect r;
        int x, y; // the column (y = -1) or row (x = -1) to look at
        const char* expected;
    } cases[] = {
        {Rect(2, 3, 12, 14), -1, 3, "2-12"},    {Rect(2, 3, 12, 14), -1, 14, "2-12"},
        {Rect(2, 3, 12, 14), 2, -1, "3-14"},    {Rect(2, 3, 12, 14), 12, -1, "3-14"},
        {Rect(2, 3, 12, 14), -1, 8, "2-12"},    {Rect(2, 3, 12, 14), 7, -1, "3-14"},
        {Rect(-5, -5, 12, 14), -1, 0, "12-12"}, {Rect(-5, -5, 12, 14), -1, 14, "0-12"},
        {Rect(5, 5, 5, 5), -1, 5, "5-5"},       {Rect(-10, -10, 100, 100), -1, 10, "none"},
    };
    // Edges off the surface are dropped, not moved to its border. For Rect(-5, -5, 12, 14) row 0
    // meets only the right edge, hence "12-12", and an outline that surrounds the whole surface
    // leaves no mark.
    for (const auto& c : cases) {
        Board b;
        outlineRect(b.surface, kInk, c.r);
        EXPECT_EQ(runOf(b.surface, kInk, c.x, c.y), c.expected) << c.r << " at " << c.x << ", " << c.y;
    }
    // Inside the edges nothing is drawn.
    Board b;
    // The runs above cannot tell an outline from a filled rectangle, so the two pixels just inside
    // opposite corners are read directly.
    outlineRect(b.surface, kInk, Rect(2, 3, 12, 14));
    EXPECT_EQ(b.surface.getPixel(3, 4), 0u);
    EXPECT_EQ(b.surface.getPixel(11, 13), 0u);
}

TEST(Drawing, GradientsStepEachChannelByWholeSteps) {
    Board b;
    // Red climbs 0x60 over 4 columns: 0x18 a column. Green's difference of 3 is below the count.
    gradientH(b.surface, 0x100010, 0x700310, Rect(2, 1, 5, 3));
    // The first column holds the start colour exactly. The last has taken three steps, 0x10 + 3 *
    // 0x18 = 0x58, and so stops short of the 0x70 asked for. Green's step is 3 / 4 = 0, so it
    // never moves.
    EXPECT_EQ(b.surface.getPixel(2, 1), 0x100010u);
    EXPECT_EQ(b.surface.getPixel(3, 2), 0x280010u);
    EXPECT_EQ(b.surface.getPixel(5, 3), 0x580010u);
    EXPECT_EQ(b.surface.getPixel(6, 2), 0u);

    gradientV(b.surface, 0x0000F0, 0x000000, Rect(10, 0, 12, 4)); // blue falls 0x30 a row
    EXPECT_EQ(b.surface.getPixel(11, 0), 0x0000F0u);
    // Four steps down from 0xF0 leave 0x30; the end colour would only be reached one row below the
    // rectangle.
    EXPECT_EQ(b.surface.getPixel(11, 4), 0x000030u);

    // Six rows (odd sum of edges): 0, 40, 80, then `to` in the middle row, then 80, 40, 0.
    gradientVMirror(b.surface, 0x000000, 0x787878, Rect(20, 0, 22, 5));
    // The step is 40. Row (0 + 5) / 2 = 2 takes the end colour 0x78 in place of its own 80, while
    // its mirror, row 3, keeps the 80, which is 0x50.
    const uint32_t expected[] = {0x000000, 0x282828, 0x787878, 0x505050, 0x282828, 0x000000};
    for (int y = 0; y < 6; ++y) EXPECT_EQ(b.surface.getPixel(21, y), expected[y]) << "row " << y;
    // Five rows (even sum): 0, 48, 96 in the middle, 48, 0.
    gradientVMirror(b.surface, 0x000000, 0x787878, Rect(30, 0, 30, 4));
    // The step is 48, so the middle row reaches 2 * 48 = 96, which is 0x60, and the end colour
    // 0x78 does not appear.
    const uint32_t five[] = {0x000000, 0x303030, 0x606060, 0x303030, 0x000000};
    for (int y = 0; y < 5; ++y) EXPECT_EQ(b.surface.getPixel(30, y), five[y]) << "row " << y;
}

TEST(Drawing, EveryRoutineMatchesTheReferenceAndStaysOnTheSurface) {
    const uint32_t seed = testSeed(4242);
    std::cout << "seed " << seed << " (MARSHFIRE_TEST_SEED replays it)\n";
    RandomPictures rnd(seed);
    using Draw = std::function<void(Surface&, int, int, int, int, uint32_t, uint32_t, const Rect&)>;
    // One signature serves all six routines, so a single loop can feed them; each wrapper passes
    // on the arguments its routine takes and drops the rest.
    struct Pair {
        const char* name;
        Draw fast, slow;
    } pairs[] = {
        {"fillRect",
         [](Surface& s, int, int, int, int, uint32_t c, uint32_t, const Rect& r) { fillRect(s, c, r); },
         [](Surface& s, int, int, int, int, uint32_t c, uint32_t, const Rect& r) {
             reference::fillRect(s, c, r);
         }},
        {"hLineOrVLine",
         [](Surface& s, int x1, int y1, int x2, int y2, uint32_t c, uint32_t, const Rect&) {
             hLineOrVLine(s, x1, y1, x2, y2, c);
         },
         [](Surface& s, int x1, int y1, int x2, int y2, uint32_t c, uint32_t, const Rect&) {
             reference::hLineOrVLine(s, x1, y1, x2, y2, c);
         }},
        {"clippedLine",
         [](Surface& s, int x1, int y1, int x2, int y2, uint32_t c, uint32_t, const Rect& r) {
             clippedLine(s, x1, y1, x2, y2, c, r);
         },
         [](Surface& s, int x1, int y1, int x2, int y2, uint32_t c, uint32_t, const Rect& r) {
             reference::clippedLine(s, x1, y1, x2, y2, c, r);
         }},
        {"gradientH",
         [](Surface& s, int, int, int, int, uint32_t a, uint32_t b, const Rect& r) { gradientH(s, a, b, r); },
         [](Surface& s, int, int, int, int, uint32_t a, uint32_t b, const Rect& r) {
             reference::gradientH(s, a, b, r);
         }},
        {"gradientV",
         [](Surface& s, int, int, int, int, uint32_t a, uint32_t b, const Rect& r) { gradientV(s, a, b, r); },
         [](Surface& s, int, int, int, int, uint32_t a, uint32_t b, const Rect& r) {
             reference::gradientV(s, a, b, r);
         }},
        {"gradientVMirror",
         [](Surface& s, int, int, int, int, uint32_t a, uint32_t b, const Rect& r) {
             gradientVMirror(s, a, b, r);
         },
         [](Surface& s, int, int, int, int, uint32_t a, uint32_t b, const Rect& r) {
             reference::gradientVMirror(s, a, b, r);
         }},
    };
    for (const auto& p : pairs) {
        for (int round = 0; round < 600; ++round) {
            Surface fast(rnd.between(1, 40), rnd.between(1, 30));
            // Both surfaces start from the same noise, padding included, so a stray write shows up
            // wherever it lands. The copy has to be made before either routine draws.
            rnd.scribble(fast);
            Surface slow(fast.width(), fast.height());
            std::memcpy(slow.bits(), fast.bits(), fast.byteCount());
            SurfaceLock lockFast(fast), lockSlow(slow);
            // Most coordinates fall within 8 pixels of the surface, where clipping matters; the
            // rest go far out to try large distances.
            auto coord = [&](int size) {
                return rnd.chance(85) ? rnd.between(-8, size + 8) : rnd.between(-5000, 5000);
            };
            int x1 = coord(fast.width()), y1 = coord(fast.height());
            // Independent coordinates would seldom line up, so each axis is made equal half the
            // time to get plenty of vertical and horizontal lines and single points.
            int x2 = rnd.chance(50) ? x1 : coord(fast.width());
            int y2 = rnd.chance(50) ? y1 : coord(fast.height());
            if (rnd.chance(5)) x2 = x1 + 1, y2 = y1 + 1; // neither horizontal nor vertical
            const int l = coord(fast.width()), t = coord(fast.height());
            // An offset of -1 makes the rectangle empty and -2 turns it inside out, so both kinds
            // are drawn as well as ordinary ones.
            const Rect r(l, t, l + rnd.between(-2, 45), t + rnd.between(-2, 35));
            const uint32_t from = uint32_t(rnd.between(0, 0xFFFFFF)), to = uint32_t(rnd.between(0, 0xFFFFFF));
            p.fast(fast, x1, y1, x2, y2, from, to, r);
            p.slow(slow, x1, y1, x2, y2, from, to, r);
            ASSERT_TRUE(sameSurface(slow, fast, p.name))
                << p.name << " (" << x1 << "," << y1 << ")-(" << x2 << "," << y2 << ") rect " << r << " on "
                << fast.width() << "x" << fast.height();
        }
    }
}

// A debug build stops at drawing into an unlocked surface; a release build leaves it alone.
TEST(Drawing, AnUnlockedSurfaceIsLeftAlone) {
    Surface s(8, 8);
    EXPECT_DEBUG_DEATH(fillRect(s, kInk, Rect(0, 0, 7, 7)), "unlocked surface");
    EXPECT_DEBUG_DEATH(hLineOrVLine(s, 0, 0, 7, 0, kInk), "unlocked surface");
    EXPECT_DEBUG_DEATH(gradientV(s, kInk, 0, Rect(0, 0, 7, 7)), "unlocked surface");
    // The debug attempts happen in child processes, so this pixel tells most in a release build,
    // where the three calls run on this very surface. Each of them would have put the ink colour
    // here.
    EXPECT_EQ(s.getPixel(0, 0), 0u);
}

} // namespace
