/*
 * Feeds platform events to the window and compares the calls that the probe screen receives, each
 * recorded as a name and two numbers. Between the two, the window keeps some events for itself
 * (drags, Alt combinations, F11), translates others (the clipboard keys) and passes on the rest.
 * It remembers held keys and buttons from one event to the next, so the order of events matters,
 * and a table row can affect the next one unless it lets go of its keys or the loop resets them.
 */
#include "AppFixture.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/KeyCommand.h"

namespace {
using WindowProc = AppFixture;
using Call = ProbeScreen::Call;
using T = Event::Type;

TEST_F(WindowProc, TopElevenRowsStartADragAndNeverReachTheScreen) {
    struct Case {
        int y;
        bool reachesScreen;
    };
    // Rows 10 and 11 lie on either side of the edge. A press in rows 0 to 10 starts a drag, and
    // its release ends the drag without being reported either.
    for (const Case& c : {Case{0, false}, Case{10, false}, Case{11, true}, Case{479, true}}) {
        probe->calls.clear();
        deliverMouse(T::LeftDown, 100, c.y);
        EXPECT_EQ(app->window().dragging(), !c.reachesScreen) << "y " << c.y;
        deliverMouse(T::LeftUp, 100, c.y);
        const std::vector<Call> expected =
            c.reachesScreen ? std::vector<Call>{{"mouseDown", 100, c.y}, {"mouseUp", 100, c.y}}
                            : std::vector<Call>{};
        EXPECT_EQ(probe->calls, expected) << "y " << c.y;
        EXPECT_FALSE(app->window().dragging());
    }
}

TEST_F(WindowProc, MouseMessagesReachTheirOperationsInOrder) {
    // Row 6 lies in the drag strip, yet the move arrives: the strip holds back presses, not moves.
    // Nine events make ten calls, because a move with the left button held is reported twice, as
    // drag and then as move. A double click replaces the second mouseDown and still has its own
    // mouseUp.
    deliverMouse(T::MouseMove, 5, 6);
    deliverMouse(T::LeftDown, 20, 30);
    deliverMouse(T::MouseMove, 21, 31);
    deliverMouse(T::LeftUp, 21, 31);
    deliverMouse(T::LeftDouble, 21, 31);
    deliverMouse(T::LeftUp, 21, 31);
    deliverMouse(T::MouseMove, 22, 32);
    deliverMouse(T::RightDown, 40, 50);
    deliverMouse(T::RightUp, 41, 51);
    const std::vector<Call> expected = {
        {"move", 5, 6},        {"mouseDown", 20, 30}, {"drag", 21, 31},    {"move", 21, 31},
        {"mouseUp", 21, 31},   {"double", 21, 31},    {"mouseUp", 21, 31}, {"move", 22, 32},
        {"rightDown", 40, 50}, {"rightUp", 41, 51},
    };
    EXPECT_EQ(probe->calls, expected);
}

TEST_F(WindowProc, ClipboardKeyCombinationsAreTranslated) {
    struct Case {
        const char* name;
        std::vector<Event> keys;
        int expected; // the code of the last key-down
    };
    const int ctrl = vk::Control, shift = vk::Shift, ins = vk::Insert, del = vk::Delete;
    // Ctrl wins over Shift when both are held with Insert. A modifier counts while it is down, so
    // releasing it first leaves the plain key.
    const Case cases[] = {
        {"Ctrl+Insert", {Event::keyDown(ctrl), Event::keyDown(ins)}, KEY_COPY},
        {"Shift+Insert", {Event::keyDown(shift), Event::keyDown(ins)}, KEY_PASTE},
        {"Ctrl+Shift+Insert", {Event::keyDown(ctrl), Event::keyDown(shift), Event::keyDown(ins)}, KEY_COPY},
        {"Shift+Delete", {Event::keyDown(shift), Event::keyDown(del)}, KEY_CUT},
        {"Ctrl+C", {Event::keyDown(ctrl), Event::keyDown('C')}, KEY_COPY},
        {"Ctrl+V", {Event::keyDown(ctrl), Event::keyDown('V')}, KEY_PASTE},
        {"Ctrl+X", {Event::keyDown(ctrl), Event::keyDown('X')}, KEY_CUT},
        {"Ctrl+Delete stays Delete", {Event::keyDown(ctrl), Event::keyDown(del)}, del},
        {"Insert alone", {Event::keyDown(ins)}, ins},
        {"Ctrl released first", {Event::keyDown(ctrl), Event::keyUp(ctrl), Event::keyDown(ins)}, ins},
        {"Shift released first", {Event::keyDown(shift), Event::keyUp(shift), Event::keyDown(del)}, del},
        {"Shift+C", {Event::keyDown(shift), Event::keyDown('C')}, 'C'},
    };
    for (const Case& c : cases) {
        // Release both modifiers between cases.
        deliver(Event::keyUp(ctrl));
        deliver(Event::keyUp(shift));
        // Without this, back() below could return a key-down of the row before.
        probe->calls.clear();
        for (const Event& e : c.keys) deliver(e);
        const auto downs = probe->callsNamed("keyDown");
        // Stops the test here, as back() on an empty vector is undefined.
        ASSERT_FALSE(downs.empty()) << c.name;
        EXPECT_EQ(downs.back().a, c.expected) << c.name;
    }
}

TEST_F(WindowProc, KeyUpCarriesTheUntranslatedKey) {
    deliver(Event::keyDown(vk::Control));
    deliver(Event::keyDown(vk::Insert));
    // Insert went down as KEY_COPY but comes up as vk::Insert, so a screen can't pair presses and
    // releases by code.
    deliver(Event::keyUp(vk::Insert));
    EXPECT_EQ(probe->callsNamed("keyUp"), (std::vector<Call>{{"keyUp", vk::Insert, 0}}));
}

TEST_F(WindowProc, NumLockSwallowsTheKeypadDigits) {
    platform.setNumLock(true);
    for (int d = 0; d <= 9; ++d) deliver(Event::keyDown(vk::numpad(d)));
    EXPECT_TRUE(probe->callsNamed("keyDown").empty());
    // Num Lock holds back the digits' key-downs; their releases still arrive.
    deliver(Event::keyUp(vk::numpad(8)));
    EXPECT_EQ(probe->callsNamed("keyUp").size(), 1u);
    deliver(Event::keyDown(vk::Up)); // what the platform sends for keypad 8 with Num Lock off
    deliver(Event::keyDown(vk::Multiply));
    platform.setNumLock(false);
    deliver(Event::keyDown(vk::numpad(8)));
    // The full list also shows that the ten swallowed digits are not delivered later, and that
    // switching Num Lock off counts from the next key.
    EXPECT_EQ(probe->callsNamed("keyDown"),
              (std::vector<Call>{
                  {"keyDown", vk::Up, 0}, {"keyDown", vk::Multiply, 0}, {"keyDown", vk::numpad(8), 0}}));
}

TEST_F(WindowProc, AltF10AndWhatIsPressedWithAltAreTheDesktops) {
    struct Case {
        const char* name;
        std::vector<Event> keys;
        std::vector<Call> reaching; // the key calls the screen gets
    };
    const int alt = vk::Menu, f10 = vk::F10, tab = vk::Tab, enter = vk::Return, left = vk::Left;
    // Each row ends with Alt up or forgotten, so the next one starts without it; a new row must do
    // the same. The closing Enter proves this: were Alt still taken as held, it would switch to
    // full screen and not reach the screen. Tab's release arrives although its press was kept
    // back.
    const Case cases[] = {
        {"Alt", {Event::keyDown(alt), Event::keyUp(alt)}, {}},
        {"F10", {Event::keyDown(f10), Event::keyUp(f10)}, {}},
        {"Alt+Tab",
         {Event::keyDown(alt), Event::keyDown(tab), Event::keyUp(tab), Event::keyUp(alt),
          Event::keyDown(enter)},
         {{"keyUp", tab, 0}, {"keyDown", enter, 0}}},
        // A key held before Alt still comes up, or it would stay held.
        {"Left, then Alt",
         {Event::keyDown(left), Event::keyDown(alt), Event::keyUp(left), Event::keyUp(alt)},
         {{"keyDown", left, 0}, {"keyUp", left, 0}}},
        // The window that takes the focus gets Alt's release.
        {"Alt+Tab and back",
         {Event::keyDown(alt), Event::keyDown(tab), Event::activate(false), Event::activate(true),
          Event::keyDown(enter)},
         {{"keyDown", enter, 0}}},
    };
    for (const Case& c : cases) {
        probe->calls.clear();
        for (const Event& e : c.keys) deliver(e);
        std::vector<Call> keys;
        // Other calls may be recorded as well, so just the key calls are compared.
        for (const Call& call : probe->calls)
            if (call.what == "keyDown" || call.what == "keyUp") keys.push_back(call);
        EXPECT_EQ(keys, c.reaching) << c.name;
    }
}

TEST_F(WindowProc, AltEnterAndF11SwitchFullScreenAsTheEnlargeButtonDoes) {
    struct Case {
        const char* name;
        std::vector<Event> keys;
        bool fullScreen;
        std::vector<Call> reaching;
    };
    const int alt = vk::Menu, f11 = vk::F11, enter = vk::Return;
    // Unlike Tab above, Enter is kept back on release too, even when Alt has gone up before it.
    // Three F11 presses without a release switch once; two full presses switch there and back.
    const Case cases[] = {
        {"Alt+Enter",
         {Event::keyDown(alt), Event::keyDown(enter), Event::keyUp(enter), Event::keyUp(alt)},
         true,
         {}},
        // Released in the other order, Enter's release still stays away from the screen.
        {"Alt+Enter, Alt first",
         {Event::keyDown(alt), Event::keyDown(enter), Event::keyUp(alt), Event::keyUp(enter)},
         true,
         {}},
        {"F11", {Event::keyDown(f11), Event::keyUp(f11)}, true, {}},
        // A held key's repeats do not switch back and forth.
        {"F11 held",
         {Event::keyDown(f11), Event::keyDown(f11), Event::keyDown(f11), Event::keyUp(f11)},
         true,
         {}},
        {"F11 twice",
         {Event::keyDown(f11), Event::keyUp(f11), Event::keyDown(f11), Event::keyUp(f11)},
         false,
         {}},
        {"Enter alone",
         {Event::keyDown(enter), Event::keyUp(enter)},
         false,
         {{"keyDown", enter, 0}, {"keyUp", enter, 0}}},
    };
    for (const Case& c : cases) {
        // Each row toggles, so it must start windowed. The window's mode and the stored option are
        // separate and both need the reset.
        app->window().setDisplayMode(0);
        app->options().setFullScreen(0);
        probe->calls.clear();
        for (const Event& e : c.keys) deliver(e);
        EXPECT_EQ(app->window().fullScreen(), c.fullScreen) << c.name;
        EXPECT_EQ(platform.fullScreen(), c.fullScreen) << c.name;
        // The option has to follow the window, because start-up reads it to choose the mode.
        EXPECT_EQ(app->options().fullScreen(), c.fullScreen ? 1 : 0) << c.name;
        std::vector<Call> keys;
        for (const Call& call : probe->calls)
            if (call.what == "keyDown" || call.what == "keyUp") keys.push_back(call);
        EXPECT_EQ(keys, c.reaching) << c.name;
    }
}

TEST_F(WindowProc, CharactersGoToTheScreen) {
    // Characters have a call of their own: one "char" with the lower-case code arrives, and no
    // keyDown.
    deliver(Event::character('q'));
    EXPECT_EQ(probe->calls, (std::vector<Call>{{"char", 'q', 0}}));
}
} // namespace
