#pragma once

#include "text/TextStyle.h"
#include "ui/widgets/Widget.h"

#include <memory>

// A text laid out in its rectangle with a TextStyle (alignment, gaps, monospace).
class StyledLabel : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "StyledLabel"; }
    void placeStyled(const Rect& rect, std::string_view text, const TextStyle& style);
    [[nodiscard]] const TextStyle& style() const { return m_style; }

private:
    TextStyle m_style;
};

std::unique_ptr<StyledLabel> createStyledLabel(UiTheme* theme, int capacity);
