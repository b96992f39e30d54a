/*
 * Checks the generated picture bank against what the game's drawing code expects of it: picture
 * types, sizes, opaque frame corners and readability. The tests take their pictures from the
 * shared bank that generatedBank() reads on first use, mostly through bankPicture(), which decodes
 * one number per call. They only read that bank, so they can run in any order or alone. The last
 * test loads the same data a second time through SpriteBank and compares the two results picture
 * by picture.
 */
#include "GeneratedBank.h"
#include "files/AssetNumbers.h"
#include "files/SpriteBank.h"
#include "render/Sprite.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A run of consecutive picture numbers that must meet one requirement. Both ends are included, so
// a single picture is written with first equal to last, as the shell is.
struct Range {
    int first, last;
    // Printed with the picture number when a check fails, since the number alone says little.
    const char* role;
};

} // namespace

// Reads through the bank directly and not through bankPicture(), which drops the error text and
// hands back a default Picture. A broken entry is therefore reported here with its reason, while
// the other tests would only see odd sizes or types.
TEST(GeneratedBank, HasEveryNumberAsAUsablePicture) {
    const auto& bank = generatedBank();
    // A bank that could not be read comes back empty, not as an error. Stopping here names that
    // cause at once.
    ASSERT_FALSE(bank.entries.empty()) << "no bank under " MARSHFIRE_TEST_BINARY_DIR "/data";
    // The count the bank declares must agree with the entries actually held.
    EXPECT_EQ(bank.declaredEntries, int(bank.entries.size()));
    // The pictures the game names, then room for every inline "^nnn" (n up to 999).
    ASSERT_GE(bank.spriteEntries.size(), size_t(sprite::InlinePictures + 1000));
    // Numbers without a picture are not tolerated: each index in the sprite table has to decode,
    // up to the last inline one.
    for (int n = 0; n < int(bank.spriteEntries.size()); ++n) {
        Picture p;
        std::string error;
        // Ends the test at the first failure, because the fields of an undecoded picture would
        // mean nothing to the checks below.
        ASSERT_TRUE(bank.picture(n, p, error)) << error; // type 2 links to an alpha plane of its size
        EXPECT_TRUE(p.type == 0 || p.type == 1 || p.type == 2) << "sprite " << n << " type " << p.type;
        EXPECT_GT(p.width, 0);
        EXPECT_GT(p.height, 0);
    }
}

TEST(GeneratedBank, TypesFitHowEachPictureIsDrawn) {
    // Drawn with an opacity (kind 3) or the Disabled alpha: they need an alpha plane.
    const Range alpha[] = {{sprite::GroupBoxTopLeft, sprite::RadioButton + 1, "interface pieces"},
                           {sprite::MissMark, sprite::MissMarkEnd, "miss mark"},
                           {sprite::Smoke, sprite::Ember, "trails"},
                           {sprite::Scale, sprite::Scale + 4, "fragments"},
                           {sprite::Sparkles, sprite::Sparkles + 19, "sparkles"},
                           {sprite::DropsRight, sprite::DropsLeft + 19, "drops"},
                           {sprite::Shell, sprite::Shell, "shell"}};
    // A failure does not stop the loop, so one run lists each picture of the wrong type.
    for (const Range& r : alpha)
        for (int n = r.first; n <= r.last; ++n) EXPECT_EQ(bankPicture(n).type, 2) << r.role << " " << n;
    // Opaque: the title tiles and the far band, which must hide whatever was on screen before.
    const Range opaque[] = {{sprite::Title, sprite::Title + 15, "title tiles"},
                            {sprite::FarShore, sprite::FarShoreAfter + 3, "far band"}};
    for (const Range& r : opaque)
        for (int n = r.first; n <= r.last; ++n) EXPECT_EQ(bankPicture(n).type, 0) << r.role << " " << n;
    // Sixteen tiles of 160x120 make a 4 by 4 grid: 4 * 160 = 640 and 4 * 120 = 480, exactly one
    // screen.
    for (int n = sprite::Title; n <= sprite::Title + 15; ++n) {
        EXPECT_EQ(bankPicture(n).width, 160) << n;
        EXPECT_EQ(bankPicture(n).height, 120) << n;
    }
}

TEST(GeneratedBank, SizesFitTheirPlaces) {
    // One row of the table below: the condition is already worked out when the row is built, and
    // the text is what a failure prints.
    struct Check {
        const char* what;
        bool ok;
    };
    auto w = [](int n) { return bankPicture(n).width; };
    auto h = [](int n) { return bankPicture(n).height; };
    // Compares each picture of the inclusive range with the first one, in both width and height.
    auto sameSize = [&](int first, int last) {
        for (int n = first; n <= last; ++n)
            if (w(n) != w(first) || h(n) != h(first)) return false;
        return true;
    };
    // Takes the first number of each pair; its partner is the number right after it.
    auto pairsMatch = [&](std::initializer_list<int> bases) {
        return std::all_of(bases.begin(), bases.end(), [&](int b) { return sameSize(b, b + 1); });
    };
    // The rows are evaluated while the array is initialised. Conditions that need a loop are
    // lambdas called on the spot by the trailing (), so ok holds their result and not the lambda.
    const Check checks[] = {
        // Gun, flash, marks, crosshair.
        {"gun frames share a size", sameSize(sprite::GunAtRest, sprite::GunReloaded)},
        {"gun is 170 high so reloading at y 310 keeps it still", h(sprite::GunAtRest) == 170},
        {"flash centred on the aim point", w(sprite::MuzzleFlash) == 57 && h(sprite::MuzzleFlash) == 57},
        {"miss mark frames share a size", sameSize(sprite::MissMark, sprite::MissMarkEnd)},
        {"crosshair has a centre pixel", w(sprite::Crosshair) % 2 == 1 && h(sprite::Crosshair) % 2 == 1},
        // Drifters stay in their sky bands.
        {"drifters under 40 high", h(sprite::LowCloud) <= 39 && h(sprite::HighCloud) <= 39},
        // Targets.
        {"flight frames share a size", sameSize(sprite::FlightLeft, sprite::FlightRight + 7)},
        {"heads share a size", sameSize(sprite::HeadLeft, sprite::HeadRight + 4)},
        {"carrier frames hold the sparkle area",
         [&] {
             // The height is divided by 8 in whole numbers before doubling, so the remainder is
             // lost: a frame 100 high leaves room for 2 * 12 = 24 rows, not 25. Each of the eight
             // frames must pass.
             for (int n = sprite::Carrier; n <= sprite::Carrier + 7; ++n)
                 if (w(n) < w(sprite::Sparkles + 4) || 2 * (h(n) / 8) < h(sprite::Sparkles + 4)) return false;
             return true;
         }()},
        {"sparkles share a size", sameSize(sprite::Sparkles, sprite::Sparkles + 19)},
        // HUD: each picture ends before the number beside it and above the screen's bottom.
        {"shells side by side", w(sprite::Shell) <= 30 && h(sprite::Shell) <= 70},
        {"digits fit minutes, accuracy and the rows",
         [&] {
             // Digits share the width of the first one, so a changing number keeps its columns.
             // Heights may differ as long as they stay within 36.
             for (int n = sprite::HudDigits; n <= sprite::HudDigits + 9; ++n)
                 if (w(n) > 19 || h(n) > 36 || w(n) != w(sprite::HudDigits)) return false;
             return true;
         }()},
        {"separator before the seconds", w(sprite::HudDash) <= 10 && h(sprite::HudDash) <= 36},
        {"hits label", w(sprite::HitsLabel) <= 116 && h(sprite::HitsLabel) <= 40},
        {"score label", w(sprite::ScoreLabel) <= 79 && h(sprite::ScoreLabel) <= 36},
        {"accuracy label", w(sprite::AccuracyLabel) <= 131 && h(sprite::AccuracyLabel) <= 37},
        {"clock and ammunition", w(sprite::Clock) <= 65 && h(sprite::Clock) <= 40 && w(sprite::Ammunition) <= 65 && h(sprite::Ammunition) <= 40},
        {"notices above the HUD rows", h(sprite::GameOverNotice) <= 326 && h(sprite::ReadyNotice) <= 326 && h(sprite::PausedNotice) <= 326 && w(sprite::GameOverNotice) <= 640},
        // Buttons: pairs of a size, inside the corner where the mouse does not steer.
        {"button pairs", pairsMatch({sprite::MenuButton, sprite::CardButton, sprite::HelpButton, sprite::FullScreenButton, sprite::MinimiseButton, sprite::QuitButton})},
        {"card button", w(sprite::CardButton) <= 32 && h(sprite::CardButton) <= 29},
        {"help button", w(sprite::HelpButton) <= 23 && h(sprite::HelpButton) <= 30},
        {"minimise button", w(sprite::MinimiseButton) <= 29 && h(sprite::MinimiseButton) <= 15},
        {"full-screen button", w(sprite::FullScreenButton) <= 28 && h(sprite::FullScreenButton) <= 28},
        {"quit button", w(sprite::QuitButton) <= 34 && h(sprite::QuitButton) <= 28},
        // Menu pictures stack into the menu and serve as dialog titles.
        {"menu pairs", pairsMatch({sprite::AboutEntry, sprite::ContinueEntry, sprite::DemoEntry, sprite::ExitEntry, sprite::HelpEntry, sprite::NewGameEntry, sprite::OptionsEntry, sprite::PickGameEntry, sprite::TopTenEntry})},
        {"menu pictures under the group-box strip",
         [&] {
             // Only the first picture of each pair is measured; the "menu pairs" row above ties
             // the second one to the same size.
             for (int n : {sprite::AboutEntry, sprite::ContinueEntry, sprite::DemoEntry, sprite::ExitEntry, sprite::HelpEntry, sprite::NewGameEntry, sprite::OptionsEntry, sprite::PickGameEntry, sprite::TopTenEntry})
                 if (h(n) > 27) return false;
             return true;
         }()},
        {"Options title", w(sprite::OptionsTitle) <= 23 * (w(sprite::InterfaceFont + ('W' - 33)) + 1)},
        {"Pick game title", w(sprite::PickGameTitle) <= 320},
        {"Top 10 and About titles", w(sprite::TopTenTitle) <= 300 && w(sprite::AboutTitle) <= 300},
        {"Help title", w(sprite::HelpTitle) <= 470},
        {"tip titles", h(sprite::ShowcaseTitle) <= 33 && w(sprite::ShowcaseTitle) <= 520 && h(sprite::ControlsTitle) <= 33 && w(sprite::ControlsTitle) <= 470},
        // Dialog frame: borders meet their corners and keep the tallest dialog on screen.
        {"frame corners match the borders", w(sprite::DialogTopLeft) == w(sprite::DialogLeftEdge) && h(sprite::DialogTopLeft) == h(sprite::DialogTopEdge) && w(sprite::DialogTopRight) == w(sprite::DialogRightEdge) &&
                                                h(sprite::DialogTopRight) == h(sprite::DialogTopEdge) && w(sprite::DialogBottomLeft) == w(sprite::DialogLeftEdge) && h(sprite::DialogBottomLeft) == h(sprite::DialogBottomEdge) &&
                                                w(sprite::DialogBottomRight) == w(sprite::DialogRightEdge) && h(sprite::DialogBottomRight) == h(sprite::DialogBottomEdge)},
        {"frame fits the tallest dialog", h(sprite::DialogTopEdge) <= 11 && h(sprite::DialogBottomEdge) <= 10},
        // Interface pieces.
        {"frame corners of a style share a size", sameSize(sprite::FrameCorners, sprite::FrameCorners + 3) && sameSize(sprite::FocusedFrameCorners, sprite::FocusedFrameCorners + 3) && sameSize(sprite::PressedFrameCorners, sprite::PressedFrameCorners + 3)},
        {"marks of a kind share a size, under a 20-pixel row",
         sameSize(sprite::CheckBox, sprite::CheckBox + 1) && sameSize(sprite::RadioButton, sprite::RadioButton + 1) && h(sprite::CheckBox) <= 18 && h(sprite::RadioButton) <= 18},
        {"group-box pieces under the title strip",
         h(sprite::GroupBoxTopLeft) <= 8 && h(sprite::GroupBoxTopRight) <= 8 && h(sprite::GroupBoxEdgeAcross) <= 8 && h(sprite::GroupBoxEdgeAcross) == h(sprite::GroupBoxTopLeft) && w(sprite::GroupBoxEdgeDown) == w(sprite::GroupBoxTopLeft)},
        {"scroll arrows inside the 22x21 button",
         w(sprite::ScrollUpArrow) <= 14 && h(sprite::ScrollUpArrow) <= 13 && w(sprite::ScrollDownArrow) <= 14 && h(sprite::ScrollDownArrow) <= 13},
        {"page bullet", w(sprite::PagePictures) <= 16 && h(sprite::PagePictures) <= 16},
    };
    // Reports each failed row and carries on, so one run shows everything that does not fit.
    for (const Check& c : checks) EXPECT_TRUE(c.ok) << c.what;
}

TEST(GeneratedBank, FrameFacesAreOpaque) {
    // The centre of a frame is filled with the colour of the bottom-right corner's top-left pixel,
    // and the edges stretch the corners' outer pixels: they must be drawn, not transparent.
    for (int first : {sprite::FrameCorners, sprite::FocusedFrameCorners, sprite::PressedFrameCorners}) {
        // The four corners of a style are consecutive: first is the top left and first + 3 the
        // bottom right.
        const int br = first + 3;
        // A transparency of 0 means fully opaque.
        EXPECT_EQ(bankPicture(br).transparencyAt(0, 0), 0) << "corner " << br;
        const Picture tl = bankPicture(first);
        // Walks down the rightmost column of the top-left corner, the side that meets the
        // stretched top edge. In the message, br - 3 is the corner's own number again.
        for (int i = 0; i < tl.height; ++i)
            EXPECT_EQ(tl.transparencyAt(tl.width - 1, i), 0) << br - 3 << " row " << i;
    }
}

// Ties the two readers together: what the other tests establish through bankfile holds for the
// game only if its own loader sees the same pictures.
TEST(GeneratedBank, TheGamesLoaderReadsEveryPicture) {
    // Collects whatever the loader reports. Each text is copied into a string of its own, because
    // a string_view does not keep its characters alive after the callback returns.
    std::vector<std::string> messages;
    const auto loaded =
        SpriteBank::load(MARSHFIRE_TEST_BINARY_DIR "/data/640x480",
                         [&](std::string_view, std::string_view text) { messages.emplace_back(text); });
    ASSERT_TRUE(loaded);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
    const auto& bank = generatedBank();
    // Equal counts are required before the loop, so that each n is a valid number on both sides.
    ASSERT_EQ(loaded->spriteCount(), int(bank.spriteEntries.size()));
    for (int n = 0; n < loaded->spriteCount(); ++n) {
        const Sprite* s = loaded->get(n);
        // Must stop the test on null, since the lines below dereference the pointer.
        ASSERT_TRUE(s) << "sprite " << n;
        const Picture p = bankPicture(n);
        EXPECT_EQ(s->type(), p.type) << n;
        EXPECT_EQ(s->width(), p.width) << n;
        EXPECT_EQ(s->height(), p.height) << n;
    }
}
