#pragma once

#include "platform/PictureView.h"
#include "platform/Platform.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/TerminationSignals.h"

#include <SDL.h>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

// How large the window opens, and where the player's own choice of its size is kept.
struct SdlWindowSizing {
    // The largest whole scale that suits the desktop (see largestWindowScale).
    static constexpr int AutoScale = 0;
    // A whole scale (1 to 8) or AutoScale that overrides the kept size; nothing: the kept size,
    // else AutoScale.
    std::optional<int> scale = 1;
    // Where the size the player gives the window is kept (WindowSettings); empty: nowhere.
    std::filesystem::path settingsFile;
};

// The platform on SDL2: one borderless window that shows the 640x480 picture, at a whole scale or,
// once the player resizes it, as large as fits with black bars (PictureView). A copy of the last
// presented picture is kept. Each present converts only the asked rectangles, scaled to their
// nearest pixels, into the window's own surface and sends just those rectangles to the display,
// all at once. Full-screen covers the desktop the same way without changing its video mode. The
// scaling is done here, so no renderer or OpenGL context is needed; only a window without a
// surface of its own, or one whose pixels are finer than its points (HiDPI), draws through a
// renderer and a streaming BGR24 texture.
//
// The application sees a 640x480 window: pointer events come in picture pixels, and the desktop
// (its size, the window's position, the cursor's position) is counted in picture pixels too, so
// that moving the window by the distance the pointer moved in the picture keeps the picture under
// the pointer at any scale. The edges of the window resize it (where the desktop's window manager
// does that); the size the player gives it is kept in the sizing's settings file.
//
// Nothing ends the game behind its back: a termination signal, an error of the display, the
// window destroyed from outside or the display gone each come out of pollEvent() as a Close, so
// the application saves as it does when the player closes the window. A lost display then quits
// with exit code 1. Without a display (SDL falling back to its offscreen or dummy driver when the
// user did not ask for one) video does not start and no window opens.
class SdlPlatform : public Platform {
public:
    explicit SdlPlatform(SdlWindowSizing sizing = {});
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
    // Where the picture lies in the window's pixels.
    [[nodiscard]] SDL_Rect pictureArea() const {
        const PixelArea a = m_view.fit.area();
        return SDL_Rect{a.x, a.y, a.w, a.h};
    }
    [[nodiscard]] const PictureView& view() const { return m_view.fit; }
    [[nodiscard]] SDL_Window* window() const { return m_window; }

    [[nodiscard]] AudioDevice& audioDevice() override { return m_audio; }

    // Adds the controller descriptions of a file in the shared database's format (one line a
    // controller); the count added, -1 when the file cannot be read.
    int addControllerMappings(const std::filesystem::path& file);
    [[nodiscard]] int controllersOpen() const { return int(m_controllers.size()); }

    // Notes that the display is lost (cause goes to standard error once), or even the connection
    // to it: a Close follows.
    void loseDisplay(std::string_view cause, bool connectionLost = false);
    [[nodiscard]] bool displayLost() const { return m_displayLost; }

private:
    // How the picture maps onto a window surface of a given size: the area it covers, and for
    // each column and row of that area the picture's column and row shown there.
    struct View {
        PictureView fit;
        SDL_Rect area{};
        bool scaled = false;     // not the picture's own size at the surface's top left
        bool painted = false;    // the whole surface, bars included, shows this fit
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
    // Fits the picture into the window's pixels (width x height); false when it already was.
    bool fitView(int width, int height);
    // The window's size in points and in pixels.
    [[nodiscard]] PixelSize windowPoints() const;
    [[nodiscard]] PixelSize windowPixels() const;
    // The size the window opens at, in points.
    [[nodiscard]] PixelSize openingSize() const;
    // The desktop's whole area and the part of it windows may use, in points.
    [[nodiscard]] PixelSize screenSize() const;
    [[nodiscard]] PixelSize usableSize() const;
    // After the window's size changed: a renderer where the window surface cannot show it, the
    // picture fitted anew, and a size the player chose noted.
    void sizeChanged();
    void keepPlayersSize();
    // Window points per picture pixel while windowed: the desktop's unit for the application.
    [[nodiscard]] double desktopUnitX() const;
    [[nodiscard]] double desktopUnitY() const;
    static SDL_HitTestResult hitTest(SDL_Window* window, const SDL_Point* point, void* data);
    // Copies area of the kept picture, scaled, into the window surface; the surface area written.
    SDL_Rect showScaled(SDL_Surface& window, const SDL_Rect& area);
    bool createRenderer();
    void destroyRenderer();
    void coverScreenWithoutWindowManager();
    // Takes the display's errors, its loss and our window's destruction from outside (X only).
    void watchDisplay();
    void releaseDisplay();

    bool m_started = false;
    SdlWindowSizing m_sizing;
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
    Point m_pointer; // desktop position of the pointer while windowed, in points
    // The window's top-left corner on the desktop in points, as last placed (or resized) here, and
    // the position the application gave it then (in picture pixels).
    Point m_windowAt;
    Point m_appWindowAt;
    uint64_t m_ownChangeMs = 0;      // when this program last moved, sized or switched the window
    PixelSize m_windowedSize;        // in points, while windowed
    bool m_playerSized = false;      // the player has given the window a size of their own
    bool m_rendererByChoice = false; // the renderer draws because the window surface cannot
    std::deque<Event> m_pending;
    std::map<int, SDL_GameController*> m_controllers; // by joystick instance
    TerminationSignals m_signals;
    bool m_displayLost = false;
    bool m_connectionLost = false;
    bool m_closeSent = false;    // the Close a signal or the lost display gave
    bool m_watching = false;     // the display's handlers are ours
    unsigned long m_xWindow = 0; // the X window while it is ours (X only)
};
