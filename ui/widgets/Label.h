#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// A line of text at the top-left corner of its rectangle, always in the Normal colour column.
class Label : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "Label"; }
};

std::unique_ptr<Label> createLabel(UiTheme* theme, int capacity);
