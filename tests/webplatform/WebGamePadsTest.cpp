/*
 * Feeds made-up controller states to WebGamePads and compares the events that come out. The state
 * of each controller is kept between looks, so a test uses one WebGamePads object throughout, and
 * each step depends on the ones before it. Further tests check the button table and the scaling of
 * sticks and triggers on their own.
 */
#include "platform/web/WebGamePads.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
using T = Event::Type;

// The four event fields that the tests compare.
struct Seen {
    T type;
    int pad;
    int key;
    int code;
};

// Plays one look at the controllers: begin(), saw() for each one present, then end(). A controller
// left out of looks counts as gone; with an empty list only end() receives the event list, so the
// removals come from there. The order of the three calls matters for that reason.
std::vector<Seen> lookAt(WebGamePads& pads, std::initializer_list<std::pair<int, WebGamePads::Look>> looks) {
    std::vector<Event> out;
    pads.begin();
    for (const auto& [index, look] : looks) pads.saw(index, look, out);
    pads.end(out);
    std::vector<Seen> seen;
    for (const Event& e : out) seen.push_back({e.type, e.pad, e.key, e.code});
    return seen;
}

// Comparing two vectors of Seen finds this operator through the namespace of Seen, so it has to
// stay in the same one.
bool operator==(const Seen& a, const Seen& b) {
    return a.type == b.type && a.pad == b.pad && a.key == b.key && a.code == b.code;
}
} // namespace

TEST(WebGamePads, StandardLayoutButtonsAreOurs) {
    // Places 6 and 7 are the triggers in the standard gamepad layout; they are reported as axis
    // values and so have no button. 17 and -1 lie outside the table.
    const std::pair<int, std::optional<PadButton>> cases[] = {
        {0, PadButton::A},
        {1, PadButton::B},
        {2, PadButton::X},
        {3, PadButton::Y},
        {4, PadButton::LeftShoulder},
        {5, PadButton::RightShoulder},
        {6, std::nullopt},
        {7, std::nullopt},
        {8, PadButton::Back},
        {9, PadButton::Start},
        {10, PadButton::LeftStick},
        {11, PadButton::RightStick},
        {12, PadButton::DPadUp},
        {13, PadButton::DPadDown},
        {14, PadButton::DPadLeft},
        {15, PadButton::DPadRight},
        {16, PadButton::Guide},
        {17, std::nullopt},
        {-1, std::nullopt},
    };
    for (const auto& [index, button] : cases) EXPECT_EQ(WebGamePads::buttonOf(index), button) << index;
}

TEST(WebGamePads, PositionsBecomeTheDesktopsAxisValues) {
    // The values fill a signed 16-bit number, whose lower end reaches one further than its upper:
    // 1.0 gives 32767 and -1.0 gives -32768. Positions beyond either end are held there, and a
    // position that is no number reads as rest.
    const std::pair<double, int> sticks[] = {
        {0.0, 0},       {1.0, 32767}, {-1.0, -32768}, {0.5, 16384},
        {-0.5, -16384}, {2.0, 32767}, {-3.0, -32768}, {std::nan(""), 0},
    };
    for (const auto& [position, value] : sticks)
        EXPECT_EQ(WebGamePads::stickValue(position), value) << position;
    // A trigger has no negative half, so -0.2 reads as 0.
    const std::pair<double, int> triggers[] = {{0.0, 0},  {1.0, 32767}, {0.5, 16384},
                                               {-0.2, 0}, {1.5, 32767}, {std::nan(""), 0}};
    for (const auto& [travel, value] : triggers)
        EXPECT_EQ(WebGamePads::triggerValue(travel), value) << travel;
}

TEST(WebGamePads, ChangesBetweenLooksBecomePadEvents) {
    WebGamePads pads;
    // Appears with A held and the stick pushed right: connected, then what is not at rest.
    WebGamePads::Look look{.pressed = 1U << 0, .sticks = {1.0, 0, 0, 0}, .triggers = {}};
    // The order is part of the check: the controller is announced first, then its buttons, then
    // its axes.
    EXPECT_EQ(lookAt(pads, {{2, look}}), (std::vector<Seen>{{T::PadAdded, 2, 0, 0},
                                                            {T::PadButtonDown, 2, int(PadButton::A), 0},
                                                            {T::PadAxis, 2, int(PadAxis::LeftX), 32767}}));
    // The same again: nothing.
    EXPECT_TRUE(lookAt(pads, {{2, look}}).empty());
    // A let go, Start and the right trigger pressed (its button bit is not a button of ours).
    look.pressed = 1U << 9 | 1U << WebGamePads::RightTriggerButton;
    look.triggers = {0.0, 1.0};
    EXPECT_EQ(lookAt(pads, {{2, look}}),
              (std::vector<Seen>{{T::PadButtonUp, 2, int(PadButton::A), 0},
                                 {T::PadButtonDown, 2, int(PadButton::Start), 0},
                                 {T::PadAxis, 2, int(PadAxis::RightTrigger), 32767}}));
    EXPECT_EQ(pads.connected(), 1);
}

TEST(WebGamePads, ControllersComeAndGoByTheirIndex) {
    WebGamePads pads;
    const WebGamePads::Look rest;
    EXPECT_EQ(lookAt(pads, {{0, rest}, {1, rest}}),
              (std::vector<Seen>{{T::PadAdded, 0, 0, 0}, {T::PadAdded, 1, 0, 0}}));
    EXPECT_EQ(pads.connected(), 2);
    // The first is gone: disconnected once; the second stays.
    EXPECT_EQ(lookAt(pads, {{1, rest}}), (std::vector<Seen>{{T::PadRemoved, 0, 0, 0}}));
    EXPECT_TRUE(lookAt(pads, {{1, rest}}).empty());
    // Back under the same index, it is a new controller: nothing of the old one's state stays.
    const WebGamePads::Look held{.pressed = 1U << 1};
    // Bit 1 is button B. The new controller is announced before its held button, as on a first
    // appearance.
    EXPECT_EQ(lookAt(pads, {{1, rest}, {0, held}}),
              (std::vector<Seen>{{T::PadAdded, 0, 0, 0}, {T::PadButtonDown, 0, int(PadButton::B), 0}}));
    EXPECT_EQ(lookAt(pads, {}), (std::vector<Seen>{{T::PadRemoved, 0, 0, 0}, {T::PadRemoved, 1, 0, 0}}));
    EXPECT_EQ(pads.connected(), 0);
}
