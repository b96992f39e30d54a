#include "GeneratedBank.h"
#include "files/SpriteBank.h"
#include "render/Sprite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Range {
    int first, last;
    const char* role;
};

} // namespace

TEST(GeneratedBank, HasEveryNumberAsAUsablePicture) {
    const auto& bank = generatedBank();
    ASSERT_FALSE(bank.entries.empty()) << "no bank under " MARSHFIRE_TEST_BINARY_DIR "/data";
    EXPECT_EQ(bank.declaredEntries, int(bank.entries.size()));
    // 0..771 are the game's; the rest keep an inline "^nnn" (n up to 999) inside the bank.
    ASSERT_GE(bank.spriteEntries.size(), 245u + 1000u);
    for (int n = 0; n < int(bank.spriteEntries.size()); ++n) {
        Picture p;
        std::string error;
        ASSERT_TRUE(bank.picture(n, p, error)) << error; // type 2 links to an alpha plane of its size
        EXPECT_TRUE(p.type == 0 || p.type == 1 || p.type == 2) << "sprite " << n << " type " << p.type;
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
    }
}

TEST(GeneratedBank, TypesFitHowEachPictureIsDrawn) {
    // Drawn with an opacity (kind 3) or the Disabled alpha: they need an alpha plane.
    const Range alpha[] = {{0, 21, "interface pieces"}, {512, 526, "miss mark"}, {604, 605, "trails"},
                           {606, 610, "fragments"},     {611, 630, "sparkles"},  {631, 670, "drops"},
                           {689, 689, "shell"}};
    for (const Range& r : alpha)
        for (int n = r.first; n <= r.last; ++n) EXPECT_EQ(sprite(n).type, 2) << r.role << " " << n;
    // Opaque: the title tiles and the far band, which must hide whatever was on screen before.
    const Range opaque[] = {{690, 705, "title tiles"}, {469, 476, "far band"}};
    for (const Range& r : opaque)
        for (int n = r.first; n <= r.last; ++n) EXPECT_EQ(sprite(n).type, 0) << r.role << " " << n;
    for (int n = 690; n <= 705; ++n) {
        EXPECT_EQ(sprite(n).width, 160) << n;
        EXPECT_EQ(sprite(n).height, 120) << n;
    }
}

TEST(GeneratedBank, SizesFitTheirPlaces) {
    struct Check {
        const char* what;
        bool ok;
    };
    auto w = [](int n) { return sprite(n).width; };
    auto h = [](int n) { return sprite(n).height; };
    auto sameSize = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            if (w(n) != w(first) || h(n) != h(first)) return false;
        return true;
    };
    auto pairsMatch = [&](std::initializer_list<int> bases) {
        return std::all_of(bases.begin(), bases.end(), [&](int b) { return sameSize(b, b + 1); });
    };
    const Check checks[] = {
        // Gun, flash, marks, crosshair.
        {"gun frames share a size", sameSize(507, 510)},
        {"gun is 170 high so reloading at y 310 keeps it still", h(507) == 170},
        {"flash centred on the aim point", w(511) == 57 && h(511) == 57},
        {"miss mark frames share a size", sameSize(512, 526)},
        {"crosshair has a centre pixel", w(527) % 2 == 1 && h(527) % 2 == 1},
        // Drifters stay in their sky bands.
        {"drifters under 40 high", h(528) <= 39 && h(529) <= 39},
        // Targets.
        {"flight frames share a size", sameSize(530, 545)},
        {"heads share a size", sameSize(546, 555)},
        {"carrier frames hold the sparkle area",
         [&] {
             for (int n = 590; n <= 597; ++n)
                 if (w(n) < w(615) || 2 * (h(n) / 8) < h(615)) return false;
             return true;
         }()},
        {"sparkles share a size", sameSize(611, 630)},
        // HUD: each picture ends before the number beside it and above the screen's bottom.
        {"shells side by side", w(689) <= 30 && h(689) <= 70},
        {"digits fit minutes, accuracy and the rows",
         [&] {
             for (int n = 706; n <= 715; ++n)
                 if (w(n) > 19 || h(n) > 36 || w(n) != w(706)) return false;
             return true;
         }()},
        {"separator before the seconds", w(716) <= 10 && h(716) <= 36},
        {"hits label", w(717) <= 116 && h(717) <= 40},
        {"score label", w(719) <= 79 && h(719) <= 36},
        {"accuracy label", w(720) <= 131 && h(720) <= 37},
        {"clock and ammunition", w(721) <= 65 && h(721) <= 40 && w(723) <= 65 && h(723) <= 40},
        {"notices above the HUD rows", h(718) <= 326 && h(722) <= 326 && h(724) <= 326 && w(718) <= 640},
        // Buttons: pairs of a size, inside the corner where the mouse does not steer.
        {"button pairs", pairsMatch({725, 727, 729, 731, 733, 735})},
        {"card button", w(727) <= 32 && h(727) <= 29},
        {"help button", w(729) <= 23 && h(729) <= 30},
        {"minimise button", w(733) <= 29 && h(733) <= 15},
        {"full-screen button", w(731) <= 28 && h(731) <= 28},
        {"quit button", w(735) <= 34 && h(735) <= 28},
        // Menu pictures stack into the menu and serve as dialog titles.
        {"menu pairs", pairsMatch({737, 739, 741, 743, 747, 749, 751, 753, 757})},
        {"menu pictures under the group-box strip",
         [&] {
             for (int n : {737, 739, 741, 743, 747, 749, 751, 753, 757})
                 if (h(n) > 27) return false;
             return true;
         }()},
        {"Options title", w(752) <= 23 * (w(299) + 1)},
        {"Pick game title", w(754) <= 320},
        {"Top 10 and About titles", w(758) <= 300 && w(738) <= 300},
        {"Help title", w(748) <= 470},
        {"tip titles", h(767) <= 33 && w(767) <= 520 && h(768) <= 33 && w(768) <= 470},
        // Dialog frame: borders meet their corners and keep the tallest dialog on screen.
        {"frame corners match the borders", w(763) == w(759) && h(763) == h(760) && w(764) == w(761) &&
                                                h(764) == h(760) && w(765) == w(759) && h(765) == h(762) &&
                                                w(766) == w(761) && h(766) == h(762)},
        {"frame fits the tallest dialog", h(760) <= 11 && h(762) <= 10},
        // Interface pieces.
        {"frame corners of a style share a size", sameSize(6, 9) && sameSize(10, 13) && sameSize(14, 17)},
        {"marks of a kind share a size, under a 20-pixel row",
         sameSize(18, 19) && sameSize(20, 21) && h(18) <= 18 && h(20) <= 18},
        {"group-box pieces under the title strip",
         h(0) <= 8 && h(1) <= 8 && h(4) <= 8 && h(4) == h(0) && w(5) == w(0)},
        {"scroll arrows inside the 22x21 button",
         w(346) <= 14 && h(346) <= 13 && w(351) <= 14 && h(351) <= 13},
        {"page bullet", w(771) <= 16 && h(771) <= 16},
    };
    for (const Check& c : checks) EXPECT_TRUE(c.ok) << c.what;
}

TEST(GeneratedBank, FrameFacesAreOpaque) {
    // The centre of a frame is filled with the colour of the bottom-right corner's top-left pixel,
    // and the edges stretch the corners' outer pixels: they must be drawn, not transparent.
    for (int br : {9, 13, 17}) {
        EXPECT_EQ(sprite(br).transparencyAt(0, 0), 0) << "corner " << br;
        const Picture tl = sprite(br - 3);
        for (int i = 0; i < tl.height; ++i)
            EXPECT_EQ(tl.transparencyAt(tl.width - 1, i), 0) << br - 3 << " row " << i;
    }
}

TEST(GeneratedBank, TheGamesLoaderReadsEveryPicture) {
    std::vector<std::string> messages;
    const auto loaded =
        SpriteBank::load(MARSHFIRE_TEST_BINARY_DIR "/data/640x480",
                         [&](std::string_view, std::string_view text) { messages.emplace_back(text); });
    ASSERT_TRUE(loaded);
    EXPECT_TRUE(messages.empty()) << messages.front();
    const auto& bank = generatedBank();
    ASSERT_EQ(loaded->spriteCount(), int(bank.spriteEntries.size()));
    for (int n = 0; n < loaded->spriteCount(); ++n) {
        const Sprite* s = loaded->get(n);
        ASSERT_TRUE(s) << "sprite " << n;
        const Picture p = sprite(n);
        EXPECT_EQ(s->type(), p.type) << n;
        EXPECT_EQ(s->width(), p.width) << n;
        EXPECT_EQ(s->height(), p.height) << n;
    }
}
