#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// An outline around related widgets with its text as a title over the top edge.
class GroupBox : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "GroupBox"; }
};

std::unique_ptr<GroupBox> createGroupBox(UiTheme* theme, int capacity);
