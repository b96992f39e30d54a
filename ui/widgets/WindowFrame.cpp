/*
 * Paints a dialog's frame in one of two ways, chosen in draw by the style's kind: a plain panel
 * with a gradient bar, or a border assembled from theme sprites. placeFrame supplies the
 * rectangle, title and style that the other methods read. getRect and drawSkinned take their sizes
 * from the same piece helpers, so the reported outer rectangle matches the painted border.
 */
#include "ui/widgets/WindowFrame.h"

#include "render/Blitters.h"
#include "render/Drawing.h"
#include "render/Surface.h"
#include "text/UiTheme.h"

void WindowFrame::placeFrame(const Rect& rect, std::string_view title, const FrameStyle* style,
                             int titlePicture) {
    // A title longer than the capacity is refused and the earlier one stays. This call also marks
    // the frame changed, which the two assignments below do not do.
    placeDisabled(rect, title);
    // Only the pointer is kept and nothing here frees it, so the style must outlive its use by the
    // frame.
    m_style = style;
    m_titlePicture = int16_t(titlePicture);
}

int WindowFrame::pieceWidth(FrameStyle::Piece p) const {
    // A missing style, piece or theme counts as 0 pixels, so drawSkinned can work out its edge
    // spans without testing each piece.
    const int index = m_style ? m_style->piece(p) : -1;
    return index < 0 || !m_theme ? 0 : m_theme->spriteWidth(index);
}

int WindowFrame::pieceHeight(FrameStyle::Piece p) const {
    const int index = m_style ? m_style->piece(p) : -1;
    return index < 0 || !m_theme ? 0 : m_theme->spriteHeight(index);
}

Rect WindowFrame::getRect() const {
    if (!m_style) return m_rect;
    Rect r = m_rect;
    using P = FrameStyle;
    // Left and top overlap the inner rectangle by one pixel, right and bottom do not. With 4-pixel
    // edges, left 100 becomes 97 and the edge covers 97 to 100, while right 200 becomes 204 and
    // the edge covers 201 to 204.
    if (m_style->piece(P::LeftEdge) >= 0) r.left = int16_t(r.left - (pieceWidth(P::LeftEdge) - 1));
    if (m_style->piece(P::TopEdge) >= 0) r.top = int16_t(r.top - (pieceHeight(P::TopEdge) - 1));
    if (m_style->piece(P::RightEdge) >= 0) r.right = int16_t(r.right + pieceWidth(P::RightEdge));
    if (m_style->piece(P::BottomEdge) >= 0) r.bottom = int16_t(r.bottom + pieceHeight(P::BottomEdge));
    return r;
}

void WindowFrame::draw(Surface& surface) {
    // Lowered before the early return, so an invisible frame does not stay marked as changed.
    m_changed = false;
    if (!m_theme || (m_style && m_style->kind == FrameStyle::Invisible)) return;
    const int kind = m_style ? int(m_style->kind) : int(FrameStyle::TitleBar);
    if (kind >= FrameStyle::Skinned) {
        // A hidden skinned frame leaves the surface untouched, unlike the bar kinds, whose
        // rectangle drawBackground still fills.
        if (m_state != WidgetState::Hidden) drawSkinned(surface);
        return;
    }
    if (!drawBackground(surface)) return;
    drawBar(surface, kind == FrameStyle::SideBar);
}

void WindowFrame::drawBar(Surface& surface, bool side) {
    const Rect& r = m_rect;
    const uint32_t outline = withBrightness(m_theme->rampBase[0], 96);
    const uint32_t light = withBrightness(m_theme->rampBase[0], 204);
    outlineRect(surface, outline, r);
    if (side) {
        gradientH(surface, light, m_theme->panelColour,
                  Rect(r.left + 1, r.top + 1, r.left + 8, r.bottom - 1));
        // A side-bar frame ends here, so its title is not drawn.
        return;
    }
    gradientV(surface, light, m_theme->panelColour, Rect(r.left + 1, r.top + 1, r.right - 1, r.top + 19));
    m_theme->drawString(surface, m_text, r.left + 4, r.top + 3, 0, m_colourRow);
}

void WindowFrame::drawSkinned(Surface& surface) {
    using P = FrameStyle;
    // Needs both a style and a theme. Later layers cover earlier ones: background, edges, corners,
    // title.
    const FrameStyle& s = *m_style;
    const Rect g = getRect();
    const Rect all(0, 0, surface.width() - 1, surface.height() - 1);

    if (s.piece(P::BackgroundTile) >= 0)
        m_theme->tileSprite(surface, s.piece(P::BackgroundTile), m_rect, 255);
    else
        fillRect(surface, s.backgroundColour, m_rect);

    const int lw = pieceWidth(P::LeftEdge), rw = pieceWidth(P::RightEdge);
    const int th = pieceHeight(P::TopEdge), bh = pieceHeight(P::BottomEdge);
    const bool full = s.fullEdges != 0;
    // Full edges run the whole outer length and the corners are painted over their ends. Otherwise
    // each edge starts past its neighbour: with g.left 97 and lw 4, the top edge begins at 101.
    const int hl = full ? g.left : g.left + lw, hr = full ? g.right : g.right - rw;
    const int vt = full ? g.top : g.top + th, vb = full ? g.bottom : g.bottom - bh;
    if (s.piece(P::TopEdge) >= 0)
        m_theme->tileSprite(surface, s.piece(P::TopEdge), Rect(hl, g.top, hr, g.top + th - 1), 255);
    if (s.piece(P::BottomEdge) >= 0)
        m_theme->tileSprite(surface, s.piece(P::BottomEdge), Rect(hl, g.bottom - bh + 1, hr, g.bottom), 255);
    if (s.piece(P::LeftEdge) >= 0)
        m_theme->tileSprite(surface, s.piece(P::LeftEdge), Rect(g.left, vt, g.left + lw - 1, vb), 255);
    if (s.piece(P::RightEdge) >= 0)
        m_theme->tileSprite(surface, s.piece(P::RightEdge), Rect(g.right - rw + 1, vt, g.right, vb), 255);

    const auto corner = [&](P::Piece p, bool right, bool bottom) {
        const int index = s.piece(p);
        if (index < 0) return;
        const int x = right ? g.right - m_theme->spriteWidth(index) + 1 : g.left;
        const int y = bottom ? g.bottom - m_theme->spriteHeight(index) + 1 : g.top;
        m_theme->drawThemeSprite(surface, x, y, index, &all, 255);
    };
    corner(P::TopLeft, false, false);
    corner(P::TopRight, true, false);
    corner(P::BottomLeft, false, true);
    corner(P::BottomRight, true, true);

    // A title picture takes precedence over the text.
    if (m_titlePicture >= 0) {
        const int pw = m_theme->spriteWidth(m_titlePicture), ph = m_theme->spriteHeight(m_titlePicture);
        const int y = m_rect.top + 5;
        if (s.stretchTitle)
            m_theme->tileSprite(surface, m_titlePicture,
                                Rect(m_rect.left + 10, y, m_rect.right - 10, y + ph - 1), 255);
        else
            m_theme->drawThemeSprite(surface, m_rect.left + (m_rect.width() - pw) / 2, y, m_titlePicture,
                                     &all, 255);
    } else if (!m_text.empty()) {
        // Only the size of titleRect matters, since the box is centred again 10 pixels below the
        // top. A text 60 wide in a box of 100 starts 20 pixels in.
        Rect box = Rect::fromSize(0, 0, s.titleRect.width(), s.titleRect.height());
        box.moveTo(m_rect.left + (m_rect.width() - box.width()) / 2, m_rect.top + 10);
        const int x = box.left + (box.width() - m_theme->measureString(m_text)) / 2;
        const int y = box.top + (box.height() - 14) / 2;
        m_theme->drawString(surface, m_text, x, y, 0, m_colourRow);
    }
}

// With capacity 0 the frame never holds a title text.
std::unique_ptr<WindowFrame> createWindowFrame(UiTheme* theme, int capacity) {
    return std::make_unique<WindowFrame>(theme, capacity);
}
