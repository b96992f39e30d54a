#include "platform/sdl/SdlPlatform.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {

// Controllers on the SDL backend: SDL's own virtual joystick stands in for one plugged in.
class SdlController : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        // The dummy window never has the focus, which a controller's input otherwise waits for.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    }

    void SetUp() override {
        platform = std::make_unique<SdlPlatform>();
        ASSERT_TRUE(platform->started());
        ASSERT_TRUE(platform->createWindow("Marshfire", 640, 480));
    }

    std::vector<Event> padEvents() {
        std::vector<Event> got;
        Event e;
        for (int i = 0; i < 5; ++i) {
            SDL_Delay(1);
            while (platform->pollEvent(e))
                if (e.type >= Event::Type::PadAdded) got.push_back(e);
        }
        return got;
    }

    // Plugs in a virtual controller with the common buttons and axes; its device index.
    static int plugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        return SDL_JoystickAttachVirtualEx(&desc);
    }

    std::unique_ptr<SdlPlatform> platform;
};

TEST_F(SdlController, AControllerPluggedInPressedAndPulledOutBecomesTheProgramsEvents) {
    const int device = plugIn();
    ASSERT_GE(device, 0) << SDL_GetError();
    std::vector<Event> got = padEvents();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].type, Event::Type::PadAdded);
    const int pad = got[0].pad;
    EXPECT_EQ(platform->controllersOpen(), 1);

    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(pad);
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -20000);
    got = padEvents();
    ASSERT_EQ(got.size(), 2u);
    // SDL tells the axes before the buttons.
    if (got[0].type == Event::Type::PadAxis) std::swap(got[0], got[1]);
    EXPECT_EQ(got[0].type, Event::Type::PadButtonDown);
    EXPECT_EQ(got[0].key, int(PadButton::A));
    EXPECT_EQ(got[0].pad, pad);
    EXPECT_EQ(got[1].type, Event::Type::PadAxis);
    EXPECT_EQ(got[1].key, int(PadAxis::LeftX));
    EXPECT_EQ(got[1].code, -20000);

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    got = padEvents();
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().type, Event::Type::PadRemoved);
    EXPECT_EQ(got.back().pad, pad);
    EXPECT_EQ(platform->controllersOpen(), 0);
}

} // namespace
