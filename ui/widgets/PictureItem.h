#pragma once

#include "ui/widgets/Widget.h"

#include <memory>

// A menu entry: pictures for its normal and focused looks, an optional background picture drawn
// once, and a text (a text starting with "-" is a separator). Carries the command its menu hands on.
class PictureItem : public Widget {
public:
    using Widget::Widget;
    void draw(Surface& surface) override;
    [[nodiscard]] std::string_view typeName() const override { return "PictureItem"; }

    // Grows rect to hold each given picture at its top-left corner, then places the item.
    void placeItem(const Rect& rect, std::string_view text, int iconPicture, int normalPicture,
                   int backgroundPicture, Align textPlacement, bool textFirst);
    void setCommand(int command) { m_command = uint8_t(command); }
    [[nodiscard]] int command() const { return m_command; }
    [[nodiscard]] bool isSeparator() const { return !m_text.empty() && m_text.front() == '-'; }
    [[nodiscard]] int iconPicture() const { return m_iconPicture; }
    [[nodiscard]] int normalPicture() const { return m_normalPicture; }
    [[nodiscard]] int backgroundPicture() const { return m_backgroundPicture; }

private:
    void drawCentred(Surface& surface, int picture);
    void drawText(Surface& surface);

    uint8_t m_command = 0;
    bool m_textFirst = false;
    int16_t m_iconPicture = -1;
    int16_t m_normalPicture = -1;
    int16_t m_backgroundPicture = -1;
    Align m_textPlacement = Align::TopLeft;
    bool m_backgroundDrawn = false;
};

std::unique_ptr<PictureItem> createPictureItem(UiTheme* theme, int capacity);
