/*
 * Checks which planes a sprite allocates for its type, how a shared plane's references are
 * counted, and how a locked surface lays out its pixels and reads them back.
 */
#include "render/Sprite.h"

#include "render/Surface.h"

#include <gtest/gtest.h>

TEST(Sprite, CreatesThePlanesItsTypeNeeds) {
    struct Case {
        int type;
        bool colour, alpha;
    } cases[] = {{0, true, false}, {1, true, false},  {2, true, true},
                 {3, true, true},  {12, true, false}, {14, false, true}};
    for (const auto& c : cases) {
        auto s = Sprite::create(7, 5, 0, c.type);
        EXPECT_EQ(s->pixelBuffer() != nullptr, c.colour) << "type " << c.type;
        EXPECT_EQ(s->alphaBuffer() != nullptr, c.alpha) << "type " << c.type;
        if (c.colour) {
            // The buffer holds one row and one pixel more than the 7 by 5 picture: 42 pixels of 3
            // bytes plus 3 make 129 bytes.
            EXPECT_EQ(s->pixelBuffer()->size(), 7u * 6 * 3 + 3);
        }
        if (c.alpha) {
            EXPECT_EQ(s->alphaBuffer()->size(), 7u * 6 + 1);
        }
    }
}

TEST(Sprite, SharedPlanesOutliveOneHolder) {
    auto plane = PixelBuffer::create(64);
    plane->addRef(); // the owner's own reference, as the sprite bank holds one
    {
        auto a = Sprite::create(4, 4, 0, 2, nullptr, plane.get());
        auto b = Sprite::create(4, 4, 0, 2, nullptr, plane.get());
        // One reference comes from addRef and one from each sprite. The handle that create
        // returned isn't counted, so 1 is left once both sprites are gone.
        EXPECT_EQ(plane->refs(), 3);
        a.reset();
        EXPECT_EQ(plane->refs(), 2);
        EXPECT_EQ(b->alphaData(), plane->data());
    }
    EXPECT_EQ(plane->refs(), 1);
}

TEST(Surface, FillWritesBlueGreenRedAndGetPixelReadsItBack) {
    Surface s(5, 3);
    // Five pixels of 3 bytes take 15 bytes and the row is padded to 16, which makes byte 15 the
    // padding checked below.
    EXPECT_EQ(s.pitch(), 16);
    {
        SurfaceLock lock(s);
        s.fill(0x4040FF);
        EXPECT_EQ(s.pixels()[0], 0xFF);
        EXPECT_EQ(s.pixels()[1], 0x40);
        EXPECT_EQ(s.pixels()[2], 0x40);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) EXPECT_EQ(s.getPixel(x, y), 0x4040FFu);
        // The row padding stays untouched.
        EXPECT_EQ(s.bits()[15], 0);
        EXPECT_EQ(s.getPixel(5, 0), 0u);
        EXPECT_EQ(s.getPixel(-1, 0), 0u);
        { SurfaceLock inner(s); }
        EXPECT_TRUE(s.isLocked()) << "an inner lock leaves the outer one held";
    }
    EXPECT_EQ(s.pixels(), nullptr);
}
