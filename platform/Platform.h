#pragma once

#include "platform/AudioDevice.h"
#include "platform/Event.h"
#include "render/Rect.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Surface;

struct Point {
    int x = 0;
    int y = 0;
    constexpr bool operator==(const Point&) const = default;
};

struct OsVersion {
    int major = 0;
    int minor = 0;
};

// What the application needs of the system it runs on: one window with its messages, the clocks,
// presentation of the back surface, the cursor, the clipboard and message boxes. The application
// (app/) is the only caller; a backend (platform/sdl, platform/headless) is chosen by the program
// that builds it. All calls come from the main thread.
class Platform {
public:
    virtual ~Platform() = default;

    // --- Window -------------------------------------------------------------------------------
    // Creates the one window, hidden, with a client area of width x height. False when it cannot.
    virtual bool createWindow(std::string_view title, int width, int height) = 0;
    // Makes the window visible (called once, after it has been placed).
    virtual void showWindow() = 0;
    virtual void setTitle(std::string_view title) = 0;
    [[nodiscard]] virtual std::string title() const = 0;
    // Moves the window's top-left corner to (x, y) on the desktop.
    virtual void moveWindow(int x, int y) = 0;
    // Minimises the window, or restores it when restore is true.
    virtual void minimizeWindow(bool restore) = 0;
    // Size of the desktop in pixels.
    [[nodiscard]] virtual Point desktopSize() const = 0;
    // Window size minus client size (0 for a window without a frame).
    [[nodiscard]] virtual Point borderSize() const { return {}; }
    // Asks the window to close: a Close event follows, as if the user had closed it.
    virtual void requestClose() = 0;
    // Destroys the window; a Destroy event follows.
    virtual void destroyWindow() = 0;
    // Queues the Quit event that ends the main loop with code.
    virtual void postQuit(int code) = 0;
    // Marks the whole client area as needing a repaint: a Paint event follows once the queue is empty.
    virtual void invalidate() = 0;

    // --- Messages -----------------------------------------------------------------------------
    // Takes the next waiting event; false when there is none.
    virtual bool pollEvent(Event& event) = 0;
    // Sleeps until input arrives or timeoutMs have passed, whichever comes first.
    virtual void waitForInput(int timeoutMs) = 0;
    [[nodiscard]] virtual bool numLockOn() const = 0;

    // --- Time ---------------------------------------------------------------------------------
    // Milliseconds of the timer clock (wraps at 2^32).
    [[nodiscard]] virtual uint32_t timeMs() const = 0;
    // Milliseconds of the system tick count (the value the random generators are seeded from).
    [[nodiscard]] virtual uint32_t tickCount() const = 0;
    [[nodiscard]] virtual uint64_t performanceCounter() const = 0;
    // Counts per second of performanceCounter(); 0 when there is no such counter.
    [[nodiscard]] virtual uint64_t performanceFrequency() const = 0;
    // Asks for a finer timer resolution; returns the period granted in ms, 0 when refused.
    virtual int beginTimerPeriod() { return 1; }
    virtual void endTimerPeriod(int /*periodMs*/) {}

    // --- Presentation -------------------------------------------------------------------------
    // Copies rect (inclusive edges, clipped to the surface) of the surface to the same place in the
    // window.
    virtual void present(const Surface& surface, const Rect& rect) = 0;
    // Presents each of rects as present() does; a backend may send them to the display at once.
    virtual void presentRects(const Surface& surface, std::span<const Rect> rects) {
        for (const Rect& r : rects) present(surface, r);
    }
    // Switches to full-screen: a 640x480 mode at 32, 24 or 16 bits per pixel, or else the desktop
    // with the picture scaled to fill it, aspect kept. False when neither works.
    virtual bool enterFullScreen() = 0;
    // Back to the window on the desktop.
    virtual void leaveFullScreen() = 0;
    // The system's version as the full-screen switch tests it: a major version of 4 or less with a
    // minor version below 10 has no full-screen.
    [[nodiscard]] virtual OsVersion osVersion() const = 0;

    // --- Cursor -------------------------------------------------------------------------------
    // Raises (show) or lowers the cursor's display count by one; it shows while the count is >= 0.
    virtual void showCursor(bool show) = 0;
    // Keeps the cursor inside the client area, or lets it go anywhere.
    virtual void confineCursor(bool confine) = 0;
    // The cursor position on the screen: desktop pixels when windowed, picture pixels in full-screen.
    [[nodiscard]] virtual Point cursorPos() const = 0;
    [[nodiscard]] virtual bool cursorVisible() const = 0;
    [[nodiscard]] virtual bool cursorConfined() const = 0;
    virtual void setCursorPos(int x, int y) = 0;

    // --- Clipboard and messages ---------------------------------------------------------------
    // The clipboard's text (empty when it holds none); false when the clipboard cannot be opened.
    virtual bool clipboardText(std::string& text) = 0;
    // Replaces the clipboard's content with text; false when the clipboard cannot be opened.
    virtual bool setClipboardText(std::string_view text) = 0;
    // A modal box with an OK button.
    virtual void messageBox(std::string_view caption, std::string_view text) = 0;

    // --- Audio --------------------------------------------------------------------------------
    // The sound output, owned by the backend; the audio code opens it with its mixing callback.
    [[nodiscard]] virtual AudioDevice& audioDevice() = 0;
};
