#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// A game controller's buttons and axes, laid out as on the common twin-stick pad: A at the bottom
// of the four face buttons, B right, X left, Y top.
enum class PadButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};

// Sticks run from -32768 to 32767, right and down positive; triggers from 0 (let go) to 32767.
enum class PadAxis : uint8_t { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int PadAxisMax = 32767;

inline constexpr std::string_view PadButtonNames[] = {
    "A",
    "B",
    "X",
    "Y",
    "Back",
    "Guide",
    "Start",
    "LeftStick",
    "RightStick",
    "LeftShoulder",
    "RightShoulder",
    "DPadUp",
    "DPadDown",
    "DPadLeft",
    "DPadRight",
};
inline constexpr std::string_view PadAxisNames[] = {"LeftX",  "LeftY",       "RightX",
                                                    "RightY", "LeftTrigger", "RightTrigger"};
static_assert(std::size(PadButtonNames) == size_t(PadButton::Count));
static_assert(std::size(PadAxisNames) == size_t(PadAxis::Count));

[[nodiscard]] constexpr std::optional<PadButton> padButtonNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(PadButtonNames); ++i)
        if (PadButtonNames[i] == name) return PadButton(i);
    return std::nullopt;
}
[[nodiscard]] constexpr std::optional<PadAxis> padAxisNamed(std::string_view name) {
    for (size_t i = 0; i < std::size(PadAxisNames); ++i)
        if (PadAxisNames[i] == name) return PadAxis(i);
    return std::nullopt;
}
