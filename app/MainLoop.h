#pragma once

#include "app/Stopwatch.h"

#include <cstdint>

struct Event;
class Platform;
class Window;

// The main loop: it takes the platform's events one at a time, turns them into the input of the
// handler (the window's own keys and the drag by the top edge aside), and runs the handler's tick
// once a frame interval while the window is active.
class MainLoop {
public:
    // What the loop delivers. Key codes are virtual-key numbers, or the clipboard codes of
    // ui/widgets/KeyCommand.h for the copy, paste and cut combinations.
    class Handler {
    public:
        virtual ~Handler() = default;
        virtual void tick(int elapsedMs) = 0;
        virtual void onKeyDown(int key) = 0;
        virtual void onKeyUp(int key) = 0;
        virtual void onChar(int ch) = 0;
        virtual void onMouseDown(int x, int y) = 0;
        virtual void onDoubleClick(int x, int y) = 0;
        virtual void onMouseUp(int x, int y) = 0;
        virtual void onMouseDrag(int x, int y) = 0;
        virtual void onMouseMove(int x, int y) = 0;
        virtual void onRightDown(int x, int y) = 0;
        virtual void onRightUp(int x, int y) = 0;
        virtual void onActivate() = 0;
        virtual void onDeactivate() = 0;
        // Alt+Enter or F11: between the window and full-screen.
        virtual void onToggleFullScreen() = 0;
        // A game controller connected, removed, or one of its buttons or axes moved.
        virtual void onPad(const Event& event) = 0;
        // Once, when the loop has taken the quit message.
        virtual void shutdown() = 0;
    };

    MainLoop(Platform& platform, Window& window, Handler& handler);

    // Until the window is gone; returns the quit message's exit code.
    int run();

    // The loop in pieces, for a caller that drives it step by step (the play harness): begin(),
    // then step() until it returns false, then end() for the exit code.
    void begin();
    // Handles one waiting event, or else waits for input or the frame interval and runs the tick
    // when it is due. False once the quit message has been taken.
    bool step();
    int end();

    // The handling of one event.
    void handle(const Event& event);

    // Frame intervals that have come round (with a tick, or without one while inactive).
    [[nodiscard]] int64_t intervals() const { return m_intervals; }
    [[nodiscard]] bool quitReceived() const { return m_quit; }
    void setFrameInterval(int ms) { m_frameInterval = ms; }
    [[nodiscard]] int frameInterval() const { return m_frameInterval; }
    // With statistics on, the window's title shows the average time of a tick.
    void setStatsEnabled(bool enabled) { m_statsEnabled = enabled; }
    [[nodiscard]] double averageFrameMs() const { return m_averageFrameMs; }

private:
    void keyDown(int key);
    void measureTick(int elapsed);

    Platform& m_platform;
    Window& m_window;
    Handler& m_handler;
    Stopwatch m_stopwatch;
    int32_t m_frameInterval = 30;
    int32_t m_lastTickTime = 0;
    int32_t m_waitEnd = 0; // when the wait for input that is under way runs out
    bool m_waiting = false;
    bool m_statsEnabled = true;
    double m_averageFrameMs = 0;
    double m_sumFrameMs = 0;
    double m_frameCount = 0;
    bool m_leftHeld = false;
    bool m_ctrlDown = false;
    bool m_shiftDown = false;
    bool m_altDown = false;
    int m_fullScreenKey = 0; // the key that switched full-screen, until it comes up
    bool m_quit = false;
    int m_exitCode = 0;
    int64_t m_intervals = 0;
};
