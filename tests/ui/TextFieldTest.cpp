/*
 * Drives a text field with characters, keys, clicks and ticks, then checks its text, its cursor,
 * the part of the text in view and the pixels it draws. The fixture places an empty field before
 * each test, and expectWindow compares cursor, first and count with the expected numbers. Those
 * are character positions while the width limit is in pixels, so the expected windows follow from
 * the glyph widths of the test bank. The caret tests depend on order: focus first, then ticks,
 * then draw.
 */
#include "ui/widgets/TextField.h"

#include "WidgetFixture.h"
#include "platform/VirtualKeys.h"
#include "render/ColourFunctions.h"

#include <string>

namespace {

using namespace uitest;

// Glyphs of the test bank are 3 wide and advance by 4, a space by 9. A field 30 wide keeps its
// visible characters below 25 pixels: six glyphs.
struct TextFieldTest : WidgetFixture {
    // This 25 is the capacity in characters; the 25 pixels of room come from the placed width.
    TextField field{&theme, 25};
    // Placing an empty text also turns replaceOnType on, so every test starts in that state unless
    // it places the field again.
    void SetUp() override { field.placeField(Rect::fromSize(0, 0, 30, 20), ""); }
    // The cast keeps bytes above 127 positive where char is signed.
    void type(std::string_view text) {
        for (const char c : text) field.onChar(static_cast<unsigned char>(c));
    }
    [[nodiscard]] std::string visible() const {
        return std::string(field.text().substr(size_t(field.first()), size_t(field.count())));
    }
    // Besides the given numbers, this checks rules that must hold at any step: the shown text is
    // strictly narrower than the room (six glyphs take 24 of 25), and the cursor lies between
    // first and first + count, both ends included.
    void expectWindow(int cursor, int first, int count, const char* step) {
        EXPECT_EQ(field.cursor(), cursor) << step;
        EXPECT_EQ(field.first(), first) << step;
        EXPECT_EQ(field.count(), count) << step;
        EXPECT_LT(field.visibleWidth(), field.room()) << step;
        EXPECT_GE(field.cursor(), field.first()) << step;
        EXPECT_LE(field.cursor(), field.first() + field.count()) << step << ": the caret stays in the window";
    }
};

TEST_F(TextFieldTest, PlacedWithATextItTypesAfterItAndPlacedEmptyTheFirstCharacterReplaces) {
    field.placeField(Rect::fromSize(0, 0, 100, 20), "Ann");
    EXPECT_FALSE(field.replaceOnType());
    EXPECT_EQ(field.cursor(), 3);
    type("e");
    EXPECT_EQ(field.text(), "Anne");

    TextField proposed(&theme, 25);
    proposed.placeField(Rect::fromSize(0, 0, 100, 20), "");
    EXPECT_TRUE(proposed.replaceOnType());
    EXPECT_EQ(proposed.state(), WidgetState::Normal);
    proposed.onKeyDown(vk::Left);
    EXPECT_FALSE(proposed.replaceOnType()) << "any key ends the proposal";
}

// The return value says whether the character was handled, not whether it was inserted: 'z' gives
// true but leaves the text alone. 31 and 123 lie just outside the range from space to 'z', and
// 0x7f stays refused even when the allowed list names it.
TEST_F(TextFieldTest, CharactersOutsideTheRangeAreNotHandledAndForbiddenOnesAreSwallowed) {
    EXPECT_FALSE(field.onChar(31));
    EXPECT_FALSE(field.onChar(123));
    field.setAllowedChars("abc\x7f");
    EXPECT_TRUE(field.onChar('z'));
    EXPECT_TRUE(field.onChar('b'));
    EXPECT_FALSE(field.allowed(0x7f));
    EXPECT_EQ(field.text(), "b");
    // The list still holds a, b and c, so g and e fall out and the cursor ends after the five
    // characters kept.
    field.setText("cabbage");
    EXPECT_EQ(field.text(), "cabba") << "setText drops what may not be typed";
    EXPECT_EQ(field.cursor(), 5);
}

TEST_F(TextFieldTest, AFullFieldSwallowsMoreAndPasteStopsAtTheCapacity) {
    TextField small(&theme, 4);
    small.placeField(Rect::fromSize(0, 0, 200, 20), "ab");
    // Two places are free, so c and d go in and the rest is dropped; a shortened paste still
    // returns true, an empty one false.
    EXPECT_TRUE(small.paste("cdefg"));
    EXPECT_EQ(small.text(), "abcd");
    EXPECT_TRUE(small.onChar('x'));
    EXPECT_EQ(small.text(), "abcd");
    EXPECT_FALSE(small.paste(""));
}

TEST_F(TextFieldTest, TypingAtTheEndScrollsOneCharacterPerCharacter) {
    type("abcdef");
    expectWindow(6, 0, 6, "six fit");
    // Seven glyphs need 28 pixels, so the window gives up its first character and is back at 24.
    type("g");
    expectWindow(7, 1, 6, "the seventh scrolls by one");
    EXPECT_EQ(visible(), "bcdefg");
    type("hi");
    expectWindow(9, 3, 6, "two more");
    EXPECT_EQ(visible(), "defghi");
}

TEST_F(TextFieldTest, AWideCharacterAtTheEndKeepsTheCaretInView) {
    type("abcde");
    type(" "); // 9 pixels: 20 + 9 does not fit
    EXPECT_EQ(field.text(), "abcde ");
    EXPECT_EQ(field.cursor(), 6);
    // Dropping a leaves 16 + 9 = 25, still not below the room, so first has to be at least 2 here.
    // The test leaves the exact window open and checks the limits.
    EXPECT_LE(field.cursor(), field.first() + field.count());
    EXPECT_LT(field.visibleWidth(), field.room());
}

TEST_F(TextFieldTest, KeyCommandsMoveTheCursorAndTheWindow) {
    type("abcdefghij"); // window "efghij"
    struct Step {
        int key;
        bool handled;
        const char* text;
        int cursor, first, count;
        const char* what;
    };
    // Each row starts from the state the row before it left, so rows can't be reordered or removed
    // alone. Note the difference in handled: Left and Right at an end stay put but return true,
    // while Home, End and Backspace with nothing to do return false.
    const Step steps[] = {
        {vk::End, false, "abcdefghij", 10, 4, 6, "End at the end is not handled"},
        {vk::Left, true, "abcdefghij", 9, 4, 6, "Left"},
        {vk::Home, true, "abcdefghij", 0, 0, 6, "Home"},
        {vk::Home, false, "abcdefghij", 0, 0, 6, "Home at 0 is not handled"},
        {vk::Back, false, "abcdefghij", 0, 0, 6, "Backspace at 0 is not handled"},
        {vk::Delete, true, "bcdefghij", 0, 0, 6, "Delete removes at the cursor"},
        {vk::Left, true, "bcdefghij", 0, 0, 6, "Left at 0 stays"},
        {vk::Right, true, "bcdefghij", 1, 0, 6, "Right"},
        {vk::Back, true, "cdefghij", 0, 0, 6, "Backspace removes before the cursor"},
        {vk::End, true, "cdefghij", 8, 2, 6, "End shows the tail"},
        {vk::Delete, true, "cdefghij", 8, 2, 6, "Delete at the end is still handled"},
        {vk::Right, true, "cdefghij", 8, 2, 6, "Right at the end stays"},
        {vk::Space, true, "cdefghij", 8, 2, 6, "Fire is taken and does nothing"},
        {vk::F1, false, "cdefghij", 8, 2, 6, "other keys are left to the screen"},
    };
    for (const Step& s : steps) {
        EXPECT_EQ(field.onKeyDown(s.key), s.handled) << s.what;
        EXPECT_EQ(field.text(), s.text) << s.what;
        expectWindow(s.cursor, s.first, s.count, s.what);
    }
}

TEST_F(TextFieldTest, RightPastTheWindowScrollsItAndBackspacingKeepsTheWindowFull) {
    type("abcdefghij");
    // Typing leaves the window at the tail, so Home brings it back to the start before the steps
    // to the right.
    field.onKeyDown(vk::Home);
    for (int i = 0; i < 6; ++i) field.onKeyDown(vk::Right);
    expectWindow(6, 0, 6, "at the window's end");
    field.onKeyDown(vk::Right);
    // From position 5 just "fghij" is left, which is why count is 5 although six glyphs would fit.
    expectWindow(7, 5, 5, "one further jumps by five");
    field.onKeyDown(vk::End);
    for (int i = 0; i < 8; ++i) field.onKeyDown(vk::Back);
    EXPECT_EQ(field.text(), "ab");
    // If first stayed where End had put it, the two remaining characters would lie left of the
    // window.
    expectWindow(2, 0, 2, "the remaining text is shown again");
}

TEST_F(TextFieldTest, AClickPutsTheCursorBetweenTheCharactersUnderIt) {
    type("abcdef");
    // Characters start at x = 5 and end at 9, 13, 17, ...
    const std::pair<int, int> clicks[] = {{0, 0},  {8, 0},  {9, 1},  {12, 1},
                                          {13, 2}, {28, 5}, {29, 6}, {90, 6}};
    // The expected cursor is (x - 5) / 4 in whole numbers, held between 0 and 6: x = 28 gives 23 /
    // 4 = 5, x = 29 gives 6, and x = 90 is held at 6.
    for (const auto& [x, cursor] : clicks) {
        EXPECT_TRUE(field.onMouseDown(x, 5));
        EXPECT_EQ(field.cursor(), cursor) << "x " << x;
    }
}

TEST_F(TextFieldTest, CopyAndCutHandTheTextOverTerminated) {
    std::array<char, 8> buffer{};
    EXPECT_FALSE(field.copy(buffer)) << "nothing to copy";
    type("abcdefghij");
    // Eight bytes hold seven characters and the terminator. The field itself keeps all ten, as the
    // cut below shows.
    EXPECT_TRUE(field.copy(buffer));
    EXPECT_STREQ(buffer.data(), "abcdefg") << "cut to the destination with its terminator";
    std::array<char, 32> big{};
    EXPECT_TRUE(field.cut(big));
    EXPECT_STREQ(big.data(), "abcdefghij");
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.cursor(), 0);
    EXPECT_TRUE(field.isChanged());
}

TEST_F(TextFieldTest, TheCaretBlinksOnlyWhileFocused) {
    field.tick();
    EXPECT_EQ(field.blink(), 10) << "a field without the focus does not blink";
    field.setState(WidgetState::Focused);
    // Taking the focus marks the field changed; without this draw the first tick would count as a
    // redraw.
    field.draw(surface);
    int shown = 0, redraws = 0;
    for (int t = 0; t < 42; ++t) {
        field.tick();
        shown += field.blink() < 0;
        if (field.isChanged()) {
            ++redraws;
            field.draw(surface);
        }
    }
    // Within the 42 ticks the caret shows after ticks 11 to 20 and again after 33 to 42.
    EXPECT_EQ(shown, 20) << "ten ticks of every twenty-two";
    EXPECT_EQ(redraws, 3) << "the caret appears after 11 ticks, goes after 21, appears again after 33";
}

TEST_F(TextFieldTest, DrawsTheVisibleTextTheOutlineAndTheCaretAfterTheCursor) {
    type("abc");
    field.onKeyDown(vk::Left);
    // The focus must come before the loop below, since blink does not count down without it and
    // the loop would never end.
    field.setState(WidgetState::Focused);
    while (field.blink() >= 0) field.tick();
    field.draw(surface);
    const uint32_t outline = withBrightness(theme.rampBase[2], 96);
    EXPECT_EQ(surface.getPixel(0, 0), outline);
    EXPECT_EQ(surface.getPixel(29, 19), outline);
    const int caret = 5 + 2 * 4;
    EXPECT_EQ(field.caretX(), caret);
    // Row 10 lies below the glyph ink, which fills rows 2 to 6, so a match here can't come from a
    // letter.
    EXPECT_EQ(surface.getPixel(caret, 10), outline);
    EXPECT_NE(surface.getPixel(caret + 2, 10), outline);
    EXPECT_FALSE(field.isChanged());

    field.setState(WidgetState::Hidden);
    field.draw(surface);
    EXPECT_EQ(surface.getPixel(0, 0), theme.panelColour) << "a hidden field is only its background";
}

TEST_F(TextFieldTest, ACaretAndDigitsTypedAreDrawnAsTypedAndTheCaretFollowsThem) {
    type("^012");
    field.setState(WidgetState::Focused);
    while (field.blink() >= 0) field.tick();
    field.draw(surface);
    const int textRow = 2 + 2; // the line's top, (0 + 19 - 14) / 2, and a row inside the glyphs
    std::string ink;
    // Four glyphs of three ink columns and one gap cover x = 5 to 20; the loop stops just before
    // the caret at 21.
    for (int x = 5; x < 21; ++x) ink += surface.getPixel(x, textRow) == TextColour[0] ? '#' : '.';
    EXPECT_EQ(ink, "###.###.###.###.") << "four glyphs where the caret's end of the text is";
    EXPECT_EQ(field.caretX(), 5 + 4 * 4);
    EXPECT_EQ(surface.getPixel(field.caretX(), 10), withBrightness(theme.rampBase[2], 96))
        << "caret after the text";
}

} // namespace
