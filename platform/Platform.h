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

// What a backend can do at all, asked before the application offers or tries it. A backend that
// cannot do something still answers its calls (they do nothing and fail where they return a result).
struct PlatformCapabilities {
    bool fullScreen = true; // enterFullScreen() may succeed: the full-screen option is honoured

    friend bool operator==(const PlatformCapabilities&, const PlatformCapabilities&) = default;
};

// What the application needs of the system it runs on: one window with its messages, the clocks,
// presentation of the back surface, the cursor, the clipboard, message boxes and the sound output.
// The application (app/) is the only caller; a backend (platform/sdl, platform/headless) is chosen
// by the program that builds it. All calls come from the main thread. Positions are in pixels:
// "desktop" ones on the screen the window is on, "client" ones in the window's 640x480 picture.
// A window that shows the picture enlarged counts the desktop in picture pixels too, so that a
// distance on the desktop is the same distance in the picture.
class Platform {
public:
    virtual ~Platform() = default;

    // What this backend can do; the same answer for the whole run.
    [[nodiscard]] virtual PlatformCapabilities capabilities() const = 0;

    // --- Window -------------------------------------------------------------------------------
    // Creates the one window, hidden, with a client area of width x height. False when it cannot.
    virtual bool createWindow(std::string_view title, int width, int height) = 0;
    // Makes the window visible (called once, after it has been placed).
    virtual void showWindow() = 0;
    // Replaces the text the system shows for the window (its title bar, task bar or tab).
    virtual void setTitle(std::string_view title) = 0;
    // Moves the window's top-left corner to desktop position (x, y); nothing where windows stay put.
    virtual void moveWindow(int x, int y) = 0;
    // Minimises the window, or restores it when restore is true.
    virtual void minimizeWindow(bool restore) = 0;
    // Size of the desktop (the screen, or the page's viewport) in pixels.
    [[nodiscard]] virtual Point desktopSize() const = 0;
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
    // Whether Num Lock is on now (the keypad then types digits).
    [[nodiscard]] virtual bool numLockOn() const = 0;

    // --- Time ---------------------------------------------------------------------------------
    // Milliseconds of a steady clock from an arbitrary start, wrapping at 2^32: the main loop's
    // timing and the seed of the random generators.
    [[nodiscard]] virtual uint32_t timeMs() const = 0;
    // Microseconds of the finest steady clock there is, from an arbitrary start, for measuring.
    [[nodiscard]] virtual uint64_t timeUs() const = 0;

    // --- Presentation -------------------------------------------------------------------------
    // Copies each of rects (inclusive edges, clipped to the surface) of the surface to the same
    // place in the window; the backend may send them to the display at once.
    virtual void present(const Surface& surface, std::span<const Rect> rects) = 0;
    // Presents one rectangle.
    void present(const Surface& surface, const Rect& rect) { present(surface, std::span(&rect, 1)); }
    // Switches to full-screen: the picture scaled to fill the desktop, aspect kept; the desktop's
    // video mode stays as it is. False when that does not work.
    virtual bool enterFullScreen() = 0;
    // Back to the window on the desktop.
    virtual void leaveFullScreen() = 0;

    // --- Cursor -------------------------------------------------------------------------------
    // Shows or hides the cursor while it is over the window.
    virtual void showCursor(bool show) = 0;
    // What the last showCursor() asked for (shown before the first).
    [[nodiscard]] virtual bool cursorVisible() const = 0;
    // Keeps the cursor inside the client area, or lets it go anywhere.
    virtual void confineCursor(bool confine) = 0;
    // What the last confineCursor() asked for (free before the first).
    [[nodiscard]] virtual bool cursorConfined() const = 0;
    // The cursor position: desktop pixels when windowed, client pixels in full-screen.
    [[nodiscard]] virtual Point cursorPos() const = 0;
    // Moves the cursor to (x, y), in the coordinates cursorPos() answers in.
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
