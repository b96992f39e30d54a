#pragma once

#include "platform/Platform.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/TerminationSignals.h"

#include <SDL.h>
#include <deque>
#include <vector>

// The platform on SDL2: one borderless window whose client area shows the 640x480 picture. A copy of
// the last presented picture is kept. Each present converts only the asked rectangles into the
// window's own surface and sends just those rectangles to the display, all at once. Full-screen
// uses a real 640x480 mode when the display has one, else the desktop with the picture scaled
// (nearest pixel, aspect kept, black bars); the scaling is done here, into the window surface, so
// full-screen needs no renderer and no OpenGL context. Only a window without a surface of its own
// draws through a renderer and a streaming BGR24 texture.
//
// Nothing ends the game behind its back: a termination signal, an error of the display, the
// window destroyed from outside or the display gone each come out of pollEvent() as a Close, so
// the application saves as it does when the player closes the window. A lost display then quits
// with exit code 1. Without a display (SDL falling back to its offscreen or dummy driver when the
// user did not ask for one) video does not start and no window opens.
class SdlPlatform : public Platform {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    // False when SDL's video could not start; every window call then fails.
    [[nodiscard]] bool started() const { return m_started; }

    [[nodiscard]] PlatformCapabilities capabilities() const override { return {}; }
    bool createWindow(std::string_view title, int width, int height) override;
    void showWindow() override;
    void setTitle(std::string_view title) override;
    // The window's title, empty without a window.
    [[nodiscard]] std::string title() const;
    void moveWindow(int x, int y) override;
    void minimizeWindow(bool restore) override;
    [[nodiscard]] Point desktopSize() const override;
    void requestClose() override;
    void destroyWindow() override;
    void postQuit(int code) override;
    void invalidate() override { m_paintPending = true; }

    bool pollEvent(Event& event) override;
    void waitForInput(int timeoutMs) override;
    [[nodiscard]] bool numLockOn() const override;

    [[nodiscard]] uint32_t timeMs() const override { return uint32_t(SDL_GetTicks64()); }
    [[nodiscard]] uint64_t timeUs() const override;

    using Platform::present;
    void present(const Surface& surface, std::span<const Rect> rects) override;
    bool enterFullScreen() override;
    void leaveFullScreen() override;

    void showCursor(bool show) override;
    [[nodiscard]] bool cursorVisible() const override { return m_cursorShown; }
    void confineCursor(bool confine) override;
    [[nodiscard]] bool cursorConfined() const override { return m_confined; }
    [[nodiscard]] Point cursorPos() const override;
    void setCursorPos(int x, int y) override;

    bool clipboardText(std::string& text) override;
    bool setClipboardText(std::string_view text) override;
    void messageBox(std::string_view caption, std::string_view text) override;

    // For tests and benchmarks: the renderer in use (null while the window surface shows the picture).
    [[nodiscard]] SDL_Renderer* renderer() const { return m_renderer; }
    // Where the picture lies in the window surface (all of it, unscaled, while windowed).
    [[nodiscard]] SDL_Rect pictureArea() const { return m_view.area; }
    [[nodiscard]] SDL_Window* window() const { return m_window; }

    [[nodiscard]] AudioDevice& audioDevice() override { return m_audio; }

    // Notes that the display is lost (cause goes to standard error once), or even the connection
    // to it: a Close follows.
    void loseDisplay(std::string_view cause, bool connectionLost = false);
    [[nodiscard]] bool displayLost() const { return m_displayLost; }

private:
    // How the picture maps onto a window surface of a given size: the area it covers, and for
    // each column and row of that area the picture's column and row shown there.
    struct View {
        int surfaceW = 0;
        int surfaceH = 0;
        SDL_Rect area{};
        bool scaled = false;     // not the picture's own size at the surface's top left
        std::vector<int> column; // by surface column from area.x: the picture's column
        std::vector<int> row;    // by surface row from area.y: the picture's row
    };

    // Turns one SDL event into the program's events; false when it gives none.
    bool translate(const SDL_Event& sdl, Event& event);
    [[nodiscard]] Point toPicture(int windowX, int windowY) const;
    void notePointer(int windowX, int windowY);
    // Shows areas of the kept picture in the window; redraw() shows all of it.
    void show(std::span<const SDL_Rect> areas);
    void redraw();
    // Fits the picture into a window surface of width x height; false when it already was.
    bool fitView(int width, int height);
    // Copies area of the kept picture, scaled, into the window surface; the surface area written.
    SDL_Rect showScaled(SDL_Surface& window, const SDL_Rect& area);
    bool createRenderer();
    void destroyRenderer();
    void coverScreenWithoutWindowManager();
    // Takes the display's errors, its loss and our window's destruction from outside (X only).
    void watchDisplay();
    void releaseDisplay();

    bool m_started = false;
    SdlAudioDevice m_audio;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    SDL_Surface* m_picture = nullptr; // BGR24, the window's size: what the window shows
    bool m_surfaceless = false;       // the window has no surface of its own: always a renderer
    Uint32 m_windowId = 0;
    Uint32 m_quitEvent = 0;
    int m_width = 0;
    int m_height = 0;
    bool m_fullScreen = false;
    bool m_paintPending = false;
    bool m_presented = false; // a picture has reached the window
    View m_view;
    std::vector<SDL_Rect> m_areas; // of the present in progress, in the picture
    std::vector<SDL_Rect> m_shown; // the same, in the window surface
    bool m_cursorShown = true;
    bool m_confined = false;
    Point m_pointer; // desktop position of the pointer while windowed
    std::deque<Event> m_pending;
    TerminationSignals m_signals;
    bool m_displayLost = false;
    bool m_connectionLost = false;
    bool m_closeSent = false;    // the Close a signal or the lost display gave
    bool m_watching = false;     // the display's handlers are ours
    unsigned long m_xWindow = 0; // the X window while it is ours (X only)
};
