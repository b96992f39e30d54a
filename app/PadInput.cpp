/*
 * Turns controller events into key presses, steering and a main menu request, all delivered to the
 * Sink passed with each call. Buttons and triggers share one count of holders per key, while stick
 * positions are stored per pad and reduced to the one pushed furthest. handle() takes the events,
 * and tick() must be given the passing time for menu repeats to run. Both compare the caller's
 * play flag with the stored one, so a change of mode is settled first.
 */
#include "app/PadInput.h"

#include "platform/VirtualKeys.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

std::array<int, 2> PadInput::steering(int x, int y) {
    const double length = std::hypot(double(x), double(y));
    // This also keeps a centred stick, whose length is 0, from reaching the division below.
    if (length <= DeadZone) return {0, 0};
    // Capped at 1 because a diagonal push can be longer than a single axis reaches. Halfway
    // through the range push is 0.5, and the speed is 50 + 950 * 0.25 = 287.5.
    const double push = std::min((length - DeadZone) / (PadAxisMax - DeadZone), 1.0);
    // From the slowest step of a held key (a twentieth of its fastest) up to its fastest.
    const double scale = (Slowest + (1000 - Slowest) * push * push) / length;
    const auto axis = [scale](int v) { return std::clamp(int(std::lround(v * scale)), -1000, 1000); };
    return {axis(x), axis(y)};
}

int PadInput::keyOf(PadButton button, bool play) {
    switch (button) {
    case PadButton::A: return vk::Return;
    case PadButton::B: return vk::Escape;
    case PadButton::X: return vk::Control;
    case PadButton::Start: return vk::Escape;
    case PadButton::Back: return play ? 0 : vk::Escape;
    case PadButton::DPadUp: return vk::Up;
    case PadButton::DPadDown: return vk::Down;
    case PadButton::DPadLeft: return vk::Left;
    case PadButton::DPadRight: return vk::Right;
    default: return 0;
    }
}

// Only the first holder sends the key down. With A and the right trigger both giving Enter, the
// count goes 1, 2, and the key comes up when the second of them lets go.
void PadInput::press(int key, Sink& sink) {
    if (m_held[key]++ == 0) sink.padKeyDown(key);
}

void PadInput::release(int key, Sink& sink) {
    auto held = m_held.find(key);
    if (held == m_held.end() || held->second == 0) return;
    if (--held->second == 0) {
        // Erased at zero, so m_held lists just the keys that are down; releaseAll() relies on
        // that.
        m_held.erase(held);
        sink.padKeyUp(key);
    }
}

void PadInput::button(int id, Pad& pad, PadButton b, bool down, bool play, Sink& sink) {
    bool& state = pad.buttons[size_t(b)];
    // A repeated state does nothing, which lets removePad() send a release for every button, held
    // or not.
    if (state == down) return;
    state = down;
    // No key is recorded for this press, so the later release finds none to let go.
    if (b == PadButton::Back && play && down) {
        sink.padMainMenu();
        return;
    }
    // The release goes to the key the press gave, though play may have begun or ended between.
    const std::pair<int, int> slot{id, int(b)};
    if (down) {
        const int key = keyOf(b, play);
        if (key == 0) return;
        m_buttonKeys[slot] = key;
        press(key, sink);
    } else if (auto given = m_buttonKeys.find(slot); given != m_buttonKeys.end()) {
        const int key = given->second;
        m_buttonKeys.erase(given);
        release(key, sink);
    }
}

void PadInput::trigger(bool& pressed, int value, int key, Sink& sink) {
    // The gap between the marks stops a wavering trigger from chattering: 16000 presses, 12000
    // changes nothing, 7999 releases.
    if (!pressed && value >= TriggerPress) {
        pressed = true;
        press(key, sink);
    } else if (pressed && value < TriggerRelease) {
        pressed = false;
        release(key, sink);
    }
}

std::array<int, 2> PadInput::stick() const {
    std::array<int, 2> best{};
    int64_t bestLength = -1;
    for (const auto& [id, pad] : m_pads) {
        const int x = pad.axes[size_t(PadAxis::LeftX)], y = pad.axes[size_t(PadAxis::LeftY)];
        const int64_t length = int64_t(x) * x + int64_t(y) * y;
        // Starting from -1 accepts the first pad even at rest; on a tie the lowest id wins, as the
        // map is in id order.
        if (length > bestLength) {
            bestLength = length;
            best = {x, y};
        }
    }
    return best;
}

void PadInput::updateStick(bool play, Sink& sink) {
    const std::array<int, 2> at = stick();
    // Outside play the steering is zero, so leaving play with the stick pushed sends a single 0,
    // 0.
    const std::array<int, 2> steer = play ? steering(at[0], at[1]) : std::array<int, 2>{};
    if (steer != m_steer) {
        m_steer = steer;
        sink.padSteer(steer[0], steer[1]);
    }
    int key = 0;
    if (!play) {
        // An exact diagonal counts as sideways.
        const bool across = std::abs(at[0]) >= std::abs(at[1]);
        const int v = across ? at[0] : at[1];
        if (std::abs(v) >= MenuPush)
            key = across ? (v > 0 ? vk::Right : vk::Left) : (v > 0 ? vk::Down : vk::Up);
    }
    if (key != m_menuKey) {
        m_menuKey = key;
        if (key != 0) {
            // A tap: down and up, as each step of the focus wants a key of its own.
            sink.padKeyDown(key);
            sink.padKeyUp(key);
            m_repeatIn = RepeatDelayMs;
        }
    }
}

void PadInput::handle(const Event& event, bool play, Sink& sink) {
    using T = Event::Type;
    if (play != m_play) tick(0, play, sink);
    switch (event.type) {
    case T::PadAdded: m_pads.try_emplace(event.pad); break;
    case T::PadRemoved: removePad(event.pad, play, sink); break;
    case T::PadButtonDown:
    case T::PadButtonUp:
        if (event.key >= 0 && event.key < int(PadButton::Count))
            button(event.pad, m_pads[event.pad], PadButton(event.key), event.type == T::PadButtonDown, play,
                   sink);
        break;
    case T::PadAxis: {
        if (event.key < 0 || event.key >= int(PadAxis::Count)) break;
        Pad& pad = m_pads[event.pad];
        const auto axis = PadAxis(event.key);
        pad.axes[size_t(axis)] = std::clamp(event.code, -PadAxisMax - 1, PadAxisMax);
        if (axis == PadAxis::RightTrigger) trigger(pad.rightTrigger, event.code, vk::Return, sink);
        if (axis == PadAxis::LeftTrigger) trigger(pad.leftTrigger, event.code, vk::Control, sink);
        if (axis == PadAxis::LeftX || axis == PadAxis::LeftY) updateStick(play, sink);
        break;
    }
    default: break;
    }
}

void PadInput::removePad(int id, bool play, Sink& sink) {
    const auto found = m_pads.find(id);
    if (found == m_pads.end()) return;
    Pad& pad = found->second;
    for (int b = 0; b < int(PadButton::Count); ++b) button(id, pad, PadButton(b), false, play, sink);
    if (pad.rightTrigger) release(vk::Return, sink);
    if (pad.leftTrigger) release(vk::Control, sink);
    // The pad goes before the stick is worked out again, so another pad's stick takes over, or the
    // steering returns to zero.
    m_pads.erase(found);
    updateStick(play, sink);
}

void PadInput::tick(int elapsedMs, bool play, Sink& sink) {
    if (play != m_play) {
        m_play = play;
        // Forgetting the key makes a stick still pushed when play ends tap at once, with the full
        // delay before its repeats.
        m_menuKey = 0;
        updateStick(play, sink);
        return;
    }
    if (m_menuKey == 0) return;
    m_repeatIn -= elapsedMs;
    if (m_repeatIn > 0) return;
    // The overshoot is carried over: 10 ms left and 30 elapsed gives -20, a tap, then 130 to wait.
    // After a long gap the wait restarts at 150, so one call taps at most once.
    m_repeatIn += RepeatMs;
    if (m_repeatIn <= 0) m_repeatIn = RepeatMs;
    sink.padKeyDown(m_menuKey);
    sink.padKeyUp(m_menuKey);
}

void PadInput::releaseAll(Sink& sink) {
    for (auto& [id, pad] : m_pads) {
        // The pads stay connected but count as untouched, so a release that arrives later for a
        // button held now is ignored.
        pad.buttons.fill(false);
        pad.leftTrigger = pad.rightTrigger = false;
        pad.axes.fill(0);
    }
    m_buttonKeys.clear();
    while (!m_held.empty()) {
        const int key = m_held.begin()->first;
        // Erased before the call, so no iterator into the map is in use while the sink runs.
        m_held.erase(m_held.begin());
        sink.padKeyUp(key);
    }
    updateStick(m_play, sink);
    m_menuKey = 0;
}
