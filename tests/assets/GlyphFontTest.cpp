#include "GeneratedBank.h"
#include "files/AssetNumbers.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

bool isArrow(int n) {
    return n == 346 || n == 351 || n == 355 || n == 358;
}

// Lowest row holding ink: the baseline for letters without descenders.
int lowestInk(const Picture& p) {
    for (int y = p.height - 1; y >= 0; --y)
        for (int x = 0; x < p.width; ++x)
            if (p.colourAt(x, y) == 0) return y;
    return -1;
}

} // namespace

TEST(GlyphFonts, AreOneBitCellsOfOneHeight) {
    struct Font {
        int first;
        const char* name;
    } fonts[] = {{22, "page font"}, {245, "interface font"}};
    for (const Font& f : fonts) {
        const int cell = bankPicture(f.first).height; // '!' sets every line's height
        for (int c = 33; c <= 255; ++c) {
            const int n = f.first + c - 33;
            if (isArrow(n)) continue;
            const Picture p = bankPicture(n);
            EXPECT_EQ(p.height, cell) << f.name << " char " << c;
            ASSERT_NE(p.type, 2) << "glyphs are drawn from their colour plane";
            bool ink = false;
            for (int y = 0; y < p.height; ++y)
                for (int x = 0; x < p.width; ++x) {
                    const uint32_t v = p.colourAt(x, y);
                    // Only exact black is painted: anything else would be a lost antialiased pixel.
                    EXPECT_TRUE(v == 0 || v == 0xFFFFFF)
                        << f.name << " char " << c << " pixel " << x << "," << y;
                    ink |= v == 0;
                }
            EXPECT_TRUE(ink) << f.name << " char " << c << " draws nothing";
        }
    }
}

TEST(GlyphFonts, SharedBaselineAndTheLayoutsMetrics) {
    // Bold words sit on the same line as normal ones.
    for (char c : {'H', 'a', 'x', '0'})
        EXPECT_EQ(lowestInk(bankPicture(22 + c - 33)), lowestInk(bankPicture(245 + c - 33))) << c;
    EXPECT_EQ(bankPicture(sprite::PageFont).height, bankPicture(sprite::InterfaceFont).height);
    // Interface text boxes are 14 high and the radio formula centres a 13-pixel cell.
    EXPECT_LE(bankPicture(sprite::InterfaceFont).height, 14);
    // The name-entry dialog is 6k + 156 high with k = 3/2 of the cell.
    const int k = 3 * bankPicture(sprite::InterfaceFont).height / 2;
    EXPECT_LE(6 * k + 156, 480);
    const int wW = bankPicture(sprite::InterfaceFont + ('W' - 33)).width; // 'W'
    EXPECT_LE(23 * (wW + 1), 638) << "Options dialog width";
    EXPECT_LE(25 * (wW + 1) + 20, 640) << "Pick game dialog width";
    const int gap =
        bankPicture(sprite::InterfaceFont + ('9' - 33)).width - wW + 1; // '9' against 'W' in the Top 10 table
    EXPECT_GE(gap, SCHAR_MIN);
    EXPECT_LE(gap, SCHAR_MAX);
    // The space is three times '!', which should stay a plausible word gap.
    EXPECT_GE(3 * bankPicture(sprite::InterfaceFont).width, 3);
    EXPECT_LE(3 * bankPicture(sprite::InterfaceFont).width, 9);
    // Scroll-bar arrows point the way of their buttons: up has its point on the top row.
    const Picture up = bankPicture(sprite::ScrollUpArrow), down = bankPicture(sprite::ScrollDownArrow);
    int upTop = 0, downTop = 0;
    for (int x = 0; x < up.width; ++x) upTop += up.colourAt(x, 0) == 0;
    for (int x = 0; x < down.width; ++x) downTop += down.colourAt(x, 0) == 0;
    EXPECT_LT(upTop, downTop);
}
