/*
 * Turns key, mouse and frame events into one clamped value and draws the bar from it. Input sets
 * held flags and m_repeatAction, tick() turns these into steps, and setValue() does the clamping
 * for every change. Hit tests and drawing use the same rectangle methods, computed afresh from
 * m_rect and the flags, so both follow a change of geometry.
 */
#include "ui/widgets/ScrollBar.h"

#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"
#include "text/UiTheme.h"
#include "ui/widgets/KeyCommand.h"

#include <algorithm>

namespace {

constexpr int FrameNormal = 0;
constexpr int FrameDisabled = 1;
constexpr int FramePressed = 3;
// Kept as int to match m_repeatAction, where 0, the value of None, means no repeat.
constexpr int RepeatUp = int(KeyCommand::Up);
constexpr int RepeatDown = int(KeyCommand::Down);

} // namespace

void ScrollBar::placeBar(const Rect& rect, int flags, int minimum, int maximum, int value, int step) {
    place(rect);
    // The mask keeps held bits out of the caller's flags and drops those left from earlier use.
    m_flags = uint8_t(flags & (Vertical | WithArrows));
    // setStep() ignores a negative step, so this is the step that remains in that case.
    m_step = 1;
    setStep(step);
    // The range has to be set before the value, which is clamped against it.
    setRange(minimum, maximum);
    setValue(value);
}

void ScrollBar::setValue(int v) {
    // The minimum wins over a maximum below it.
    m_value = std::max(std::min(v, m_maximum), m_minimum);
    m_changed = true;
}

void ScrollBar::setRange(int minimum, int maximum) {
    m_minimum = minimum;
    m_maximum = maximum;
    // Clamps the old value into the new range: 8 becomes 5 when the range shrinks to 0 to 5.
    setValue(m_value);
}

void ScrollBar::setStep(int s) {
    if (s >= 0) m_step = s;
}

int ScrollBar::arrowSize() const {
    return std::min(m_rect.width(), m_rect.height());
}

// The distance the thumb can move. A vertical bar 16 wide and 200 high with arrows has a track of
// 200 - 32 = 168, less the 16 pixel thumb gives 152. It can be zero or negative on a very short
// bar.
int ScrollBar::travel() const {
    const int a = arrowSize();
    const int track = (vertical() ? m_rect.height() : m_rect.width()) - (arrows() ? 2 * a : 0);
    return track - a;
}

Rect ScrollBar::thumbRect() const {
    const int a = arrowSize();
    // At least 1, so that a range of a single value does not divide by zero.
    const int d = std::max(m_maximum - m_minimum, 1);
    // With a travel of 152, value 5 in 0 to 10 lies 760 / 10 = 76 pixels along. The product is
    // formed in 64 bits because a wide range would overflow an int.
    const int along = int((int64_t(m_value) - m_minimum) * travel() / d);
    if (vertical()) {
        const int start = m_rect.top + (arrows() ? a : 0);
        return Rect::fromSize(m_rect.left + 1, start + along, m_rect.width() - 2, a);
    }
    const int start = m_rect.left + (arrows() ? a : 0);
    return Rect::fromSize(start + along, m_rect.top + 1, a, m_rect.height() - 2);
}

Rect ScrollBar::trackRect() const {
    if (!arrows()) return m_rect;
    // The track runs slightly under the arrow buttons: with a size of 16 it starts at 13, while
    // the decrease button ends at 14.
    const int in = arrowSize() - 3;
    if (vertical()) return Rect(m_rect.left, m_rect.top + in, m_rect.right, m_rect.bottom - in);
    return Rect(m_rect.left + in, m_rect.top, m_rect.right - in, m_rect.bottom);
}

Rect ScrollBar::decreaseButton() const {
    if (!arrows()) return Rect(0, 0, -1, -1);
    const int a = arrowSize();
    if (vertical()) return Rect(m_rect.left, m_rect.top, m_rect.right, m_rect.top + a - 2);
    return Rect(m_rect.left, m_rect.top, m_rect.left + a - 2, m_rect.bottom);
}

Rect ScrollBar::increaseButton() const {
    if (!arrows()) return Rect(0, 0, -1, -1);
    const int a = arrowSize();
    if (vertical()) return Rect(m_rect.left, m_rect.bottom - a + 2, m_rect.right, m_rect.bottom);
    return Rect(m_rect.right - a + 2, m_rect.top, m_rect.right, m_rect.bottom);
}

// A held arrow sets both the repeat action and its flag, yet moves the value one step per call.
// Decrease is tested first.
void ScrollBar::tick() {
    if (m_repeatAction == RepeatUp || (m_flags & DecreaseHeld))
        setValue(m_value - m_step);
    else if (m_repeatAction == RepeatDown || (m_flags & IncreaseHeld))
        setValue(m_value + m_step);
}

bool ScrollBar::onKeyDown(int key) {
    if (!takesInput()) return false;
    // Cleared before the key is looked at, so pressing any other key ends a running repeat. The
    // first step of a new one comes with the next tick().
    m_repeatAction = 0;
    releaseAll();
    const KeyCommand c = keyCommand(key);
    if (c != KeyCommand::Up && c != KeyCommand::Down) return false;
    m_repeatAction = int(c);
    m_flags = uint8_t(m_flags | (c == KeyCommand::Up ? DecreaseHeld : IncreaseHeld));
    return true;
}

// The release of any key ends the repeat. It returns false, leaving the event unclaimed.
bool ScrollBar::onKeyUp(int) {
    m_repeatAction = 0;
    releaseAll();
    return false;
}

bool ScrollBar::onMouseDown(int x, int y) {
    if (!takesInput()) return false;
    releaseAll();
    m_grabbed = false;
    // The order of the tests decides where rectangles overlap: the thumb comes first, and the
    // arrows win over the track that runs under them.
    if (thumbRect().contains(x, y)) {
        m_flags |= ThumbHeld;
        m_grabbed = true;
        tick();
    } else if (decreaseButton().contains(x, y)) {
        m_repeatAction = RepeatUp;
        m_flags |= DecreaseHeld;
        // Steps at once, so that a click shorter than a frame still counts.
        tick();
    } else if (increaseButton().contains(x, y)) {
        m_repeatAction = RepeatDown;
        m_flags |= IncreaseHeld;
        tick();
    } else if (trackRect().contains(x, y)) {
        m_repeatAction = 0;
        m_flags |= TrackPressed;
        m_grabbed = true;
        // A click into the track moves the value to that place straight away, and the grab lets
        // later drags continue from there.
        onDrag(x, y);
    } else {
        m_changed = true;
        return false;
    }
    return true;
}

bool ScrollBar::onDrag(int x, int y) {
    if (!takesInput()) return false;
    if (m_grabbed) {
        const Rect track = trackRect();
        // With a range of 0 to 10 and a travel of 152, an offset of 76 gives 5. A pointer outside
        // the track gives a value beyond the range, which setValue() clamps.
        const int offset = vertical() ? y - track.top : x - track.left;
        const int t = travel();
        // A bar too short for its thumb has nowhere to move it.
        const int64_t along = t > 0 ? int64_t(m_maximum - m_minimum) * offset / t : 0;
        setValue(int(std::clamp<int64_t>(along + m_minimum, INT32_MIN, INT32_MAX)));
    }
    return true;
}

bool ScrollBar::onMouseUp(int, int) {
    if (!takesInput()) return false;
    releaseAll();
    m_repeatAction = 0;
    m_changed = true;
    return true;
}

void ScrollBar::drawArrow(Surface& surface, const Rect& button, int picture, bool held, uint32_t lineColour) {
    // Disabled wins over held.
    const int style = m_state == WidgetState::Disabled ? FrameDisabled : held ? FramePressed : FrameNormal;
    fillRect(surface, m_theme->panelColour, button);
    m_theme->drawFrame(button, style, surface);
    const Sprite* arrow = m_theme->sprite(picture);
    if (!arrow) return;
    const Rect inner = m_theme->frameInnerRect(button, style);
    // Five spare pixels leave 3 before the arrow and 2 after it; six leave 3 on each side.
    const int x = inner.left + (inner.width() - m_theme->spriteWidth(picture) - 1) / 2 + 1;
    const int y = inner.top + (inner.height() - m_theme->spriteHeight(picture) - 1) / 2 + 1;
    recolourBlack(surface, arrow, x, y, lineColour, inner);
}

void ScrollBar::draw(Surface& surface) {
    if (!drawBackground(surface) || !m_theme) return;
    const bool disabled = m_state == WidgetState::Disabled;
    const uint32_t lineColour = m_theme->textColourFor(disabled ? 1 : 0, m_colourRow);
    const Rect track = trackRect();
    if ((m_flags & TrackPressed) || m_state == WidgetState::Focused)
        fillRect(surface, m_theme->rampBase[3], track);
    // With arrows just the long sides get lines, drawn before the buttons, which then cover the
    // line ends. Without arrows the whole track is outlined.
    if (arrows()) {
        if (vertical()) {
            fillRect(surface, lineColour, Rect(track.left, track.top, track.left, track.bottom));
            fillRect(surface, lineColour, Rect(track.right, track.top, track.right, track.bottom));
        } else {
            fillRect(surface, lineColour, Rect(track.left, track.top, track.right, track.top));
            fillRect(surface, lineColour, Rect(track.left, track.bottom, track.right, track.bottom));
        }
        drawArrow(surface, decreaseButton(), vertical() ? UpArrow : LeftArrow, (m_flags & DecreaseHeld) != 0,
                  lineColour);
        drawArrow(surface, increaseButton(), vertical() ? DownArrow : RightArrow,
                  (m_flags & IncreaseHeld) != 0, lineColour);
    } else {
        outlineRect(surface, lineColour, track);
    }
    // Drawn last so that the thumb lies over the track and its lines.
    m_theme->drawFrame(thumbRect(),
                       disabled                ? FrameDisabled
                       : (m_flags & ThumbHeld) ? FramePressed
                                               : FrameNormal,
                       surface);
}

std::unique_ptr<ScrollBar> createScrollBar(UiTheme* theme, int capacity) {
    return std::make_unique<ScrollBar>(theme, capacity);
}
