#pragma once

#include "platform/Platform.h"
#include "platform/web/WebAudioDevice.h"
#include "platform/web/WebGamePads.h"

#include <deque>
#include <string>
#include <vector>

// The platform in a web browser: the window is a canvas on the page, the messages come from the
// page's input events, time is the page's clock and presentation paints the canvas at the next
// animation frame. Nothing here blocks: a wait only notes how long the loop may sleep, and the
// page calls the loop again then, or at the next input.
class WebPlatform final : public Platform {
public:
    WebPlatform();
    ~WebPlatform() override;
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // --- Platform -----------------------------------------------------------------------------
    // Full screen is the page's: the picture stays the same, the page scales it.
    [[nodiscard]] PlatformCapabilities capabilities() const override { return {.fullScreen = true}; }
    bool createWindow(std::string_view title, int width, int height) override;
    void showWindow() override {}
    void setTitle(std::string_view title) override;
    // The canvas stays where the page puts it.
    void moveWindow(int /*x*/, int /*y*/) override {}
    // A page cannot be minimised: the game stops as if the window had lost the focus, until the
    // player comes back to it.
    void minimizeWindow(bool restore) override;
    // The page is the desktop: the canvas's own size, so a centred window sits at its origin.
    [[nodiscard]] Point desktopSize() const override { return {m_width, m_height}; }
    void requestClose() override { push(Event::of(Event::Type::Close)); }
    void destroyWindow() override;
    void postQuit(int code) override { push(Event::of(Event::Type::Quit, code)); }
    void invalidate() override { m_paintPending = true; }

    bool pollEvent(Event& event) override;
    // Returns at once; notes when the loop wants to run again.
    void waitForInput(int timeoutMs) override;
    [[nodiscard]] bool numLockOn() const override { return m_numLock; }

    // The page's clock (performance.now()).
    [[nodiscard]] uint32_t timeMs() const override;
    [[nodiscard]] uint64_t timeUs() const override;

    void present(const Surface& surface, std::span<const Rect> rects) override;
    bool enterFullScreen() override;
    void leaveFullScreen() override;

    void showCursor(bool show) override;
    void confineCursor(bool confine) override;
    [[nodiscard]] Point cursorPos() const override { return m_cursor; }
    [[nodiscard]] bool cursorVisible() const override { return m_cursorShown; }
    [[nodiscard]] bool cursorConfined() const override { return m_confined; }
    void setCursorPos(int x, int y) override;

    bool clipboardText(std::string& text) override;
    bool setClipboardText(std::string_view text) override;
    void messageBox(std::string_view caption, std::string_view text) override;

    [[nodiscard]] AudioDevice& audioDevice() override { return m_audio; }

    // --- Fed by the page ----------------------------------------------------------------------
    void keyEvent(bool down, std::string_view code, std::string_view key, bool numLock, bool control,
                  bool meta);
    // type: 0 move, 1 press, 2 release; button: 0 left, 2 right; clicks: the press's click count.
    // (x, y): offset from the canvas's corner in page pixels, the canvas being shown at w x h.
    void mouseEvent(int type, int button, int clicks, double x, double y, double w, double h);
    // A move while the pointer is locked: the cursor moves by (dx, dy) page pixels.
    void mouseMotion(double dx, double dy, double w, double h);
    // The page has the focus and shows: the window is active.
    void setActive(bool active);
    void setPointerLocked(bool locked);
    // What a paste into the page brought.
    void pasted(std::string_view text) { m_clipboard = text; }
    // A frame's look at the standard-layout controllers: begin, one saw for each, end.
    void padsBegin() { m_pads.begin(); }
    void padSeen(int index, const WebGamePads::Look& look);
    void padsEnd();

    // --- The loop -----------------------------------------------------------------------------
    // Starts one round of the loop's steps: waited() is false until the loop waits.
    void beginRound() { m_waited = false; }
    [[nodiscard]] bool waited() const { return m_waited; }
    // How long the last wait asked to sleep.
    [[nodiscard]] int waitMs() const { return m_waitMs; }
    [[nodiscard]] bool quitting() const { return m_destroyed; }
    [[nodiscard]] WebAudioDevice& webAudio() { return m_audio; }

private:
    void push(const Event& event) { m_queue.push_back(event); }
    void presentRect(const Surface& surface, const Rect& rect);
    void updatePointer();

    std::deque<Event> m_queue;
    bool m_paintPending = false;
    bool m_waited = false;
    int m_waitMs = 0;
    bool m_numLock = true;
    bool m_created = false;
    bool m_destroyed = false;
    int m_width = 0;
    int m_height = 0;
    std::string m_title;
    bool m_fullScreen = false;
    bool m_active = true;
    bool m_cursorShown = true;
    bool m_confined = false;
    bool m_locked = false;
    // Where the cursor is in the picture; while the pointer is locked, a place of our own that the
    // pointer's motion moves.
    Point m_cursor;
    double m_lockedX = 0;
    double m_lockedY = 0;
    std::string m_clipboard;
    WebGamePads m_pads;
    std::vector<Event> m_padEvents;
    std::vector<uint8_t> m_rgba; // the canvas's pixels, 4 bytes each
    WebAudioDevice m_audio;
};
