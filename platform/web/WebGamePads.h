#pragma once

#include "platform/Event.h"
#include "platform/GamePad.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The browser's game controllers, as the page finds them each frame: a controller with the
// standard layout is looked at whole (which buttons are down, where the sticks and triggers are),
// and what changed since the last look becomes the same pad events a desktop's controllers give.
// A controller seen for the first time is connected; one no longer seen is disconnected.
class WebGamePads {
public:
    // The standard layout's button indices; 6 and 7 are the triggers, read as axes.
    static constexpr int StandardButtons = 17;
    static constexpr int LeftTriggerButton = 6;
    static constexpr int RightTriggerButton = 7;

    // What one look at a controller saw. pressed: bit i for the layout's button i; sticks: left
    // x, y, right x, y from -1 to 1 (right and down positive); triggers: left, right from 0 to 1.
    struct Look {
        uint32_t pressed = 0;
        std::array<double, 4> sticks{};
        std::array<double, 2> triggers{};
    };

    // Our button for the layout's button index; none for the triggers and for indices past the layout.
    [[nodiscard]] static std::optional<PadButton> buttonOf(int standardIndex);
    // A stick's position as a pad axis's value, -32768 to 32767.
    [[nodiscard]] static int stickValue(double position);
    // A trigger's travel as a pad axis's value, 0 to 32767.
    [[nodiscard]] static int triggerValue(double travel);

    // Starts a frame's look at the controllers.
    void begin();
    // What the page saw of the controller with this index; its events go to out.
    void saw(int index, const Look& look, std::vector<Event>& out);
    // Ends the frame's look: the controllers not seen in it are disconnected.
    void end(std::vector<Event>& out);

    [[nodiscard]] int connected() const { return int(m_pads.size()); }

private:
    struct Pad {
        std::array<bool, size_t(PadButton::Count)> buttons{};
        std::array<int, size_t(PadAxis::Count)> axes{};
        bool seen = false;
    };
    std::map<int, Pad> m_pads;
};
