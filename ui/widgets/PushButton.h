#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// A framed button whose frame style follows its state, with its text centred.
class PushButton : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "PushButton"; }
};

std::unique_ptr<PushButton> createPushButton(UiTheme* theme, int capacity);
