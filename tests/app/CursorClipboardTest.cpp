/*
 * Checks the window's cursor and clipboard calls against the state of the headless platform. A
 * test acts through the window or the application's own clipboard buffer and reads the outcome
 * from the platform, or prepares the platform's clipboard and reads it through the window. Text
 * calls report the number of characters without the terminator, and 0 when nothing was copied.
 */
#include "AppFixture.h"

#include <cstring>

namespace {
using CursorAndClipboard = AppFixture;

TEST_F(CursorAndClipboard, HidingTheCursorConfinesItAndShowingFreesIt) {
    app->window().setCursorVisible(1, 1);
    EXPECT_TRUE(platform.cursorVisible());
    EXPECT_FALSE(platform.cursorConfined());
    // The first argument shows or hides the cursor, the second asks for confinement while it is
    // hidden.
    app->window().setCursorVisible(0, 1);
    EXPECT_FALSE(platform.cursorVisible());
    EXPECT_TRUE(platform.cursorConfined());
    app->window().setCursorVisible(1, 1);
    EXPECT_TRUE(platform.cursorVisible());
    EXPECT_FALSE(platform.cursorConfined());
    // Hidden but not to be confined, or hidden in full-screen: free.
    app->window().setCursorVisible(0, 0);
    EXPECT_FALSE(platform.cursorConfined());
    app->window().setCursorVisible(1, 1);
    app->window().setDisplayMode(1);
    app->window().setCursorVisible(0, 1);
    EXPECT_FALSE(platform.cursorVisible());
    EXPECT_FALSE(platform.cursorConfined());
}

TEST_F(CursorAndClipboard, RepeatingTheShownStateChangesNoDisplayCount) {
    app->window().setCursorVisible(1, 1);
    app->window().setCursorVisible(1, 1);
    app->window().setCursorVisible(0, 1);
    EXPECT_FALSE(platform.cursorVisible()); // one step down from one step up
    // If this repeated hide were counted, the single show after it would not be enough to bring
    // the cursor back.
    app->window().setCursorVisible(0, 1);
    app->window().setCursorVisible(1, 1);
    EXPECT_TRUE(platform.cursorVisible());
}

TEST_F(CursorAndClipboard, DeactivationReleasesAHiddenCursorAndActivationHoldsItAgain) {
    app->window().setCursorVisible(0, 1);
    deliver(Event::activate(false));
    EXPECT_FALSE(platform.cursorConfined());
    deliver(Event::activate(true));
    EXPECT_TRUE(platform.cursorConfined());
}

TEST_F(CursorAndClipboard, CursorPositionIsInClientCoordinatesWhenWindowed) {
    const Point w = platform.windowPos();
    app->window().setCursorPosition(10, 20);
    // The window starts centred at (192, 144), so client (10, 20) is (202, 164) on the desktop; in
    // full-screen the offset falls away.
    EXPECT_EQ(platform.cursorPos(), (Point{w.x + 10, w.y + 20}));
    EXPECT_EQ(app->window().cursorPosition(), (Point{10, 20}));
    app->window().setDisplayMode(1);
    app->window().setCursorPosition(10, 20);
    EXPECT_EQ(platform.cursorPos(), (Point{10, 20}));
    EXPECT_EQ(app->window().cursorPosition(), (Point{10, 20}));
}

TEST_F(CursorAndClipboard, GetClipboardTextCopiesAtMostMaxAndTerminates) {
    platform.setClipboardContent("abcdefgh");
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(app->window().clipboardText(buffer, 5), 5);
    // Five characters and the terminator take six bytes. The length is given to keep the zero in
    // the comparison, and the x after them shows that nothing further was written.
    EXPECT_EQ(std::string(buffer, 6), std::string("abcde\0", 6));
    EXPECT_EQ(buffer[6], 'x');

    EXPECT_EQ(app->window().clipboardText(buffer, 15), 8);
    EXPECT_STREQ(buffer, "abcdefgh");
    // max beyond the buffer is cut to what it holds.
    char small[4];
    EXPECT_EQ(app->window().clipboardText(small, 100), 3);
    EXPECT_STREQ(small, "abc");
}

TEST_F(CursorAndClipboard, ClipboardFailuresGiveZero) {
    char buffer[8] = "keep";
    platform.setClipboardContent("abc");
    EXPECT_EQ(app->window().clipboardText({}, 5), 0);
    EXPECT_EQ(app->window().clipboardText(buffer, 0), 0);
    // With no room asked for, the buffer is not touched, while the empty clipboard below does
    // write a terminator, turning keep into an empty string.
    EXPECT_STREQ(buffer, "keep");
    platform.setClipboardContent("");
    EXPECT_EQ(app->window().clipboardText(buffer, 5), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(app->window().setClipboardText(nullptr, 3), 0);
    platform.setClipboardAvailable(false);
    EXPECT_EQ(app->window().clipboardText(buffer, 5), 0);
    // A length of 0 means the whole text, so 3 would come back if the clipboard were available.
    EXPECT_EQ(app->window().setClipboardText("abc", 0), 0);
}

TEST_F(CursorAndClipboard, SetClipboardTextTakesLenOrTheWholeText) {
    struct Case {
        const char* src;
        int len;
        const char* stored;
    };
    for (const Case& c : {Case{"hello", 3, "hel"}, Case{"hello", 0, "hello"}, Case{"hello", -1, "hello"},
                          Case{"hi", 10, "hi"}}) {
        EXPECT_EQ(app->window().setClipboardText(c.src, c.len), int(std::strlen(c.stored)))
            << c.src << " " << c.len;
        EXPECT_EQ(platform.clipboardContent(), c.stored);
    }
}

TEST_F(CursorAndClipboard, BufferRoundTripsThroughTheClipboard) {
    std::strcpy(app->clipboardBuffer(), "copied text");
    EXPECT_EQ(app->copyFromBuffer(), 11);
    // The paste is cut at clipboardCapacity() characters and the terminator sits at that index, so
    // the buffer needs one byte more than its capacity.
    platform.setClipboardContent(std::string(3000, 'z'));
    EXPECT_EQ(app->pasteToBuffer(), Application::clipboardCapacity());
    EXPECT_EQ(app->clipboardBuffer()[Application::clipboardCapacity()], '\0');
}
} // namespace
