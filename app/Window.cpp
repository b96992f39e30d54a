/*
 * Shows a back surface in the platform window and keeps its own record of position, size, cursor
 * and full-screen state. Until open() has made the surface, the present calls do nothing. The
 * stored position converts between desktop and window coordinates, so the window is moved through
 * setPosition() or followDrag(), which keep it in step with the platform.
 */
#include "app/Window.h"

#include "platform/Platform.h"
#include "render/Surface.h"

#include <algorithm>
#include <cstring>

Window::Window(Platform& platform) : m_platform(platform) {}

Window::~Window() = default;

bool Window::open(std::string_view title, int width, int height) {
    // One bad dimension replaces both: 800 by 0 opens as 640 by 480.
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    if (!m_platform.createWindow(title, width, height)) {
        m_platform.messageBox("Error", "Can't create window");
        return false;
    }
    m_open = true;
    m_title = title;
    m_width = int16_t(width);
    m_height = int16_t(height);
    m_backSurface = std::make_unique<Surface>(width, height);
    return true;
}

void Window::centre() {
    const Point desktop = screenSize();
    // On a 1920 by 1080 desktop a 640 by 480 window goes to (640, 300).
    setPosition((desktop.x - m_width) / 2, (desktop.y - m_height) / 2, m_width, m_height);
}

void Window::show() {
    presentAll();
    m_platform.showWindow();
}

void Window::close() {
    m_platform.requestClose();
    releaseCursor();
}

void Window::present(const Rect& rect) {
    if (!m_backSurface) return;
    SurfaceLock lock(*m_backSurface);
    m_platform.present(*m_backSurface, rect);
}

void Window::presentAll() {
    // The corner is the last column and row: (639, 479) at 640 by 480.
    present(Rect(0, 0, m_width - 1, m_height - 1));
}

void Window::presentRects(std::span<const Rect> rects) {
    if (!m_backSurface || rects.empty()) return;
    SurfaceLock lock(*m_backSurface);
    m_platform.present(*m_backSurface, rects);
}

Point Window::screenSize() const {
    return m_platform.desktopSize();
}

void Window::setPosition(int x, int y, int width, int height) {
    m_x = int16_t(x);
    m_y = int16_t(y);
    // Zero keeps the stored size. The platform call below gets the position alone.
    if (width != 0) m_width = int16_t(width);
    if (height != 0) m_height = int16_t(height);
    m_platform.moveWindow(x, y);
}

void Window::setTitle(std::string_view title) {
    m_title = title;
    m_platform.setTitle(m_title);
}

void Window::minimize(bool restore) {
    m_inactive = !restore;
    m_platform.minimizeWindow(restore);
    if (!restore) releaseCursor();
}

void Window::setDisplayMode(bool fullScreen) {
    if (fullScreen)
        enterFullScreen();
    else
        leaveFullScreen();
    setCursorVisible(m_cursorShown, m_confineCursor);
}

bool Window::enterFullScreen() {
    if (m_fullScreen) return true;
    if (!m_platform.capabilities().fullScreen) return false;
    if (!m_platform.enterFullScreen()) {
        // m_fullScreen is still false here, so this only centres the window again.
        leaveFullScreen();
        return false;
    }
    m_fullScreen = true;
    return true;
}

void Window::leaveFullScreen() {
    const bool was = m_fullScreen;
    m_fullScreen = false;
    if (was) m_platform.leaveFullScreen();
    const Point desktop = screenSize();
    setPosition((desktop.x - m_width) / 2, (desktop.y - m_height) / 2, m_width, m_height);
}

void Window::beginDrag(int x, int y) {
    m_pressX = int16_t(x);
    m_pressY = int16_t(y);
    m_dragging = true;
}

void Window::followDrag() {
    if (!m_dragging || m_fullScreen) return;
    const Point cursor = cursorPosition();
    // The cursor is relative to the stored position, so its distance from the press point is the
    // move needed. With m_x 100, a press at 20 and the cursor now at desktop 130, cursor.x is 30
    // and m_x becomes 110, which puts the press point back under the cursor.
    m_x = int16_t(m_x + cursor.x - m_pressX);
    m_y = int16_t(m_y + cursor.y - m_pressY);
    m_platform.moveWindow(m_x, m_y);
}

void Window::setCursorVisible(bool show, bool confine) {
    m_confineCursor = confine;
    if (show == m_cursorShown) return;
    m_cursorShown = show;
    m_platform.showCursor(show);
    m_platform.invalidate();
    // Confines the cursor only when it is hidden, the window is not full screen and confine was
    // asked for.
    m_platform.confineCursor(!(show || m_fullScreen || !confine));
}

void Window::releaseCursor() {
    m_platform.confineCursor(false);
}

void Window::reclaimCursor() {
    if (!m_cursorShown && !m_fullScreen) m_platform.confineCursor(true);
}

Point Window::cursorPosition() const {
    Point p = m_platform.cursorPos();
    if (!m_fullScreen) {
        p.x -= m_x;
        p.y -= m_y;
    }
    return {int16_t(p.x), int16_t(p.y)};
}

void Window::setCursorPosition(int x, int y) {
    if (!m_fullScreen) {
        // The reverse of cursorPosition(): window coordinates become desktop ones.
        x += m_x;
        y += m_y;
    }
    m_platform.setCursorPos(x, y);
}

int Window::clipboardText(std::span<char> dst, int max) {
    if (dst.empty() || max < 1) return 0;
    // Keeps one place for the terminator: a span of 10 with max 50 takes at most 9 characters.
    max = std::min<int>(max, int(dst.size()) - 1);
    std::string text;
    if (!m_platform.clipboardText(text)) return 0;
    // Text after an embedded zero is dropped. Without one, find() gives npos, the largest size_t,
    // and min picks the full size.
    const size_t end = std::min(text.find('\0'), text.size());
    const int count = std::min<int>(max, int(end));
    std::memcpy(dst.data(), text.data(), size_t(count));
    dst[size_t(count)] = '\0';
    return count;
}

int Window::setClipboardText(const char* src, int len) {
    if (!src) return 0;
    // A positive len is an upper limit, so src needs no terminator within it: "abc" with 2 copies
    // "ab". Otherwise src must be terminated.
    const size_t length = len >= 1 ? strnlen(src, size_t(len)) : std::strlen(src);
    if (!m_platform.setClipboardText(std::string_view(src, length))) return 0;
    return int(length);
}
