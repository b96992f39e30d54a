#pragma once

#include "files/AssetNumbers.h"
#include "ui/widgets/Widget.h"

#include <cstdint>
#include <memory>

// A value between a minimum and a maximum, changed with two arrow buttons, a thumb dragged along
// a track, clicks into the track and the Up and Down keys held down. The owner ticks it once a
// frame, so a held key or arrow moves the value one step each frame.
class ScrollBar : public Widget {
public:
    enum Flags : uint8_t {
        Vertical = 1,
        WithArrows = 2,
        TrackPressed = 4,
        ThumbHeld = 8,
        DecreaseHeld = 16,
        IncreaseHeld = 32,
    };
    static constexpr uint8_t HeldBits = TrackPressed | ThumbHeld | DecreaseHeld | IncreaseHeld;
    // Pictures of the arrows: vertical decrease and increase, horizontal decrease and increase.
    static constexpr int UpArrow = sprite::ScrollUpArrow, DownArrow = sprite::ScrollDownArrow,
                         LeftArrow = sprite::ScrollLeftArrow, RightArrow = sprite::ScrollRightArrow;

    using Widget::Widget;

    void draw(Surface& surface) override;
    void tick() override;
    bool onKeyDown(int key) override;
    bool onKeyUp(int key) override;
    bool onMouseDown(int x, int y) override;
    bool onMouseUp(int x, int y) override;
    bool onDrag(int x, int y) override;
    [[nodiscard]] std::string_view typeName() const override { return "ScrollBar"; }

    void placeBar(const Rect& rect, int flags, int minimum, int maximum, int value, int step);
    void setValue(int v);
    void setRange(int minimum, int maximum);
    void setStep(int s);
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] int minimum() const { return m_minimum; }
    [[nodiscard]] int maximum() const { return m_maximum; }
    [[nodiscard]] int step() const { return m_step; }
    [[nodiscard]] uint8_t flags() const { return m_flags; }
    [[nodiscard]] bool grabbed() const { return m_grabbed; }

    // The geometry of the current rectangle.
    [[nodiscard]] int arrowSize() const;
    [[nodiscard]] Rect thumbRect() const;
    [[nodiscard]] Rect trackRect() const;
    // Empty (right < left) without arrows.
    [[nodiscard]] Rect decreaseButton() const;
    [[nodiscard]] Rect increaseButton() const;
    [[nodiscard]] int travel() const;

private:
    [[nodiscard]] bool vertical() const { return (m_flags & Vertical) != 0; }
    [[nodiscard]] bool arrows() const { return (m_flags & WithArrows) != 0; }
    void releaseAll() { m_flags = uint8_t(m_flags & ~HeldBits); }
    void drawArrow(Surface& surface, const Rect& button, int picture, bool held, uint32_t lineColour);

    uint8_t m_flags = 0;
    int32_t m_minimum = 0;
    int32_t m_maximum = 10;
    int32_t m_step = 1;
    int32_t m_value = 5;
    int32_t m_repeatAction = 0; // the KeyCommand being repeated: 0, Up or Down
    bool m_grabbed = false;
};

std::unique_ptr<ScrollBar> createScrollBar(UiTheme* theme, int capacity);
