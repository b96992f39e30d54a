#pragma once

#include "platform/Platform.h"
#include "render/Rect.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class Surface;

// The program's one window on the platform: its back surface and presentation, its place on the
// desktop (and moving it by its top edge), full screen, the cursor and the clipboard.
class Window {
public:
    explicit Window(Platform& platform);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window with a client area of width x height (640 x 480 when either is not
    // positive) and makes the back surface. False, after telling the player, when it cannot.
    bool open(std::string_view title, int width, int height);
    // Puts the window in the middle of the desktop.
    void centre();
    // Presents the whole back surface and shows the window.
    void show();
    // Asks the window to close and releases the cursor.
    void close();
    [[nodiscard]] bool isOpen() const { return m_open; }

    // --- Display and presentation -------------------------------------------------------------
    [[nodiscard]] Surface* backSurface() const { return m_backSurface.get(); }
    // Copies rect of the back surface to the window; the surface is unlocked afterwards.
    void present(const Rect& rect);
    void presentAll();
    // Copies each of rects (none overlapping) to the window in one go; unlocked afterwards.
    void presentRects(std::span<const Rect> rects);
    [[nodiscard]] Point screenSize() const;
    // Moves the window to (x, y); a non-zero width or height is stored as the window's size.
    void setPosition(int x, int y, int width, int height);
    void minimize(bool restore);
    void setDisplayMode(bool fullScreen);
    [[nodiscard]] bool fullScreen() const { return m_fullScreen; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] Point position() const { return {m_x, m_y}; }
    [[nodiscard]] const std::string& title() const { return m_title; }
    void setTitle(std::string_view title);

    // Whether the window is in the background or minimised: then it runs no ticks.
    [[nodiscard]] bool inactive() const { return m_inactive; }
    void setInactive(bool inactive) { m_inactive = inactive; }

    // A press on the top edge (y <= 10) drags the window instead of reaching the screens.
    [[nodiscard]] static bool onDragEdge(int y) { return y <= 10; }
    void beginDrag(int x, int y);
    void endDrag() { m_dragging = false; }
    // Follows the cursor while a drag is under way (once a tick).
    void followDrag();
    [[nodiscard]] bool dragging() const { return m_dragging; }

    // --- Cursor and clipboard ------------------------------------------------------------------
    // Shows or hides the cursor; a hidden cursor is held in a window that is not full-screen when
    // confine is set.
    void setCursorVisible(bool show, bool confine);
    [[nodiscard]] bool cursorShown() const { return m_cursorShown; }
    [[nodiscard]] bool cursorConfinedWanted() const { return m_confineCursor; }
    void releaseCursor();
    // Holds the cursor in the window again after the window came back to the front.
    void reclaimCursor();
    // The cursor in client coordinates (screen coordinates in full-screen).
    [[nodiscard]] Point cursorPosition() const;
    void setCursorPosition(int x, int y);
    // Copies up to max characters of the clipboard's text into dst and terminates them; max is cut
    // to what dst can hold. Returns the count copied, 0 when there is nothing or no clipboard.
    int clipboardText(std::span<char> dst, int max);
    // Puts up to len characters of src (all of it when len < 1), ending at a terminator, on the
    // clipboard. Returns the count, 0 when src is null or there is no clipboard.
    int setClipboardText(const char* src, int len);

private:
    bool enterFullScreen();
    void leaveFullScreen();

    Platform& m_platform;
    std::unique_ptr<Surface> m_backSurface;
    std::string m_title;
    bool m_open = false;
    int16_t m_width = 0;
    int16_t m_height = 0;
    int16_t m_x = 0;
    int16_t m_y = 0;
    bool m_fullScreen = false;
    bool m_inactive = false;
    bool m_cursorShown = true;
    bool m_confineCursor = true;
    bool m_dragging = false;
    int16_t m_pressX = 0;
    int16_t m_pressY = 0;
};
