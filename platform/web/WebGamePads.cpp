/*
 * Turns whole looks at the controllers into events by comparing each with the state kept from the
 * last one. A frame must call begin, then saw for each controller present, then end, which takes
 * whatever saw did not mark as gone.
 */
#include "platform/web/WebGamePads.h"

#include <algorithm>
#include <cmath>

namespace {
// The standard layout's buttons in its order (the triggers, 6 and 7, are axes here).
constexpr std::array<std::optional<PadButton>, WebGamePads::StandardButtons> kStandard{
    PadButton::A,
    PadButton::B,
    PadButton::X,
    PadButton::Y,
    PadButton::LeftShoulder,
    PadButton::RightShoulder,
    std::nullopt,
    std::nullopt,
    PadButton::Back,
    PadButton::Start,
    PadButton::LeftStick,
    PadButton::RightStick,
    PadButton::DPadUp,
    PadButton::DPadDown,
    PadButton::DPadLeft,
    PadButton::DPadRight,
    PadButton::Guide,
};

// The order must match Look's sticks, as saw pairs the two by index; the same holds for the
// triggers below.
constexpr std::array kSticks{PadAxis::LeftX, PadAxis::LeftY, PadAxis::RightX, PadAxis::RightY};
constexpr std::array kTriggers{PadAxis::LeftTrigger, PadAxis::RightTrigger};

// A browser may give NaN for an axis it lost track of: at rest then.
double bounded(double v, double low) {
    return std::isnan(v) ? 0.0 : std::clamp(v, low, 1.0);
}
} // namespace

std::optional<PadButton> WebGamePads::buttonOf(int standardIndex) {
    if (standardIndex < 0 || standardIndex >= StandardButtons) return std::nullopt;
    return kStandard[size_t(standardIndex)];
}

int WebGamePads::stickValue(double position) {
    const double v = bounded(position, -1.0);
    // The range has one more step below zero: -1 gives -32768 and 1 gives 32767, where a single
    // factor of 32768 would overshoot.
    return int(std::lround(v < 0 ? v * 32768.0 : v * PadAxisMax));
}

int WebGamePads::triggerValue(double travel) {
    return int(std::lround(bounded(travel, 0.0) * PadAxisMax));
}

void WebGamePads::begin() {
    for (auto& [index, pad] : m_pads) pad.seen = false;
}

void WebGamePads::saw(int index, const Look& look, std::vector<Event>& out) {
    // A known pad keeps its state. A new one starts with every button up and every axis at 0, so
    // what is already held follows the connection as events.
    auto [at, added] = m_pads.try_emplace(index);
    Pad& pad = at->second;
    pad.seen = true;
    if (added) out.push_back(Event::padConnected(index, true));
    for (int i = 0; i < StandardButtons; ++i) {
        const std::optional<PadButton> button = buttonOf(i);
        if (!button) continue;
        // The shift binds before the mask: pressed 0x201 has bits 0 and 9 set, which are A and
        // Start.
        const bool down = (look.pressed >> i & 1U) != 0;
        bool& was = pad.buttons[size_t(*button)];
        if (down == was) continue;
        was = down;
        out.push_back(Event::padButton(index, *button, down));
    }
    const auto move = [&](PadAxis axis, int value) {
        int& was = pad.axes[size_t(axis)];
        if (value == was) return;
        was = value;
        out.push_back(Event::padAxis(index, axis, value));
    };
    for (size_t i = 0; i < kSticks.size(); ++i) move(kSticks[i], stickValue(look.sticks[i]));
    for (size_t i = 0; i < kTriggers.size(); ++i) move(kTriggers[i], triggerValue(look.triggers[i]));
}

void WebGamePads::end(std::vector<Event>& out) {
    for (auto it = m_pads.begin(); it != m_pads.end();) {
        if (it->second.seen) {
            ++it;
            continue;
        }
        // The state goes with the entry, so a controller that comes back under this index starts
        // at rest again.
        out.push_back(Event::padConnected(it->first, false));
        it = m_pads.erase(it);
    }
}
