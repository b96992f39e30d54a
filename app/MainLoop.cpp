#include "app/MainLoop.h"

#include "app/Window.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/KeyCommand.h"

#include <algorithm>
#include <cstdio>

MainLoop::MainLoop(Platform& platform, Window& window, Handler& handler)
    : m_platform(platform), m_window(window), m_handler(handler), m_stopwatch(platform, true) {}

int MainLoop::run() {
    begin();
    while (step()) {
    }
    return end();
}

void MainLoop::begin() {
    m_lastTickTime = int32_t(m_platform.timeMs());
    m_quit = false;
}

bool MainLoop::step() {
    if (m_quit) return false;
    Event event;
    if (m_platform.pollEvent(event)) {
        if (event.type == Event::Type::Quit) {
            m_quit = true;
            m_exitCode = event.code;
            return false;
        }
        handle(event);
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
    measureTick(elapsed);
    m_window.followDrag();
    return true;
}

void MainLoop::measureTick(int elapsed) {
    if (!m_statsEnabled) {
        if (!m_window.inactive()) m_handler.tick(elapsed);
        return;
    }
    m_stopwatch.reset();
    m_stopwatch.start();
    if (!m_window.inactive()) m_handler.tick(elapsed);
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
    m_window.setTitle(text);
}

int MainLoop::end() {
    m_handler.shutdown();
    m_window.releaseCursor();
    return m_exitCode;
}

void MainLoop::handle(const Event& event) {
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
            m_handler.onActivate();
        } else {
            // The release of an Alt+Tab comes to the window that takes the focus.
            m_altDown = false;
            m_fullScreenKey = 0;
            m_handler.onDeactivate();
        }
        break;
    case T::Paint: m_window.present(event.rect); break;
    case T::KeyDown:
        if (event.key == vk::Menu) m_altDown = true;
        // Full-screen's keys come before Alt's are left to the desktop. Their repeats and their
        // release are theirs too: a release of Enter would choose in a dialog.
        if (event.key == m_fullScreenKey) break;
        if (event.key == vk::F11 || (event.key == vk::Return && m_altDown)) {
            m_fullScreenKey = event.key;
            m_handler.onToggleFullScreen();
            break;
        }
        // Alt, F10 and the keys pressed with Alt are the desktop's: its menus and window keys.
        if (event.key == vk::Menu || event.key == vk::F10 || m_altDown) break;
        keyDown(event.key);
        break;
    case T::KeyUp:
        if (event.key == vk::Menu) m_altDown = false;
        if (event.key == m_fullScreenKey) {
            m_fullScreenKey = 0;
            break;
        }
        // Other releases during Alt still arrive: they may end presses the game has seen.
        if (event.key == vk::Menu || event.key == vk::F10) break;
        m_handler.onKeyUp(event.key);
        if (event.key == vk::Control) m_ctrlDown = false;
        if (event.key == vk::Shift) m_shiftDown = false;
        break;
    case T::Char: m_handler.onChar(event.ch); break;
    case T::MouseMove:
        if (m_leftHeld) m_handler.onMouseDrag(event.x, event.y);
        m_handler.onMouseMove(event.x, event.y);
        break;
    case T::LeftDown:
        if (Window::onDragEdge(event.y)) {
            m_window.beginDrag(event.x, event.y);
        } else {
            m_leftHeld = true;
            m_handler.onMouseDown(event.x, event.y);
        }
        break;
    case T::LeftUp:
        if (!m_window.dragging()) {
            m_leftHeld = false;
            m_handler.onMouseUp(event.x, event.y);
        }
        m_window.endDrag();
        break;
    case T::LeftDouble: m_handler.onDoubleClick(event.x, event.y); break;
    case T::RightDown: m_handler.onRightDown(event.x, event.y); break;
    case T::RightUp: m_handler.onRightUp(event.x, event.y); break;
    case T::PadAdded:
    case T::PadRemoved:
    case T::PadButtonDown:
    case T::PadButtonUp:
    case T::PadAxis: m_handler.onPad(event); break;
    case T::None:
    case T::Quit: break;
    }
}

// The copy, paste and cut combinations arrive as codes of their own.
void MainLoop::keyDown(int key) {
    if (vk::isNumpadDigit(key) && m_platform.numLockOn()) return;
    if (key == vk::Control) m_ctrlDown = true;
    if (key == vk::Shift) m_shiftDown = true;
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
    m_handler.onKeyDown(code);
}
