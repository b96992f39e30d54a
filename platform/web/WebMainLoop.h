#pragma once

class WebPlatform;
class Application;

// The application's main loop as the page runs it: the page calls round() at every animation frame,
// after input, and when the wait the loop asked for runs out; a round takes the steps of the loop
// until it would wait, and never blocks. What a thread would do elsewhere (the music worker) is
// served here too.
class WebMainLoop {
public:
    WebMainLoop(Application& app, WebPlatform& platform) : m_app(app), m_platform(platform) {}

    void round();
    // The loop took the quit message: the application is shut down.
    [[nodiscard]] bool ended() const { return m_ended; }
    [[nodiscard]] int exitCode() const { return m_exitCode; }

private:
    Application& m_app;
    WebPlatform& m_platform;
    bool m_inRound = false;
    bool m_ended = false;
    int m_exitCode = 0;
};
