#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// A mark and a text; every press toggles the mark.
class CheckBox : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "CheckBox"; }
    void setState(WidgetState state) override;
};

std::unique_ptr<CheckBox> createCheckBox(UiTheme* theme, int capacity);
