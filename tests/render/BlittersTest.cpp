/*
 * Compares the fast drawing routines with a slow reference renderer, pixel for pixel, and then
 * pins down clipping, blending and the cases that must draw nothing. One table pairs each fast
 * routine with its reference, and one argument record feeds both, so the tests can loop over all
 * routines alike. The comparison fixture picks the row set that the fast routines run on and is
 * repeated for each set available. Surfaces are locked before they are drawn on, and both start
 * from the same random bytes, so a stray write shows up as well as a wrong pixel.
 */
#include "render/Blitters.h"

#include "RandomPictures.h"
#include "reference/ReferenceRenderer.h"
#include "render/BlitRows.h"
#include "tests/support/PictureComparison.h"

#include <array>
#include <climits>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using reference::Kind;

// Every routine under test, drawn the fast way and the reference way with the same arguments.
struct Call {
    int x = 0, y = 0;
    // In surface coordinates, not those of the sprite, and with right and bottom included: left
    // 103 and right 105 are three columns. No value means no limit.
    std::optional<Rect> area;
    uint8_t opacity = 255;
    // The fraction of a pixel in 256ths, from 0 to 255; only the sub-pixel routines read it.
    int fx = 0, fy = 0;
    uint32_t colour = 0;
    // Borrowed from the test's own array, which needs 256 entries and has to outlive the call.
    const uint32_t* table = nullptr;
};

// fast and slow have the same signature, so one Call can go through both. spriteType is the type
// of sprite that a test has to generate for the routine.
struct Routine {
    const char* name;
    int spriteType;
    std::function<void(Surface&, const Sprite*, const Call&)> fast;
    std::function<void(Surface&, const Sprite*, const Call&)> slow;
};

// The length is fixed at 256 whatever the pointer leads to, so a shorter array must not be passed.
ColourTable tableOf(const uint32_t* t) {
    return ColourTable(t, 256);
}

// The list that the looping tests share: a routine added here takes part in them all. Those that
// need a missing plane also have to be named in the lists of the test that draws nothing.
std::vector<Routine> routines() {
    auto whole = [](Kind k) {
        // k is captured by value because the returned function lives on after whole() has
        // returned. The reference gets opacity, table and colour every time, and the kind decides
        // how it draws.
        return [k](Surface& s, const Sprite* sp, const Call& c) {
            reference::draw(k, s, sp, c.x, c.y, c.area, {c.opacity, c.table, c.colour});
        };
    };
    // The same for the sub-pixel routines. Opacity is handed over for each kind, although only
    // draw3SubPixel takes it on the fast side.
    auto sub = [](Kind k) {
        return [k](Surface& s, const Sprite* sp, const Call& c) {
            reference::drawSubPixel(k, s, sp, c.x, c.y, c.fx, c.fy, c.area, c.opacity);
        };
    };
    return {
        {"draw0", 0, [](Surface& s, const Sprite* sp, const Call& c) { draw0(s, sp, c.x, c.y, c.area); },
         whole(Kind::K0)},
        {"draw1", 1, [](Surface& s, const Sprite* sp, const Call& c) { draw1(s, sp, c.x, c.y, c.area); },
         whole(Kind::K1)},
        {"draw2", 2, [](Surface& s, const Sprite* sp, const Call& c) { draw2(s, sp, c.x, c.y, c.area); },
         whole(Kind::K2)},
        {"draw3", 2,
         [](Surface& s, const Sprite* sp, const Call& c) { draw3(s, sp, c.x, c.y, c.opacity, c.area); },
         whole(Kind::K3)},
        {"draw10", 12,
         [](Surface& s, const Sprite* sp, const Call& c) {
             draw10(s, sp, c.x, c.y, c.opacity, tableOf(c.table), c.area);
         },
         whole(Kind::K10)},
        {"draw12", 12,
         [](Surface& s, const Sprite* sp, const Call& c) {
             draw12(s, sp, c.x, c.y, tableOf(c.table), c.area);
         },
         whole(Kind::K12)},
        {"draw14", 14, [](Surface& s, const Sprite* sp, const Call& c) { draw14(s, sp, c.x, c.y, c.area); },
         whole(Kind::K14)},
        {"recolourBlack", 0,
         [](Surface& s, const Sprite* sp, const Call& c) {
             recolourBlack(s, sp, c.x, c.y, c.colour, c.area);
         },
         whole(Kind::Recolour)},
        {"draw2SubPixel", 2,
         [](Surface& s, const Sprite* sp, const Call& c) {
             draw2SubPixel(s, sp, c.x, c.y, c.fx, c.fy, c.area);
         },
         sub(Kind::K2)},
        {"draw3SubPixel", 2,
         [](Surface& s, const Sprite* sp, const Call& c) {
             draw3SubPixel(s, sp, c.x, c.y, c.fx, c.fy, c.opacity, c.area);
         },
         sub(Kind::K3)},
        {"draw14SubPixel", 14,
         [](Surface& s, const Sprite* sp, const Call& c) {
             draw14SubPixel(s, sp, c.x, c.y, c.fx, c.fy, c.area);
         },
         sub(Kind::K14)},
    };
}

// Gives the sizes, the place, the opacity, the fractions and the area of a failing draw, so that
// it can be rebuilt as a small case by hand.
std::string describe(const Call& c, const Sprite& sp, const Surface& s) {
    std::string out = "sprite " + std::to_string(sp.width()) + "x" + std::to_string(sp.height()) + " at (" +
                      std::to_string(c.x) + "," + std::to_string(c.y) + ") on " + std::to_string(s.width()) +
                      "x" + std::to_string(s.height()) + " opacity " + std::to_string(c.opacity) + " f (" +
                      std::to_string(c.fx) + "," + std::to_string(c.fy) + ")";
    if (c.area)
        out += " area (" + std::to_string(c.area->left) + "," + std::to_string(c.area->top) + "," +
               std::to_string(c.area->right) + "," + std::to_string(c.area->bottom) + ")";
    return out;
}

// A position along one axis: off the near edge, exactly on either edge, inside, off the far edge.
int placeOnAxis(RandomPictures& rnd, int spriteSize, int surfaceSize) {
    // For a sprite of 8 on a surface of 16 this gives -9 and -8 (just outside), -7 (one pixel
    // left), -1, 0, 1, then 8 (flush with the far edge), 9 (one pixel over), 15 (one pixel left),
    // 16 and 17 (outside).
    const int choices[] = {-spriteSize - 1,
                           -spriteSize,
                           -spriteSize + 1,
                           -1,
                           0,
                           1,
                           surfaceSize - spriteSize,
                           surfaceSize - spriteSize + 1,
                           surfaceSize - 1,
                           surfaceSize,
                           surfaceSize + 1};
    // A part of the placements is drawn from the whole range instead, so positions between the
    // listed ones occur too.
    return rnd.chance(35) ? rnd.between(-spriteSize, surfaceSize) : rnd.pick(choices);
}

// The choice of row set is global state that the drawing calls pick up, not an argument to them.
// It is therefore made before each test and given up with nullptr afterwards, so that it does not
// carry over into the tests that follow.
class BlitterComparison : public ::testing::TestWithParam<const BlitRows*> {
protected:
    void SetUp() override { selectBlitRows(GetParam()); }
    void TearDown() override { selectBlitRows(nullptr); }
};

// The plain rows are always in the list, so the suite has at least one parameter. A set whose
// getter returns null is left out.
std::vector<const BlitRows*> availableRows() {
    std::vector<const BlitRows*> rows{&plainBlitRows()};
    for (const BlitRows* simd : {sse41BlitRows(), avx2BlitRows()})
        if (simd) rows.push_back(simd);
    return rows;
}

TEST_P(BlitterComparison, EveryRoutineMatchesTheReferenceOnRandomPlacements) {
    const uint32_t seed = testSeed(20261218);
    std::cout << "seed " << seed << " (MARSHFIRE_TEST_SEED replays it)\n";
    // One generator supplies every size, place and pixel in a fixed order. The printed seed
    // replays a failure only as long as no draw from it is added, removed or moved ahead of that
    // point.
    RandomPictures rnd(seed);
    std::array<uint32_t, 256> table{};
    // Some entries have a non-zero top byte, so both sides must also agree on what they do with
    // the bits above the colour.
    for (auto& t : table) t = uint32_t(rnd.between(0, 0xFFFFFF)) | (rnd.chance(10) ? 0xAB000000u : 0);

    for (const Routine& routine : routines()) {
        for (int round = 0; round < 400; ++round) {
            // Surfaces can be as small as 1x1 and are often smaller than the sprite, so one draw
            // may be clipped on both sides at once.
            Surface fast(rnd.between(1, 80), rnd.between(1, 24));
            rnd.scribble(fast);
            Surface slow(fast.width(), fast.height());
            std::memcpy(slow.bits(), fast.bits(), fast.byteCount());

            // Widths of 1 to 6 stay below a block of sixteen pixels; those up to 70 reach four
            // blocks and a tail of 6.
            const int w = rnd.chance(50) ? rnd.between(1, 6) : rnd.between(7, 70);
            const int h = rnd.between(1, 12);
            auto sprite = rnd.sprite(w, h, routine.spriteType);

            Call c;
            c.x = placeOnAxis(rnd, w, fast.width());
            c.y = placeOnAxis(rnd, h, fast.height());
            // Leans towards the ends and the middle, where rounding and shortcuts for "nothing"
            // and "full" would differ first.
            c.opacity = uint8_t(rnd.chance(80) ? rnd.pick({0, 1, 128, 254, 255}) : rnd.between(0, 255));
            c.fx = rnd.chance(70) ? rnd.between(0, 255) : rnd.pick({0, 255});
            c.fy = rnd.chance(70) ? rnd.between(0, 255) : rnd.pick({0, 255});
            c.colour = uint32_t(rnd.between(0, 0xFFFFFF));
            c.table = table.data();
            if (rnd.chance(50)) {
                // Mostly inside the placed sprite; sometimes reaching past it.
                const int reach = rnd.chance(20) ? 3 : 0;
                // Without reach the area starts inside the sprite, but its far edge may still pass
                // the sprite's end: with w = 8 it can start at column 7 and reach 8 further. With
                // a reach of 3 it may also start up to 3 pixels before the sprite.
                const int l = c.x + rnd.between(-reach, w - 1), t = c.y + rnd.between(-reach, h - 1);
                c.area = Rect(l, t, l + rnd.between(0, w + reach), t + rnd.between(0, h + reach));
            }

            // Declared after the surfaces, so the locks are released first, and held until the
            // comparison is done.
            SurfaceLock lockFast(fast), lockSlow(slow);
            routine.fast(fast, sprite.get(), c);
            routine.slow(slow, sprite.get(), c);
            // An ASSERT, so the first mismatch ends the test instead of being followed by
            // thousands of further rounds.
            ASSERT_TRUE(sameSurface(slow, fast, routine.name))
                << routine.name << " with " << GetParam()->name << ": " << describe(c, *sprite, fast);
        }
    }
}

// Runs all 65536 pairs of fractions for each sub-pixel routine, so an error in a single weight
// cannot slip between random samples.
TEST_P(BlitterComparison, SubPixelRoutinesMatchTheReferenceForEveryFractionPair) {
    RandomPictures rnd(testSeed(7));
    // 19 pixels wide: one block of sixteen and a tail, and the right neighbour past both.
    std::array<std::unique_ptr<Sprite>, 2> sprites{rnd.sprite(19, 3, SpriteAlpha),
                                                   rnd.sprite(19, 3, SpriteShadow)};
    // Placed at x = 1, the 19 columns of the sprite leave column 0 and column 20 free, where a
    // write too far to either side would show.
    Surface base(21, 3);
    rnd.scribble(base);
    Surface fast(21, 3), slow(21, 3);
    SurfaceLock lockFast(fast), lockSlow(slow);
    for (const Routine& routine : routines()) {
        // The choice goes by name: a new sub-pixel routine is covered here only if its name
        // contains "SubPixel".
        if (std::string(routine.name).find("SubPixel") == std::string::npos) continue;
        const Sprite* sp = sprites[routine.spriteType == SpriteShadow ? 1 : 0].get();
        for (int fy = 0; fy < 256; ++fy) {
            for (int fx = 0; fx < 256; ++fx) {
                // Both surfaces go back to the same background before each draw, so a result does
                // not depend on the pair before it.
                std::memcpy(fast.bits(), base.bits(), base.byteCount());
                std::memcpy(slow.bits(), base.bits(), base.byteCount());
                Call c;
                c.x = 1;
                c.fx = fx;
                c.fy = fy;
                // For a fixed fy this runs through all 256 opacities as fx does, for instance 0x0F
                // ^ 0xF0 = 255, without a third loop.
                c.opacity = uint8_t(fx ^ fy);
                routine.fast(fast, sp, c);
                routine.slow(slow, sp, c);
                ASSERT_TRUE(sameSurface(slow, fast, routine.name))
                    << routine.name << " at " << fx << "," << fy;
            }
        }
    }
}

// The row set's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores only, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(RowSets, BlitterComparison, ::testing::ValuesIn(availableRows()),
                         [](const auto& info) { return std::string(info.param->name); });

// A small fixture: a 640x480 surface and a one-colour sprite.
struct Canvas {
    Surface surface{640, 480};
    // Stands after surface on purpose: members are built in this order and destroyed in reverse,
    // so the lock never outlives what it locks.
    SurfaceLock lock{surface};
    Canvas() { surface.fill(0xFFFFFF); }
    // Fills only the planes that the sprite type has, as a null pointer skips the loop or the
    // memset. alpha is the share of the background that stays: 0 is solid, and larger values let
    // more show through.
    std::unique_ptr<Sprite> solid(int w, int h, int type, uint32_t colour, uint8_t alpha) {
        auto sp = Sprite::create(w, h, 0, type);
        if (uint8_t* p = sp->pixelData())
            for (int i = 0; i < w * h; ++i) reference::putColour(p + i * 3, colour);
        if (uint8_t* a = sp->alphaData()) std::memset(a, alpha, size_t(w) * size_t(h));
        return sp;
    }
    // The columns of row y that are not white.
    std::pair<int, int> drawnColumns(int y) const {
        int first = -1, last = -1;
        for (int x = 0; x < surface.width(); ++x)
            if (surface.getPixel(x, y) != 0xFFFFFF) {
                if (first < 0) first = x;
                last = x;
            }
        return {first, last};
    }
};

TEST(Blitters, ClipsSpritesAtTheSurfaceEdges) {
    struct Case {
        int x, width;
        int first, last; // drawn columns, -1 for none
    } cases[] = {
        {-10, 30, 0, 19},  {640, 30, -1, -1}, {639, 30, 639, 639},
        {-30, 30, -1, -1}, {-29, 30, 0, 0},   {610, 30, 610, 639},
    };
    for (const auto& c : cases) {
        Canvas canvas;
        auto sp = canvas.solid(c.width, 4, SpriteOpaque, 0x000000, 0);
        // Column i of the sprite gets blue i, so the test sees which columns landed where.
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < c.width; ++i) sp->pixelData()[(j * c.width + i) * 3] = uint8_t(i + 1);
        draw0(canvas.surface, sp.get(), c.x, 100);
        EXPECT_EQ(canvas.drawnColumns(100), std::make_pair(c.first, c.last)) << "x " << c.x;
        if (c.first >= 0) {
            // Column i holds i + 1, so even the first one differs from plain black. For x = -10
            // the surface's column 0 shows sprite column 10, and the value expected is 0 + 10 + 1
            // = 11.
            EXPECT_EQ(canvas.surface.getPixel(c.first, 100), uint32_t(c.first - c.x + 1)) << "x " << c.x;
        }
    }
}

TEST(Blitters, BlendFormulasGiveTheDocumentedValues) {
    Canvas canvas;
    auto black = canvas.solid(2, 2, SpriteAlpha, 0x000000, 128);
    draw2(canvas.surface, black.get(), 0, 0);
    EXPECT_EQ(canvas.surface.getPixel(0, 0), 0x7F7F7Fu); // 0 + (255 * 128 >> 8) = 127

    canvas.surface.fill(0xC8C8C8); // 200
    // A shadow has no colour of its own; its alpha only scales down what is already on the
    // surface.
    auto shadow = canvas.solid(2, 2, SpriteShadow, 0, 128);
    draw14(canvas.surface, shadow.get(), 0, 0);
    EXPECT_EQ(canvas.surface.getPixel(0, 0), 0x646464u); // 200 * 128 >> 8 = 100

    canvas.surface.fill(0x123456);
    auto opaque = canvas.solid(2, 2, SpriteAlpha, 0xABCDEF, 0);
    // Opacity 0 has to leave the background exactly as it was, even for a sprite that is solid by
    // its alpha.
    draw3(canvas.surface, opaque.get(), 0, 0, 0);
    EXPECT_EQ(canvas.surface.getPixel(0, 0), 0x123456u);
    draw3(canvas.surface, opaque.get(), 0, 0, 255);
    EXPECT_NE(canvas.surface.getPixel(0, 0), 0xABCDEFu); // only nearly the picture
    // At alpha 0 draw2 replaces the background completely, so what draw3 left underneath does not
    // matter to the result.
    draw2(canvas.surface, opaque.get(), 0, 0);
    EXPECT_EQ(canvas.surface.getPixel(0, 0), 0xABCDEFu);
}

TEST(Blitters, SubPixelAtZeroFractionsIsTheWholePixelDrawOneUpAndLeft) {
    RandomPictures rnd(testSeed(11));
    // At fractions of zero the sub-pixel draw at (5, 4) puts sprite pixel (1, 1) on that very
    // spot, which is where the whole-pixel draw at (4, 3) puts it. The 23x9 sprite fits on the
    // 40x20 surface either way, so clipping plays no part.
    auto sp = rnd.sprite(23, 9, SpriteAlpha);
    // The whole-pixel draw also shows the first row and column, which the filter only reads.
    for (int i = 0; i < 23; ++i) sp->alphaData()[i] = 255;
    for (int j = 0; j < 9; ++j) sp->alphaData()[j * 23] = 255;
    for (int kind : {2, 3, 14}) {
        Surface a(40, 20), b(40, 20);
        rnd.scribble(a);
        std::memcpy(b.bits(), a.bits(), a.byteCount());
        SurfaceLock lockA(a), lockB(b);
        if (kind == 2) {
            draw2SubPixel(a, sp.get(), 5, 4, 0, 0);
            draw2(b, sp.get(), 4, 3);
        } else if (kind == 3) {
            draw3SubPixel(a, sp.get(), 5, 4, 0, 0, 200);
            draw3(b, sp.get(), 4, 3, 200);
        } else {
            draw14SubPixel(a, sp.get(), 5, 4, 0, 0);
            draw14(b, sp.get(), 4, 3);
        }
        EXPECT_TRUE(sameSurface(b, a, "kind" + std::to_string(kind))) << "kind " << kind;
    }
}

// Nothing is drawn for a null sprite, a sprite without a plane the routine reads, a plane too
// small for the sprite, or coordinates and areas off the surface or sprite.
TEST(Blitters, DrawNothingWhereThereIsNothingSafeToDraw) {
    RandomPictures rnd(testSeed(3));
    auto full = rnd.sprite(8, 8, SpriteAlpha);      // both planes
    auto noColour = rnd.sprite(8, 8, SpriteShadow); // alpha only
    auto noAlpha = rnd.sprite(8, 8, SpriteColourKey);
    // An 8x8 picture at 3 bytes a pixel needs 192 bytes; a routine that trusted the sprite's size
    // would read far past these 10.
    std::vector<uint8_t> tiny(10);
    auto cramped =
        Sprite::create(8, 8, 0, SpriteOpaque, PixelBuffer::create(tiny.size(), tiny.data()).release());
    std::array<uint32_t, 256> table{};

    // Each name has a space on both sides, so that looking for " draw2 " does not also find
    // draw2SubPixel. A new routine must be entered in the list of each plane it reads, or those
    // cases pass over it.
    const std::string needColour =
        " draw0 draw1 draw2 draw3 draw10 draw12 recolourBlack draw2SubPixel draw3SubPixel ";
    const std::string needAlpha =
        " draw2 draw3 draw10 draw12 draw14 draw2SubPixel draw3SubPixel draw14SubPixel ";
    struct Case {
        const char* what;
        const Sprite* sprite;
        const std::string* only; // the routines that read the missing plane; null for all
        // The extreme values are chosen for the arithmetic: INT_MAX plus a width of 8 does not fit
        // into an int, so clipping has to manage without such a sum.
        int x, y;
        // With both edges included, equal left and right would still be one column, so the empty
        // area has its right edge one below its left, 3 against 4.
        std::optional<Rect> area;
    } cases[] = {
        {"null sprite", nullptr, nullptr, 0, 0, std::nullopt},
        {"no colour plane", noColour.get(), &needColour, 0, 0, std::nullopt},
        {"no alpha plane", noAlpha.get(), &needAlpha, 0, 0, std::nullopt},
        {"plane too small", cramped.get(), &needColour, 0, 0, std::nullopt},
        {"far left", full.get(), nullptr, INT_MIN, 0, std::nullopt},
        {"far right", full.get(), nullptr, INT_MAX, 0, std::nullopt},
        {"far down", full.get(), nullptr, 0, INT_MAX - 3, std::nullopt},
        {"far up", full.get(), nullptr, 0, INT_MIN + 3, std::nullopt},
        {"area beside the sprite", full.get(), nullptr, 0, 0, Rect(8, 0, 20, 5)},
        {"area below the sprite", full.get(), nullptr, 0, 0, Rect(0, 8, 7, 15)},
        {"empty area", full.get(), nullptr, 0, 0, Rect(4, 4, 3, 6)},
        {"area off the surface", full.get(), nullptr, -4, -4, Rect(-4, -4, -1, 3)},
    };
    for (const auto& c : cases) {
        for (const Routine& routine : routines()) {
            if (c.only && c.only->find(std::string(" ") + routine.name + " ") == std::string::npos) continue;
            Surface s(16, 16), before(16, 16);
            rnd.scribble(s);
            std::memcpy(before.bits(), s.bits(), s.byteCount());
            // The surface is locked, so it is the case itself and not a missing lock that keeps
            // the routine from drawing.
            SurfaceLock lock(s);
            Call call;
            call.x = c.x;
            call.y = c.y;
            call.area = c.area;
            // Well above 0, so that a low opacity is not the reason why nothing appears.
            call.opacity = 200;
            call.fx = 100;
            call.fy = 50;
            call.table = table.data();
            routine.fast(s, c.sprite, call);
            EXPECT_TRUE(sameSurface(before, s, routine.name)) << c.what << ": " << routine.name;
        }
    }
}

// Drawing into an unlocked surface is the caller's fault: a debug build stops there, a release
// build draws nothing.
TEST(Blitters, AnUnlockedSurfaceStopsADebugBuildAndIsLeftAloneOtherwise) {
    RandomPictures rnd(testSeed(5));
    auto full = rnd.sprite(8, 8, SpriteAlpha);
    std::array<uint32_t, 256> table{};
    Surface s(16, 16), before(16, 16);
    rnd.scribble(s);
    std::memcpy(before.bits(), s.bits(), s.byteCount());
    for (const Routine& routine : routines()) {
        Call call;
        call.opacity = 200;
        call.table = table.data();
        // In a debug build the call runs in a child process that dies, so the surface here is not
        // touched. In a release build it runs in this process, and the comparison below checks
        // what it did.
        EXPECT_DEBUG_DEATH(routine.fast(s, full.get(), call), "unlocked surface") << routine.name;
        EXPECT_TRUE(sameSurface(before, s, routine.name)) << routine.name;
    }
}

TEST(Blitters, AnAreaLimitsDrawingToItsPartOfThePlacedSprite) {
    Canvas canvas;
    auto sp = canvas.solid(10, 10, SpriteOpaque, 0x000000, 0);
    // The sprite covers rows 50 to 59 and columns 100 to 109, the area rows 52 to 200 and columns
    // 103 to 105. What is drawn is the overlap: rows 52 to 59 of those three columns.
    draw0(canvas.surface, sp.get(), 100, 50, Rect(103, 52, 105, 200));
    EXPECT_EQ(canvas.drawnColumns(52), std::make_pair(103, 105));
    EXPECT_EQ(canvas.drawnColumns(59), std::make_pair(103, 105)); // the sprite's last row
    EXPECT_EQ(canvas.drawnColumns(60),
              std::make_pair(-1, -1)); // the area reaches further; the sprite does not
    EXPECT_EQ(canvas.drawnColumns(51), std::make_pair(-1, -1));
}

} // namespace
