/*
 * Simulates a window in memory. Events pass through m_queue, which pollEvent drains first in,
 * first out; input scheduled with pushAt stays in m_arriving until waitForInput moves the virtual
 * clock to it and queues it. present copies pixels into m_frame, which framePixel and saveFrame
 * read back. createWindow has to come first, since it sizes m_frame, and after destroyWindow
 * neither paints nor presents take effect.
 */
#include "platform/headless/HeadlessPlatform.h"

#include "platform/headless/PngWriter.h"
#include "render/Surface.h"

#include <algorithm>
#include <cstring>

// m_desktop is declared before m_cursor, so its default is already set here: 1024x768 puts the
// cursor at (512, 384).
HeadlessPlatform::HeadlessPlatform(uint32_t startMs)
    : m_startMs(startMs), m_cursor{m_desktop.x / 2, m_desktop.y / 2} {}

bool HeadlessPlatform::createWindow(std::string_view title, int width, int height) {
    if (m_failCreate || width <= 0 || height <= 0) return false;
    m_created = true;
    m_title = title;
    m_width = width;
    m_height = height;
    m_frame.assign(size_t(width) * size_t(height) * 3, 0);
    return true;
}

void HeadlessPlatform::destroyWindow() {
    // A second call queues no second Destroy.
    if (m_destroyed) return;
    m_destroyed = true;
    push(Event::of(Event::Type::Destroy));
}

bool HeadlessPlatform::pollEvent(Event& event) {
    if (!m_queue.empty()) {
        event = m_queue.front();
        m_queue.pop_front();
        return true;
    }
    // Paint comes only once the queue is empty, and since the request is a flag, several
    // invalidate calls give one event. Rect edges are inclusive, hence the -1.
    if (m_paintPending && m_created && !m_destroyed) {
        m_paintPending = false;
        event = Event::paint(Rect(0, 0, m_width - 1, m_height - 1));
        return true;
    }
    return false;
}

void HeadlessPlatform::pushAt(uint32_t atMs, const Event& event) {
    // upper_bound keeps events with equal times in the order they were pushed: a new 20 goes
    // behind both entries of 10, 20, 20.
    const auto later = std::upper_bound(m_arriving.begin(), m_arriving.end(), atMs,
                                        [](uint32_t t, const auto& entry) { return t < entry.first; });
    m_arriving.insert(later, {atMs, event});
}

void HeadlessPlatform::waitForInput(int timeoutMs) {
    // A repaint without a window never comes: it is no reason to stop the clock.
    if (!m_queue.empty() || (m_paintPending && m_created && !m_destroyed)) return;
    const uint32_t end = timeMs() + uint32_t(std::max(timeoutMs, 0));
    if (!m_arriving.empty() && m_arriving.front().first <= end) {
        // With the clock at 100 and a timeout of 50, an arrival at 120 advances it by 20 only. An
        // overdue arrival is queued without moving time, as the unsigned difference would wrap.
        if (m_arriving.front().first > timeMs()) advance(m_arriving.front().first - timeMs());
        m_queue.push_back(m_arriving.front().second);
        m_arriving.erase(m_arriving.begin());
        return;
    }
    if (timeoutMs > 0) advance(uint32_t(timeoutMs));
}

void HeadlessPlatform::present(const Surface& surface, std::span<const Rect> rects) {
    if (!m_created || m_destroyed) return;
    for (const Rect& rect : rects) {
        const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
        const int right = std::min({int(rect.right), surface.width() - 1, m_width - 1});
        const int bottom = std::min({int(rect.bottom), surface.height() - 1, m_height - 1});
        // Counted before the clipping test, so a rectangle wholly outside raises m_presents but
        // not m_presentedPixels.
        ++m_presents;
        if (left > right || top > bottom) continue;
        const size_t bytes = size_t(right - left + 1) * 3;
        for (int y = top; y <= bottom; ++y)
            std::memcpy(m_frame.data() + (size_t(y) * size_t(m_width) + size_t(left)) * 3,
                        surface.row(y) + size_t(left) * 3, bytes);
        m_presentedPixels += uint64_t(right - left + 1) * uint64_t(bottom - top + 1);
    }
}

bool HeadlessPlatform::enterFullScreen() {
    if (!m_capabilities.fullScreen || !m_fullScreenAvailable) return false;
    m_fullScreenDepth = 0;
    // The first match in this order wins, whatever the order of m_modeDepths: {16, 24} gives 24.
    for (int depth : {32, 24, 16}) {
        if (std::find(m_modeDepths.begin(), m_modeDepths.end(), depth) != m_modeDepths.end()) {
            m_fullScreenDepth = depth;
            break;
        }
    }
    m_fullScreen = true;
    return true;
}

void HeadlessPlatform::setCursorPos(int x, int y) {
    m_cursor = {x, y};
    const Point origin = m_fullScreen ? Point{} : m_windowPos;
    // Desktop to client position: with the window at (100, 50), (130, 60) becomes (30, 10).
    const int cx = x - origin.x, cy = y - origin.y;
    if (m_created && cx >= 0 && cy >= 0 && cx < m_width && cy < m_height)
        push(Event::mouse(Event::Type::MouseMove, cx, cy));
}

void HeadlessPlatform::pushMouse(Event::Type type, int x, int y) {
    const Point origin = m_fullScreen ? Point{} : m_windowPos;
    m_cursor = {origin.x + x, origin.y + y};
    push(Event::mouse(type, x, y));
}

bool HeadlessPlatform::clipboardText(std::string& text) {
    if (!m_clipboardAvailable) return false;
    text = m_clipboard;
    return true;
}

bool HeadlessPlatform::setClipboardText(std::string_view text) {
    if (!m_clipboardAvailable) return false;
    m_clipboard = text;
    return true;
}

void HeadlessPlatform::messageBox(std::string_view caption, std::string_view text) {
    m_messageBoxes.push_back({std::string(caption), std::string(text)});
}

uint32_t HeadlessPlatform::framePixel(int x, int y) const {
    // Also covers the time before createWindow, when both sizes are 0 and m_frame is empty.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint8_t* p = m_frame.data() + (size_t(y) * size_t(m_width) + size_t(x)) * 3;
    // Blue ends up in the lowest byte: stored bytes 1, 2, 3 give 0x030201.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
}

bool HeadlessPlatform::saveFrame(const std::filesystem::path& png) const {
    return m_created && writeBgrPng(png, m_frame, m_width, m_height, m_width * 3);
}
