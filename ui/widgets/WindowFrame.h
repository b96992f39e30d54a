#pragma once

#include "ui/widgets/FrameStyle.h"
#include "ui/widgets/Widget.h"

#include <memory>

// A dialog's panel: its window frame and title, drawn in the look of a FrameStyle. With a skinned
// style the rectangle is the inner area and the border lies around it (getRect).
class WindowFrame : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "WindowFrame"; }
    [[nodiscard]] Rect getRect() const override;

    void placeFrame(const Rect& rect, std::string_view title, const FrameStyle* style, int titlePicture);
    [[nodiscard]] const FrameStyle* style() const { return m_style; }
    [[nodiscard]] int titlePicture() const { return m_titlePicture; }

private:
    void drawBar(Surface& surface, bool side);
    void drawSkinned(Surface& surface);
    [[nodiscard]] int pieceWidth(FrameStyle::Piece p) const;
    [[nodiscard]] int pieceHeight(FrameStyle::Piece p) const;

    const FrameStyle* m_style = nullptr;
    int16_t m_titlePicture = -1;
};

std::unique_ptr<WindowFrame> createWindowFrame(UiTheme* theme, int capacity);
