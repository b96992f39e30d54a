#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// One choice of a radio group: a press checks it; the dialog unchecks the rest of the group.
class RadioButton : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "RadioButton"; }
    void setState(WidgetState state) override;
};

std::unique_ptr<RadioButton> createRadioButton(UiTheme* theme, int capacity);
