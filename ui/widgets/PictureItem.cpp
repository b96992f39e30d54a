/*
 * Draws a menu entry in layers: the background, then the text and the picture for the state, in
 * the order m_textFirst asks for. placeItem() sets what the drawing later relies on. The two
 * private drawing methods use m_theme unchecked, so draw() has to return first when there is none.
 */
#include "ui/widgets/PictureItem.h"

#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"
#include "text/UiTheme.h"

#include <algorithm>

void PictureItem::placeItem(const Rect& rect, std::string_view text, int iconPicture, int normalPicture,
                            int backgroundPicture, Align textPlacement, bool textFirst) {
    Rect r = rect;
    const int textWidth = m_theme ? m_theme->measureString(text) : 0;
    for (const int picture : {iconPicture, normalPicture, backgroundPicture}) {
        if (picture < 0 || !m_theme) continue;
        // The text width counts only together with a picture; an item without pictures keeps the
        // given rectangle.
        const int w = std::max(m_theme->spriteWidth(picture), textWidth);
        r.unite(Rect::fromSize(r.left, r.top, w, m_theme->spriteHeight(picture)));
    }
    place(r, text);
    setGroup(1);
    m_iconPicture = int16_t(iconPicture);
    m_normalPicture = int16_t(normalPicture);
    m_backgroundPicture = int16_t(backgroundPicture);
    m_textPlacement = textPlacement;
    m_textFirst = textFirst;
    // A newly placed item has to paint its background picture again.
    m_backgroundDrawn = false;
}

void PictureItem::drawCentred(Surface& surface, int picture) {
    const int x = m_rect.left + (m_rect.width() - m_theme->spriteWidth(picture)) / 2;
    const int y = m_rect.top + (m_rect.height() - m_theme->spriteHeight(picture)) / 2;
    m_theme->drawThemeSprite(surface, x, y, picture, &m_rect, 255);
}

void PictureItem::drawText(Surface& surface) {
    if (m_text.empty()) return;
    if (isSeparator()) {
        if (m_backgroundPicture < 0) {
            // Half the height, but at least 9 pixels down: a height of 30 puts the line at 15, a
            // height of 10 at 9.
            const int y = m_rect.top + std::max(m_rect.height(), 18) / 2;
            fillRect(surface, m_theme->rampBase[0], Rect(m_rect.left + 2, y, m_rect.right, y));
        }
        return;
    }
    Rect box = Rect::fromSize(0, 0, std::max<int>(m_theme->measureString(m_text), m_rect.width()), 14);
    box.align(m_rect, m_textPlacement, 2);
    // Replaces the vertical result of align() by centring the 14 pixel line: top 10 and bottom 39
    // give 18, with 8 rows free above and below.
    box.moveToY((m_rect.top + m_rect.bottom - 14 + 1) / 2);
    m_theme->drawString(surface, m_text, box.left, box.top, int(m_state), m_colourRow);
}

void PictureItem::draw(Surface& surface) {
    m_changed = false;
    if (!m_theme) return;
    if (m_backgroundPicture < 0) {
        fillRect(surface, m_theme->panelColour, m_rect);
    } else if (!m_backgroundDrawn) {
        // Clipped to the whole surface, so the background may reach beyond the item.
        const Rect all(0, 0, surface.width() - 1, surface.height() - 1);
        m_theme->drawThemeSprite(surface, m_rect.left, m_rect.top, m_backgroundPicture, &all, 255);
        m_backgroundDrawn = true;
    }
    // Tested after the background, which a hidden item therefore still paints.
    if (m_state == WidgetState::Hidden) return;
    if (m_textFirst) drawText(surface);
    if (m_state == WidgetState::Focused || m_state == WidgetState::Pressed) {
        const uint32_t base = m_theme->rampBase[size_t(m_state)];
        if (m_iconPicture < 0)
            gradientVMirror(surface, withBrightness(base, 240), base, m_rect);
        else
            drawCentred(surface, m_iconPicture);
    } else if (m_normalPicture >= 0) {
        drawCentred(surface, m_normalPicture);
    }
    if (!m_textFirst) drawText(surface);
}

std::unique_ptr<PictureItem> createPictureItem(UiTheme* theme, int capacity) {
    return std::make_unique<PictureItem>(theme, capacity);
}
