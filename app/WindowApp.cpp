#include "app/WindowApp.h"

#include "platform/VirtualKeys.h"
#include "render/Surface.h"
#include "ui/screens/KeyCommand.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

WindowApp::WindowApp(Platform& platform, std::filesystem::path dataDirectory)
    : m_platform(platform), m_dataDirectory(std::move(dataDirectory)), m_stopwatch(platform, true) {}

WindowApp::~WindowApp() {
    // The music worker ends before the sequencer and the mixer it plays through.
    m_musicPlayer.reset();
    m_audio.reset();
}

bool WindowApp::create(std::string_view title, std::string_view /*className*/, int width, int height) {
    // Without a sound card the audio system runs silent; the music's worker loads its soundfont
    // itself, so nothing here waits for it.
    m_audio = std::make_unique<AudioSystem>(m_platform.audioDevice());
    if (m_withMusic)
        m_musicPlayer = MusicPlayer::create(3, m_audio->sequencer(), &m_audio->mixer(), m_dataDirectory);
    // Our platform has no window classes to register: the window procedure is windowProc().
    if (width <= 0 || height <= 0) {
        width = 640;
        height = 480;
    }
    if (!m_platform.createWindow(title, width, height)) {
        m_platform.messageBox("Error", "Can't create window");
        return false;
    }
    m_windowCreated = true;
    m_title = title;
    m_width = int16_t(width);
    m_height = int16_t(height);
    m_backSurface = std::make_unique<Surface>(width, height);
    if (!init()) {
        shutdown();
        return false;
    }
    const Point desktop = getScreenSize();
    setWindowPos((desktop.x - width) / 2, (desktop.y - height) / 2, width, height);
    m_width = int16_t(width);
    m_height = int16_t(height);
    return true;
}

void WindowApp::show() {
    // The corners are the first and last pixels, so a 640 x 480 window presents (0, 0) to (639,
    // 479).
    present(Rect(0, 0, m_width - 1, m_height - 1));
    m_platform.showWindow();
}

int WindowApp::run() {
    beginRun();
    while (step()) {
    }
    return endRun();
}

void WindowApp::beginRun() {
    m_lastTickTime = int32_t(m_platform.timeMs());
    m_quit = false;
}

bool WindowApp::step() {
    if (m_quit) return false;
    Event event;
    if (m_platform.pollEvent(event)) {
        if (event.type == Event::Type::Quit) {
            m_quit = true;
            m_exitCode = event.code;
            return false;
        }
        windowProc(event);
        return true;
    }
    // Input that ends a wait early does not start a new one: the next wait only runs out the rest
    // of it, so a held key's repeats cannot push the tick later and later.
    const auto before = int32_t(m_platform.timeMs());
    if (!m_waiting) {
        m_waitEnd = before + m_frameInterval;
        m_waiting = true;
    }
    m_platform.waitForInput(std::max(m_waitEnd - before, 0));
    const auto now = int32_t(m_platform.timeMs());
    if (now - m_waitEnd >= 0) m_waiting = false;
    const int32_t elapsed = now - m_lastTickTime;
    if (elapsed < m_frameInterval) return true;
    // One tick per interval at most: a late tick is one tick, and the next is measured from it.
    m_lastTickTime = now;
    m_waiting = false;
    ++m_intervals;
    if (m_statsEnabled) {
        m_stopwatch.reset();
        m_stopwatch.start();
    }
    if (!m_inactive) tick(elapsed);
    if (m_statsEnabled) {
        m_stopwatch.stop();
        m_sumFrameMs += m_stopwatch.elapsed();
        m_frameCount += 1;
        if (m_frameCount > 10 || m_sumFrameMs > 500) {
            m_averageFrameMs = m_sumFrameMs / m_frameCount;
            m_sumFrameMs = 0;
            m_frameCount = 0;
        }
        char text[64];
        std::snprintf(text, sizeof text, "%.2f ms", m_averageFrameMs);
        m_title = text;
        m_platform.setTitle(m_title);
    }
    if (m_dragging && !m_fullScreen) {
        const Point cursor = getCursorPos();
        m_windowX = int16_t(m_windowX + cursor.x - m_pressX);
        m_windowY = int16_t(m_windowY + cursor.y - m_pressY);
        m_platform.moveWindow(m_windowX, m_windowY);
    }
    return true;
}

int WindowApp::endRun() {
    shutdown();
    releaseCursorClip();
    return m_exitCode;
}

void WindowApp::close() {
    m_platform.requestClose();
    releaseCursorClip();
}

void WindowApp::present(const Rect& rect) {
    if (!m_backSurface) return;
    SurfaceLock lock(*m_backSurface);
    m_platform.present(*m_backSurface, rect);
}

void WindowApp::presentRects(std::span<const Rect> rects) {
    if (!m_backSurface || rects.empty()) return;
    SurfaceLock lock(*m_backSurface);
    m_platform.present(*m_backSurface, rects);
}

void WindowApp::setWindowPos(int x, int y, int width, int height) {
    m_windowX = int16_t(x);
    m_windowY = int16_t(y);
    if (width != 0) m_width = int16_t(width);
    if (height != 0) m_height = int16_t(height);
    m_platform.moveWindow(x, y);
}

void WindowApp::minimize(bool restore) {
    m_inactive = restore ? 0 : 1;
    m_platform.minimizeWindow(restore);
    if (!restore) releaseCursorClip();
}

void WindowApp::setDisplayMode(int full) {
    if (full != 0)
        enterFullScreen();
    else
        leaveFullScreen();
    setCursorVisible(int(m_cursorShown), int(m_confineCursor));
}

bool WindowApp::enterFullScreen() {
    if (m_fullScreen) return true;
    if (!m_platform.capabilities().fullScreen) return false;
    m_fullScreen = 0;
    if (!m_platform.enterFullScreen()) {
        leaveFullScreen();
        return false;
    }
    m_fullScreen = 1;
    return true;
}

bool WindowApp::leaveFullScreen() {
    const bool was = m_fullScreen != 0;
    m_fullScreen = 0;
    if (was) m_platform.leaveFullScreen();
    const Point desktop = getScreenSize();
    setWindowPos((desktop.x - m_width) / 2, (desktop.y - m_height) / 2, m_width, m_height);
    return true;
}

void WindowApp::windowProc(const Event& event) {
    using T = Event::Type;
    switch (event.type) {
    case T::Close:
        // What the system does with a close it is not told otherwise: the window goes.
        m_platform.destroyWindow();
        break;
    case T::Destroy: m_platform.postQuit(0); break;
    case T::Activate:
        if (event.minimized) break;
        if (event.active) {
            onActivate();
            if (m_musicPlayer) m_musicPlayer->resume();
            setCursorVisible(int(m_cursorShown), 1);
            // Deactivation let the cursor go; a hidden cursor is held in the window again.
            if (!m_cursorShown && !m_fullScreen) m_platform.confineCursor(true);
        } else {
            // The release of an Alt+Tab comes to the window that takes the focus.
            m_altDown = 0;
            m_fullScreenKey = 0;
            onDeactivate();
            if (m_musicPlayer) m_musicPlayer->pause();
            releaseCursorClip();
        }
        break;
    case T::Paint:
        m_releaseDc = 0;
        present(event.rect);
        m_releaseDc = 1;
        break;
    case T::KeyDown:
        if (event.key == vk::Menu) m_altDown = 1;
        // Full-screen's keys come before Alt's are left to the desktop. Their repeats and their
        // release are theirs too: a release of Enter would choose in a dialog.
        if (event.key == m_fullScreenKey) break;
        if (event.key == vk::F11 || (event.key == vk::Return && m_altDown)) {
            m_fullScreenKey = event.key;
            onToggleFullScreen();
            break;
        }
        // Alt, F10 and the keys pressed with Alt are the desktop's: its menus and window keys.
        if (event.key == vk::Menu || event.key == vk::F10 || m_altDown) break;
        translateKeyDown(event.key);
        break;
    case T::KeyUp:
        if (event.key == vk::Menu) m_altDown = 0;
        if (event.key == m_fullScreenKey) {
            m_fullScreenKey = 0;
            break;
        }
        // Other releases during Alt still arrive: they may end presses the game has seen.
        if (event.key == vk::Menu || event.key == vk::F10) break;
        onKeyUp(event.key);
        if (event.key == vk::Control) m_ctrlDown = 0;
        if (event.key == vk::Shift) m_shiftDown = 0;
        break;
    case T::Char: onChar(event.ch); break;
    case T::MouseMove:
        if (m_leftHeld) onMouseDrag(event.x, event.y);
        onMouseMove(event.x, event.y);
        break;
    case T::LeftDown:
        m_pressX = int16_t(event.x);
        m_pressY = int16_t(event.y);
        if (event.y <= 10) {
            m_dragging = 1;
        } else {
            m_leftHeld = 1;
            onMouseDown(event.x, event.y);
        }
        break;
    case T::LeftUp:
        if (!m_dragging) {
            m_leftHeld = 0;
            onMouseUp(event.x, event.y);
        }
        m_dragging = 0;
        break;
    case T::LeftDouble: onDoubleClick(event.x, event.y); break;
    case T::RightDown: onRightDown(event.x, event.y); break;
    case T::RightUp: onRightUp(event.x, event.y); break;
    case T::None:
    case T::Quit: break;
    }
}

void WindowApp::translateKeyDown(int key) {
    if (vk::isNumpadDigit(key) && m_platform.numLockOn()) return;
    if (key == vk::Control) m_ctrlDown = 1;
    if (key == vk::Shift) m_shiftDown = 1;
    int code = key;
    if (m_ctrlDown) {
        if (key == vk::letter('C') || key == vk::Insert)
            code = KEY_COPY;
        else if (key == vk::letter('V'))
            code = KEY_PASTE;
        else if (key == vk::letter('X'))
            code = KEY_CUT;
    } else if (m_shiftDown) {
        if (key == vk::Insert)
            code = KEY_PASTE;
        else if (key == vk::Delete)
            code = KEY_CUT;
    }
    onKeyDown(code);
}

void WindowApp::setCursorVisible(int show, int confine) {
    m_confineCursor = uint32_t(confine);
    if (uint32_t(show) == m_cursorShown) return;
    m_cursorShown = uint32_t(show);
    m_platform.showCursor(show != 0);
    m_platform.invalidate();
    m_platform.confineCursor(!(show || m_fullScreen || confine == 0));
}

Point WindowApp::getCursorPos() const {
    Point p = m_platform.cursorPos();
    if (!m_fullScreen) {
        p.x -= m_windowX;
        p.y -= m_windowY;
    }
    return {int16_t(p.x), int16_t(p.y)};
}

void WindowApp::setCursorPos(int x, int y) {
    if (!m_fullScreen) {
        x += m_windowX;
        y += m_windowY;
    }
    m_platform.setCursorPos(x, y);
}

int WindowApp::getClipboardText(std::span<char> dst, int max) {
    if (dst.empty() || max < 1) return 0;
    max = std::min<int>(max, int(dst.size()) - 1);
    std::string text;
    if (!m_platform.clipboardText(text)) return 0;
    const size_t end = std::min(text.find('\0'), text.size());
    const int count = std::min<int>(max, int(end));
    std::memcpy(dst.data(), text.data(), size_t(count));
    dst[size_t(count)] = '\0';
    return count;
}

int WindowApp::setClipboardText(const char* src, int len) {
    if (!src) return 0;
    const size_t length = len >= 1 ? strnlen(src, size_t(len)) : std::strlen(src);
    if (!m_platform.setClipboardText(std::string_view(src, length))) return 0;
    return int(length);
}
