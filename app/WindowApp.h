#pragma once

#include "app/Stopwatch.h"
#include "audio/AudioSystem.h"
#include "audio/MusicPlayer.h"
#include "platform/Platform.h"
#include "render/Rect.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

class Surface;

// The window layer of the application: the window and its back surface, the main loop, the
// window procedure that turns messages into the input operations below, presentation, the cursor
// and the clipboard. The input operations do nothing here; the layers above give them meaning.
class WindowApp {
public:
    // Music and sounds are read from dataDirectory ("Midi/N.mid", "wav/N.wav").
    explicit WindowApp(Platform& platform, std::filesystem::path dataDirectory = {});
    virtual ~WindowApp(); // slot 0
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    virtual bool init() { return false; }               // slot 1
    virtual void shutdown() {}                          // slot 2
    virtual void tick(int /*elapsedMs*/) {}             // slot 3
    virtual void onMouseDown(int /*x*/, int /*y*/) {}   // slot 4
    virtual void onDoubleClick(int /*x*/, int /*y*/) {} // slot 5
    virtual void onMouseUp(int /*x*/, int /*y*/) {}     // slot 6
    virtual void onMouseDrag(int /*x*/, int /*y*/) {}   // slot 7
    virtual void onKeyDown(int /*key*/) {}              // slot 8
    virtual void onKeyUp(int /*key*/) {}                // slot 9
    virtual void onChar(int /*ch*/) {}                  // slot 10
    virtual void onActivate() { m_inactive = 0; }       // slot 11
    virtual void onDeactivate() { m_inactive = 1; }     // slot 12
    virtual void onMouseMove(int /*x*/, int /*y*/) {}   // slot 13
    virtual void onRightDown(int /*x*/, int /*y*/) {}   // slot 14
    virtual void onRightUp(int /*x*/, int /*y*/) {}     // slot 15
    // Alt+Enter or F11: between the window and full-screen.
    virtual void onToggleFullScreen() { setDisplayMode(m_fullScreen ? 0 : 1); }
    // A game controller connected, removed, or one of its buttons or axes moved.
    virtual void onPad(const Event& /*event*/) {}

    // Opens the window with a client area of width x height, makes the back surface, runs init()
    // and centres the window. False (after a message box where the step has one) on failure.
    bool create(std::string_view title, std::string_view className, int width, int height);
    // Presents the whole back surface and shows the window.
    void show();
    // The main loop, until the window is gone; returns the quit message's exit code.
    int run();

    // The main loop in pieces, for a caller that drives it step by step (the play harness):
    // beginRun(), then step() until it returns false, then endRun() for the exit code.
    void beginRun();
    // Handles one waiting message, or else waits for input or the frame interval and runs the
    // tick when it is due. False once the quit message has been taken.
    bool step();
    int endRun();
    // Frame intervals that have come round (with a tick, or without one while inactive).
    [[nodiscard]] int64_t intervals() const { return m_intervals; }
    [[nodiscard]] bool quitReceived() const { return m_quit; }

    void setFrameInterval(int ms) { m_frameInterval = ms; }
    [[nodiscard]] int frameInterval() const { return m_frameInterval; }
    void setStatsEnabled(bool enabled) { m_statsEnabled = enabled ? 1 : 0; }
    // Asks the window to close and releases the cursor.
    void close();

    // --- Display and presentation -------------------------------------------------------------
    [[nodiscard]] Surface* backSurface() const { return m_backSurface.get(); }
    // Copies rect of the back surface to the window; the surface is unlocked afterwards.
    void present(const Rect& rect);
    // Copies each of rects (none overlapping) to the window in one go; unlocked afterwards.
    void presentRects(std::span<const Rect> rects);
    [[nodiscard]] Point getScreenSize() const { return m_platform.desktopSize(); }
    // Moves the window to (x, y); a non-zero width or height is stored as the window's size.
    void setWindowPos(int x, int y, int width, int height);
    void minimize(bool restore);
    void setDisplayMode(int full);
    [[nodiscard]] bool fullScreen() const { return m_fullScreen != 0; }

    // --- Messages and input -------------------------------------------------------------------
    // The window procedure: one message in, the matching input operations out.
    void windowProc(const Event& event);
    void setCursorVisible(int show, int confine);
    // The cursor in client coordinates (screen coordinates in full-screen).
    [[nodiscard]] Point getCursorPos() const;
    void setCursorPos(int x, int y);
    // Copies up to max characters of the clipboard's text into dst and terminates them; max is cut
    // to what dst can hold. Returns the count copied, 0 when there is nothing or no clipboard.
    int getClipboardText(std::span<char> dst, int max);
    // Puts up to len characters of src (all of it when len < 1), ending at a terminator, on the
    // clipboard. Returns the count, 0 when src is null or there is no clipboard.
    int setClipboardText(const char* src, int len);

    [[nodiscard]] Platform& platform() const { return m_platform; }
    // The background music; null before create().
    [[nodiscard]] MusicPlayer* musicPlayer() const { return m_musicPlayer.get(); }
    // The mixer the sound effects play through; null before create().
    [[nodiscard]] Mixer* mixer() const { return m_audio ? &m_audio->mixer() : nullptr; }
    [[nodiscard]] int width() const { return m_width; }
    [[nodiscard]] int height() const { return m_height; }
    [[nodiscard]] bool inactive() const { return m_inactive != 0; }
    [[nodiscard]] bool cursorShown() const { return m_cursorShown != 0; }
    [[nodiscard]] bool cursorConfinedWanted() const { return m_confineCursor != 0; }
    [[nodiscard]] bool dragging() const { return m_dragging != 0; }
    [[nodiscard]] Point windowPos() const { return {m_windowX, m_windowY}; }
    [[nodiscard]] const std::string& title() const { return m_title; }
    [[nodiscard]] double averageFrameMs() const { return m_averageFrameMs; }

protected:
    bool enterFullScreen();
    bool leaveFullScreen();
    void releaseCursorClip() { m_platform.confineCursor(false); }
    void translateKeyDown(int key);

    Platform& m_platform;
    int16_t m_width = 0;
    int16_t m_height = 0;
    int16_t m_windowX = 0;
    int16_t m_windowY = 0;
    uint32_t m_inactive = 0;
    uint32_t m_cursorShown = 1;
    uint32_t m_confineCursor = 1;
    std::unique_ptr<Surface> m_backSurface;
    std::filesystem::path m_dataDirectory;
    std::unique_ptr<AudioSystem> m_audio;
    std::unique_ptr<MusicPlayer> m_musicPlayer;
    // False: create() makes no music player, so nothing (not even the options dialog) plays music.
    bool m_withMusic = true;
    int32_t m_lastTickTime = 0;
    int32_t m_waitEnd = 0; // when the wait for input that is under way runs out
    bool m_waiting = false;
    int32_t m_frameInterval = 30;
    bool m_windowCreated = false;
    std::string m_title;
    uint32_t m_releaseDc = 1;
    Stopwatch m_stopwatch;
    double m_averageFrameMs = 0;
    double m_sumFrameMs = 0;
    double m_frameCount = 0;
    uint8_t m_statsEnabled = 1;
    uint32_t m_dragging = 0;
    uint32_t m_leftHeld = 0;
    int16_t m_pressX = 0;
    int16_t m_pressY = 0;
    uint8_t m_fullScreen = 0;
    uint8_t m_ctrlDown = 0;
    uint8_t m_shiftDown = 0;
    uint8_t m_altDown = 0;
    int m_fullScreenKey = 0; // the key that switched full-screen, until it comes up

private:
    bool m_quit = false;
    int m_exitCode = 0;
    int64_t m_intervals = 0;
};
