/*
 * Carries input from the page to the program and pictures from the program to the page. Handlers
 * such as keyEvent and mouseEvent translate what the page reports into events on one queue, which
 * pollEvent empties in order of arrival. present converts the changed rectangles into m_rgba and
 * has the page paint them, which needs createWindow first. The cursor is kept in picture pixels,
 * and m_locked decides whether it follows the pointer's position or its motion.
 */
#include "platform/web/WebPlatform.h"

#include "platform/web/CanvasFit.h"
#include "platform/web/WebKeyMap.h"
#include "platform/web/WebPage.h"
#include "render/Surface.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <emscripten/emscripten.h>

WebPlatform::WebPlatform() = default;

WebPlatform::~WebPlatform() {
    m_audio.close();
}

bool WebPlatform::createWindow(std::string_view title, int width, int height) {
    if (width <= 0 || height <= 0) return false;
    m_width = width;
    m_height = height;
    // Filling with 0xFF makes each pixel opaque; presentRect later writes just the three colour
    // bytes and relies on this alpha.
    m_rgba.assign(size_t(width) * size_t(height) * 4, 0xFF);
    m_cursor = {width / 2, height / 2};
    m_created = true;
    mf_page_init(width, height);
    setTitle(title);
    return true;
}

void WebPlatform::setTitle(std::string_view title) {
    m_title = title;
    mf_page_set_title(m_title.c_str());
}

void WebPlatform::destroyWindow() {
    if (m_destroyed) return;
    m_destroyed = true;
    push(Event::of(Event::Type::Destroy));
}

bool WebPlatform::pollEvent(Event& event) {
    if (!m_queue.empty()) {
        event = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    // A paint comes only once the queue is empty, so several invalidate calls before it give a
    // single paint. Rect edges are inclusive: a 640 x 480 window is painted as (0, 0, 639, 479).
    if (m_paintPending && m_created && !m_destroyed) {
        m_paintPending = false;
        event = Event::paint(Rect(0, 0, m_width - 1, m_height - 1));
        return true;
    }
    return false;
}

void WebPlatform::waitForInput(int timeoutMs) {
    // With work still pending no wait is noted, so waited() stays false and the round goes on
    // stepping.
    if (!m_queue.empty() || m_paintPending) return;
    m_waitMs = std::max(timeoutMs, 0);
    m_waited = true;
}

uint32_t WebPlatform::timeMs() const {
    // Going through int64_t makes the clock wrap around at 2^32 ms, about 49.7 days; converting a
    // larger double straight to uint32_t would be undefined.
    return uint32_t(int64_t(emscripten_get_now()));
}

uint64_t WebPlatform::timeUs() const {
    return uint64_t(emscripten_get_now() * 1000.0);
}

void WebPlatform::present(const Surface& surface, std::span<const Rect> rects) {
    if (!m_created || m_destroyed) return;
    for (const Rect& rect : rects) presentRect(surface, rect);
}

void WebPlatform::presentRect(const Surface& surface, const Rect& rect) {
    const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
    // The right and bottom edges are inclusive, so the clip stops at size - 1, within both the
    // surface and the window, and the width passed to the page adds 1 back.
    const int right = std::min({int(rect.right), surface.width() - 1, m_width - 1});
    const int bottom = std::min({int(rect.bottom), surface.height() - 1, m_height - 1});
    if (left > right || top > bottom) return;
    for (int y = top; y <= bottom; ++y) {
        const uint8_t* from = surface.row(y) + size_t(left) * 3;
        uint8_t* to = m_rgba.data() + (size_t(y) * size_t(m_width) + size_t(left)) * 4;
        for (int x = left; x <= right; ++x, from += 3, to += 4) {
            // The surface has 3 bytes a pixel with blue first, the canvas 4 with red first, so the
            // outer two colours change places.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    mf_page_paint(m_rgba.data(), left, top, right - left + 1, bottom - top + 1);
}

bool WebPlatform::enterFullScreen() {
    m_fullScreen = mf_page_fullscreen(1) != 0;
    return m_fullScreen;
}

void WebPlatform::leaveFullScreen() {
    if (m_fullScreen) mf_page_fullscreen(0);
    m_fullScreen = false;
}

void WebPlatform::showCursor(bool show) {
    m_cursorShown = show;
    updatePointer();
}

void WebPlatform::confineCursor(bool confine) {
    m_confined = confine;
    updatePointer();
}

void WebPlatform::updatePointer() {
    // A hidden cursor that is held in the window steers: the pointer is locked to the canvas and
    // its motion moves our own cursor. In menus it is the page's free pointer.
    const bool hidden = !m_cursorShown;
    // The lock needs an active window, a hidden cursor, and either confinement or full screen.
    // Each method that changes the cursor, the confinement or m_active calls this again.
    mf_page_cursor(hidden ? 0 : 1, hidden && (m_confined || m_fullScreen) && m_active ? 1 : 0);
}

void WebPlatform::setCursorPos(int x, int y) {
    // The page cannot move the pointer; the cursor the program sees moves, and the window hears
    // of it as a desktop would tell it.
    m_cursor = {std::clamp(x, 0, std::max(m_width - 1, 0)), std::clamp(y, 0, std::max(m_height - 1, 0))};
    // The fractional position has to follow, or the next locked motion would jump back to the old
    // place.
    m_lockedX = m_cursor.x;
    m_lockedY = m_cursor.y;
    // A target outside the window still moves the cursor to the nearest edge, but sends no event.
    if (m_created && x >= 0 && y >= 0 && x < m_width && y < m_height)
        push(Event::mouse(Event::Type::MouseMove, m_cursor.x, m_cursor.y));
}

// Gives the program's own copy, last set by setClipboardText or a paste; the browser's clipboard
// is not read here.
bool WebPlatform::clipboardText(std::string& text) {
    text = m_clipboard;
    return true;
}

bool WebPlatform::setClipboardText(std::string_view text) {
    m_clipboard = text;
    mf_page_clipboard_write(m_clipboard.c_str());
    return true;
}

void WebPlatform::messageBox(std::string_view caption, std::string_view text) {
    web::message(caption, text);
}

void WebPlatform::keyEvent(bool down, std::string_view code, std::string_view key, bool numLock, bool control,
                           bool meta) {
    m_numLock = numLock;
    const int vkey = virtualKeyFromCode(code, numLock);
    // The key event goes ahead of its character. The two are independent: a key without a number
    // can still type, and a release never types.
    if (vkey != 0) push(down ? Event::keyDown(vkey) : Event::keyUp(vkey));
    if (down)
        if (const char c = characterFromKey(key, control, meta)) push(Event::character(uint8_t(c)));
}

void WebPlatform::mouseEvent(int type, int button, int clicks, double x, double y, double w, double h) {
    // While the pointer is locked, x and y are ignored and a click lands where mouseMotion left
    // the cursor.
    if (!m_locked) {
        m_cursor = pictureFromDisplay(x, y, w, h, {m_width, m_height});
        m_lockedX = m_cursor.x;
        m_lockedY = m_cursor.y;
    }
    using T = Event::Type;
    T kind = T::MouseMove;
    if (type == 1 || type == 2) {
        const bool down = type == 1;
        // Every second press of a run is a double click: counts 1, 2, 3, 4 give down, double,
        // down, double.
        if (button == 0)
            kind = !down ? T::LeftUp : clicks % 2 == 0 ? T::LeftDouble : T::LeftDown;
        else if (button == 2)
            kind = down ? T::RightDown : T::RightUp;
        else
            return;
    }
    push(Event::mouse(kind, m_cursor.x, m_cursor.y));
}

void WebPlatform::mouseMotion(double dx, double dy, double w, double h) {
    if (!m_locked || w <= 0 || h <= 0) return;
    // In picture pixels: the pointer crosses the picture as far as it would cross the canvas.
    m_lockedX = std::clamp(m_lockedX + dx * m_width / w, 0.0, double(m_width - 1));
    m_lockedY = std::clamp(m_lockedY + dy * m_height / h, 0.0, double(m_height - 1));
    // Fractions stay in m_lockedX and m_lockedY, so slow motion adds up. With a 640-pixel picture
    // shown 1920 wide, a dx of 1 is a third of a pixel: from 100 the first move rounds to 100 and
    // sends nothing, the second reaches 100.67 and sends 101.
    const Point p{int(std::lround(m_lockedX)), int(std::lround(m_lockedY))};
    if (p == m_cursor) return;
    m_cursor = p;
    push(Event::mouse(Event::Type::MouseMove, p.x, p.y));
}

void WebPlatform::minimizeWindow(bool restore) {
    // Quietly: the window layer has made itself inactive already.
    m_active = restore;
    updatePointer();
}

void WebPlatform::setActive(bool active) {
    // After minimizeWindow(false) the window counts as inactive already, so a loss of focus queues
    // nothing more, while the return queues an activation.
    if (active == m_active) return;
    m_active = active;
    push(Event::activate(active));
    updatePointer();
}

void WebPlatform::setPointerLocked(bool locked) {
    // The locked pointer moves our cursor from where it is: a lock taken before the mouse ever
    // moved (a key started play) must not start it from the corner, the window's drag area.
    if (locked && !m_locked) {
        m_lockedX = m_cursor.x;
        m_lockedY = m_cursor.y;
    }
    m_locked = locked;
}

void WebPlatform::padSeen(int index, const WebGamePads::Look& look) {
    m_pads.saw(index, look, m_padEvents);
}

// saw and end both add to m_padEvents; it is cleared after queueing so that the next frame does
// not send the same events again.
void WebPlatform::padsEnd() {
    m_pads.end(m_padEvents);
    for (const Event& e : m_padEvents) push(e);
    m_padEvents.clear();
}
