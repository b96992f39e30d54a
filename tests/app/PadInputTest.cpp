#include "app/PadInput.h"

#include "platform/VirtualKeys.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace {

// Writes down what the controllers' input turned into, one word each: "+K" a key down, "-K" up,
// "steer X Y", "menu".
struct Recorder : PadInput::Sink {
    std::vector<std::string> got;
    void padKeyDown(int key) override { got.push_back("+" + std::to_string(key)); }
    void padKeyUp(int key) override { got.push_back("-" + std::to_string(key)); }
    void padSteer(int x, int y) override {
        got.push_back("steer " + std::to_string(x) + " " + std::to_string(y));
    }
    void padMainMenu() override { got.push_back("menu"); }
    std::vector<std::string> take() { return std::exchange(got, {}); }
};

std::string down(int key) {
    return "+" + std::to_string(key);
}
std::string up(int key) {
    return "-" + std::to_string(key);
}

class PadInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        pads.handle(Event::padConnected(1, true), false, sink);
        pads.handle(Event::padConnected(2, true), false, sink);
    }
    void press(int pad, PadButton b, bool play) {
        pads.handle(Event::padButton(pad, b, true), play, sink);
        pads.handle(Event::padButton(pad, b, false), play, sink);
    }
    void axis(int pad, PadAxis a, int value, bool play) {
        pads.handle(Event::padAxis(pad, a, value), play, sink);
    }

    PadInput pads;
    Recorder sink;
};

TEST_F(PadInputTest, ButtonsAreTheKeysThatDoTheSame) {
    struct Case {
        PadButton button;
        bool play;
        std::vector<std::string> got;
    };
    const Case cases[] = {
        {PadButton::A, true, {down(vk::Return), up(vk::Return)}},
        {PadButton::A, false, {down(vk::Return), up(vk::Return)}},
        {PadButton::B, false, {down(vk::Escape), up(vk::Escape)}},
        {PadButton::X, true, {down(vk::Control), up(vk::Control)}},
        {PadButton::Start, true, {down(vk::Escape), up(vk::Escape)}},
        {PadButton::Back, true, {"menu"}},
        {PadButton::Back, false, {down(vk::Escape), up(vk::Escape)}},
        {PadButton::DPadUp, false, {down(vk::Up), up(vk::Up)}},
        {PadButton::DPadLeft, true, {down(vk::Left), up(vk::Left)}},
        {PadButton::Y, true, {}},
        {PadButton::Guide, false, {}},
    };
    for (const Case& c : cases) {
        press(1, c.button, c.play);
        EXPECT_EQ(sink.take(), c.got) << PadButtonNames[size_t(c.button)] << (c.play ? " in play" : "");
    }
}

TEST_F(PadInputTest, TriggersPressPastTheirMarkAndLetGoBelowTheLowerOne) {
    for (const int value : {10000, 15999, 16000, 30000, 9000, 8000, 7999, 32767})
        axis(1, PadAxis::RightTrigger, value, true);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{down(vk::Return), up(vk::Return), down(vk::Return)}));
    axis(1, PadAxis::LeftTrigger, 20000, true);
    axis(1, PadAxis::LeftTrigger, 0, true);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{down(vk::Control), up(vk::Control)}));
}

TEST_F(PadInputTest, AKeyHeldOnTwoControllersIsHeldUntilBothLetGoAndARemovedOneLetsGo) {
    pads.handle(Event::padButton(1, PadButton::DPadRight, true), true, sink);
    pads.handle(Event::padButton(2, PadButton::DPadRight, true), true, sink);
    pads.handle(Event::padButton(1, PadButton::DPadRight, false), true, sink);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{down(vk::Right)}));
    // Pulled out while holding the D-pad, the stick pushed and the trigger pressed.
    pads.handle(Event::padButton(2, PadButton::DPadUp, true), true, sink);
    axis(2, PadAxis::RightTrigger, 32767, true);
    axis(2, PadAxis::LeftX, 32767, true);
    sink.take();
    pads.handle(Event::padConnected(2, false), true, sink);
    std::vector<std::string> got = sink.take();
    std::sort(got.begin(), got.end());
    std::vector<std::string> wanted{up(vk::Return), up(vk::Right), up(vk::Up), "steer 0 0"};
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(got, wanted);
    EXPECT_EQ(pads.connected(), 1);
    // A button released on a controller that was never seen pressing it gives nothing.
    pads.handle(Event::padButton(1, PadButton::A, false), true, sink);
    EXPECT_TRUE(sink.take().empty());
}

TEST_F(PadInputTest, TheStickSteersInProportionBeyondItsDeadZone) {
    struct Case {
        int x, y;
        std::array<int, 2> steer;
    };
    const Case cases[] = {
        {0, 0, {0, 0}},
        {7999, 0, {0, 0}},
        {-5000, 5000, {0, 0}}, // 7071 from the middle: still inside
        {8100, 0, {50, 0}},    // just past it: the slowest turn
        {20384, 0, {288, 0}},  // half way out
        {32767, 0, {1000, 0}},
        {-32768, 0, {-1000, 0}},
        {0, 32767, {0, 1000}},
        {23170, 23170, {707, 707}}, // a full push along the diagonal
        {32767, 32767, {707, 707}},
    };
    for (const Case& c : cases) EXPECT_EQ(PadInput::steering(c.x, c.y), c.steer) << c.x << "," << c.y;

    axis(1, PadAxis::LeftX, 32767, true);
    axis(1, PadAxis::LeftY, 0, true);
    // The other controller's smaller push does not take over.
    axis(2, PadAxis::LeftX, -9000, true);
    axis(1, PadAxis::LeftX, 0, true);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{"steer 1000 0", "steer -52 0"}));
    // The right stick does not steer.
    axis(1, PadAxis::RightX, 32767, true);
    EXPECT_TRUE(sink.take().empty());
    // Out of play the steering stops.
    pads.tick(45, false, sink);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{"steer 0 0"}));
}

TEST_F(PadInputTest, InMenusTheStickTapsItsDirectionAndRepeatsWhileHeld) {
    axis(1, PadAxis::LeftY, 20000, false);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{down(vk::Down), up(vk::Down)}));
    // Held: again after the delay, then at the repeat's pace.
    pads.tick(PadInput::RepeatDelayMs - 1, false, sink);
    EXPECT_TRUE(sink.take().empty());
    pads.tick(1, false, sink);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{down(vk::Down), up(vk::Down)}));
    pads.tick(PadInput::RepeatMs, false, sink);
    EXPECT_EQ(sink.take().size(), 2u);
    // Across wins when it is pushed further; back to the middle, nothing more.
    axis(1, PadAxis::LeftX, -25000, false);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{down(vk::Left), up(vk::Left)}));
    axis(1, PadAxis::LeftY, 0, false);
    axis(1, PadAxis::LeftX, 0, false);
    pads.tick(1000, false, sink);
    EXPECT_TRUE(sink.take().empty());
}

TEST_F(PadInputTest, LosingTheFocusLetsGoOfEverything) {
    pads.handle(Event::padButton(1, PadButton::A, true), true, sink);
    axis(2, PadAxis::LeftX, 32767, true);
    sink.take();
    pads.releaseAll(sink);
    EXPECT_EQ(sink.take(), (std::vector<std::string>{up(vk::Return), "steer 0 0"}));
    // The release that comes later is not a second one.
    pads.handle(Event::padButton(1, PadButton::A, false), true, sink);
    EXPECT_TRUE(sink.take().empty());
}

} // namespace
