#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// A line of text at the top-left corner of its rectangle, always in the Normal colour column.
class Label : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "Label"; }

    // A label that shows what a player typed: the letters as typed (no picture escapes), and a
    // text wider than the rectangle ends in "..." where the rectangle ends instead of running on
    // over its neighbours.
    void setPlayerText(bool playerText) { m_playerText = playerText; }
    [[nodiscard]] bool playerText() const { return m_playerText; }
    // The part of the text that is drawn: all of it, or for a player's text too wide for the
    // rectangle the longest start that fits with "..." after it.
    [[nodiscard]] std::string shownText() const;

private:
    bool m_playerText = false;
};

std::unique_ptr<Label> createLabel(UiTheme* theme, int capacity);
