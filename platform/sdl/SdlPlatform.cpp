#include "platform/sdl/SdlPlatform.h"

#include "platform/sdl/SdlKeyMap.h"
#include "platform/sdl/WindowSettings.h"
#include "render/Surface.h"

#include <SDL_syswm.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// The platform whose window the display handlers below speak for: there is one at a time.
SdlPlatform* displayOwner = nullptr;
XErrorHandler previousXErrorHandler = nullptr;
XIOErrorHandler previousXIOErrorHandler = nullptr;

// A video driver that shows nothing: SDL falls back to one when no display can be opened.
bool showsNothing(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

static_assert(int(PadButton::A) == SDL_CONTROLLER_BUTTON_A &&
              int(PadButton::Start) == SDL_CONTROLLER_BUTTON_START &&
              int(PadButton::DPadRight) == SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
static_assert(int(PadAxis::LeftX) == SDL_CONTROLLER_AXIS_LEFTX &&
              int(PadAxis::RightTrigger) == SDL_CONTROLLER_AXIS_TRIGGERRIGHT);

// How long after the program itself moved, sized or switched the window the display's reports
// of its size and place are taken for echoes of that rather than the player's doing.
constexpr uint64_t OwnChangeEchoMs = 300;

// The strips along the window's edges that resize it, in points. The top edge is the drag area
// and resizes only at its corners.
constexpr int ResizeEdge = 4;
constexpr int ResizeCorner = 12;

} // namespace

SdlPlatform::SdlPlatform(SdlWindowSizing sizing) : m_sizing(std::move(sizing)) {
    // Set before any texture exists: the scaled full-screen picture stays sharp.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    // The window surface is the display's own memory (shared memory on X), not a texture drawn by
    // a hidden renderer: presenting a small rectangle then costs only that rectangle.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // Termination signals are ours (m_signals): they become a close of the window.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    m_started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!m_started) {
        std::fprintf(stderr, "marshfire: cannot start SDL video: %s\n", SDL_GetError());
        return;
    }
    // Without a display SDL picks a driver that draws nowhere: the game would run, and play its
    // music, unseen. Such a driver is used only when it was asked for by name.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const char* driver = SDL_GetCurrentVideoDriver();
    if ((!asked || !*asked) && driver && showsNothing(driver)) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr,
                     "marshfire: no display to show the window on (DISPLAY is %s%s%s); "
                     "SDL_VIDEODRIVER=%s runs the game without one\n",
                     display ? "\"" : "not set", display ? display : "", display ? "\"" : "", driver);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        m_started = false;
        return;
    }
    // Game controllers, connected now or later; without them the game is played as before.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        std::fprintf(stderr, "marshfire: no game controllers: %s\n", SDL_GetError());
}

int SdlPlatform::addControllerMappings(const std::filesystem::path& file) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return -1;
    return SDL_GameControllerAddMappingsFromFile(file.c_str());
}

SdlPlatform::~SdlPlatform() {
    // What the display says while it is shut down (our window may be long gone) is not news.
    if (displayOwner == this) displayOwner = nullptr;
    destroyRenderer();
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_picture) SDL_FreeSurface(m_picture);
    for (const auto& [id, controller] : m_controllers) SDL_GameControllerClose(controller);
    m_controllers.clear();
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    // With the display lost, closing SDL's connections to it only brings more of its errors, some
    // through Xlib's own handler, which ends the program: they are left to the end of the process.
    if (m_started && !m_displayLost) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    releaseDisplay();
}

bool SdlPlatform::createWindow(std::string_view title, int width, int height) {
    if (!m_started || m_window || width <= 0 || height <= 0) return false;
    const std::string name(title);
    m_width = width;
    m_height = height;
    const PixelSize size = openingSize();
    m_window = SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.w, size.h,
                                SDL_WINDOW_HIDDEN | SDL_WINDOW_BORDERLESS | SDL_WINDOW_RESIZABLE |
                                    SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        std::fprintf(stderr, "marshfire: cannot create the window: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(m_window, width, height);
    m_windowedSize = windowPoints();
    m_picture = SDL_CreateRGBSurfaceWithFormat(0, width, height, 24, SDL_PIXELFORMAT_BGR24);
    if (m_picture) SDL_FillRect(m_picture, nullptr, 0);
    // The picture goes straight into the window surface; a renderer only where there is none, or
    // where the window's pixels are finer than its points and the surface would only have points.
    m_rendererByChoice = windowPixels() != windowPoints();
    m_surfaceless = m_picture && (m_rendererByChoice || !SDL_GetWindowSurface(m_window));
    if (!m_picture || (m_surfaceless && !createRenderer())) {
        std::fprintf(stderr, "marshfire: cannot draw into the window: %s\n", SDL_GetError());
        if (m_picture) SDL_FreeSurface(m_picture);
        SDL_DestroyWindow(m_window);
        m_picture = nullptr;
        m_window = nullptr;
        return false;
    }
    m_windowId = SDL_GetWindowID(m_window);
    m_quitEvent = SDL_RegisterEvents(1);
    watchDisplay();
    int mx = 0, my = 0;
    SDL_GetGlobalMouseState(&mx, &my);
    m_pointer = {mx, my};
    const PixelSize pixels = windowPixels();
    fitView(pixels.w, pixels.h);
    // The application's desktop counts picture pixels: the window's place in those units.
    SDL_GetWindowPosition(m_window, &m_windowAt.x, &m_windowAt.y);
    const PixelArea shown = m_view.fit.windowArea();
    m_appWindowAt = {int(std::lround((m_windowAt.x + shown.x) / desktopUnitX())),
                     int(std::lround((m_windowAt.y + shown.y) / desktopUnitY()))};
    m_ownChangeMs = SDL_GetTicks64();
    SDL_SetWindowHitTest(m_window, &SdlPlatform::hitTest, this);
    SDL_StartTextInput();
    return true;
}

PixelSize SdlPlatform::screenSize() const {
    const int display = m_window ? std::max(SDL_GetWindowDisplayIndex(m_window), 0) : 0;
    SDL_Rect bounds{};
    if (SDL_GetDisplayBounds(display, &bounds) != 0) return {m_width, m_height};
    return {bounds.w, bounds.h};
}

PixelSize SdlPlatform::usableSize() const {
    const int display = m_window ? std::max(SDL_GetWindowDisplayIndex(m_window), 0) : 0;
    SDL_Rect bounds{};
    if (SDL_GetDisplayUsableBounds(display, &bounds) != 0) return screenSize();
    return {bounds.w, bounds.h};
}

PixelSize SdlPlatform::openingSize() const {
    const PixelSize picture{m_width, m_height};
    const PixelSize screen = screenSize();
    const int autoScale = largestWindowScale(picture, screen, usableSize(), WindowSettings::MaxScale);
    const auto scaled = [&picture](int scale) { return PixelSize{picture.w * scale, picture.h * scale}; };
    // The command line's scale is taken as asked, even when it is larger than the screen.
    if (m_sizing.scale)
        return scaled(*m_sizing.scale == SdlWindowSizing::AutoScale ? autoScale : *m_sizing.scale);
    std::optional<WindowSettings> kept;
    if (!m_sizing.settingsFile.empty()) kept = WindowSettings::load(m_sizing.settingsFile);
    if (!kept) return scaled(autoScale);
    // A size kept from a larger screen than this one is not.
    PixelSize size = kept->scale > 0 ? scaled(kept->scale) : PixelSize{kept->width, kept->height};
    if (size.w > screen.w || size.h > screen.h) return scaled(autoScale);
    size.w = std::max(size.w, picture.w);
    size.h = std::max(size.h, picture.h);
    return size;
}

PixelSize SdlPlatform::windowPoints() const {
    PixelSize size;
    if (m_window) SDL_GetWindowSize(m_window, &size.w, &size.h);
    return size;
}

PixelSize SdlPlatform::windowPixels() const {
    PixelSize size;
    if (m_renderer && SDL_GetRendererOutputSize(m_renderer, &size.w, &size.h) == 0) return size;
    if (m_window) SDL_GetWindowSizeInPixels(m_window, &size.w, &size.h);
    return size;
}

double SdlPlatform::desktopUnitX() const {
    if (!m_fullScreen && m_view.fit.area().w > 0) return m_view.fit.pointsPerPixelX();
    return PictureView({m_width, m_height}, m_windowedSize).pointsPerPixelX();
}

double SdlPlatform::desktopUnitY() const {
    if (!m_fullScreen && m_view.fit.area().h > 0) return m_view.fit.pointsPerPixelY();
    return PictureView({m_width, m_height}, m_windowedSize).pointsPerPixelY();
}

SDL_HitTestResult SdlPlatform::hitTest(SDL_Window* window, const SDL_Point* point, void* data) {
    const auto* self = static_cast<const SdlPlatform*>(data);
    if (!self || self->m_fullScreen || !point) return SDL_HITTEST_NORMAL;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const bool left = point->x < ResizeEdge, right = point->x >= w - ResizeEdge;
    const bool top = point->y < ResizeEdge, bottom = point->y >= h - ResizeEdge;
    const bool nearLeft = point->x < ResizeCorner, nearRight = point->x >= w - ResizeCorner;
    const bool nearTop = point->y < ResizeCorner, nearBottom = point->y >= h - ResizeCorner;
    if ((top && nearLeft) || (left && nearTop)) return SDL_HITTEST_RESIZE_TOPLEFT;
    if ((top && nearRight) || (right && nearTop)) return SDL_HITTEST_RESIZE_TOPRIGHT;
    if ((bottom && nearLeft) || (left && nearBottom)) return SDL_HITTEST_RESIZE_BOTTOMLEFT;
    if ((bottom && nearRight) || (right && nearBottom)) return SDL_HITTEST_RESIZE_BOTTOMRIGHT;
    if (left) return SDL_HITTEST_RESIZE_LEFT;
    if (right) return SDL_HITTEST_RESIZE_RIGHT;
    if (bottom) return SDL_HITTEST_RESIZE_BOTTOM;
    return SDL_HITTEST_NORMAL;
}

void SdlPlatform::sizeChanged() {
    if (!m_window) return;
    const bool fullScreenFlag = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN) != 0;
    if (!m_fullScreen && !fullScreenFlag) {
        const PixelSize points = windowPoints();
        if (points != m_windowedSize) {
            if (SDL_GetTicks64() - m_ownChangeMs > OwnChangeEchoMs) {
                m_playerSized = true;
                // A resize at the left or top edge moves the corner too.
                SDL_GetWindowPosition(m_window, &m_windowAt.x, &m_windowAt.y);
            }
            m_windowedSize = points;
        }
    }
    redraw();
    if (m_confined) confineCursor(true);
}

void SdlPlatform::keepPlayersSize() {
    if (!m_playerSized || m_sizing.settingsFile.empty() || m_width <= 0 || m_height <= 0) return;
    WindowSettings kept;
    const int scale = m_windowedSize.w / m_width;
    if (scale >= 1 && scale <= WindowSettings::MaxScale && m_windowedSize.w == scale * m_width &&
        m_windowedSize.h == scale * m_height)
        kept.scale = scale;
    kept.width = m_windowedSize.w;
    kept.height = m_windowedSize.h;
    kept.save(m_sizing.settingsFile);
    m_playerSized = false;
}

void SdlPlatform::showWindow() {
    if (m_window) {
        SDL_ShowWindow(m_window);
        redraw();
    }
}

void SdlPlatform::setTitle(std::string_view title) {
    if (m_window) SDL_SetWindowTitle(m_window, std::string(title).c_str());
}

std::string SdlPlatform::title() const {
    return m_window ? SDL_GetWindowTitle(m_window) : "";
}

void SdlPlatform::moveWindow(int x, int y) {
    if (!m_window) return;
    if (!m_fullScreen) {
        // By the distance in picture pixels, in the window's points.
        m_windowAt.x += int(std::lround((x - m_appWindowAt.x) * desktopUnitX()));
        m_windowAt.y += int(std::lround((y - m_appWindowAt.y) * desktopUnitY()));
        SDL_SetWindowPosition(m_window, m_windowAt.x, m_windowAt.y);
        m_ownChangeMs = SDL_GetTicks64();
    }
    m_appWindowAt = {x, y};
}

void SdlPlatform::minimizeWindow(bool restore) {
    if (!m_window) return;
    if (restore)
        SDL_RestoreWindow(m_window);
    else
        SDL_MinimizeWindow(m_window);
}

Point SdlPlatform::desktopSize() const {
    const PixelSize screen = screenSize();
    return {int(std::lround(screen.w / desktopUnitX())), int(std::lround(screen.h / desktopUnitY()))};
}

void SdlPlatform::requestClose() {
    m_pending.push_back(Event::of(Event::Type::Close));
}

void SdlPlatform::destroyWindow() {
    if (!m_window) return;
    if (!m_displayLost) keepPlayersSize();
    m_xWindow = 0; // its DestroyNotify is ours now
    // SDL waits for the display to confirm that the window is unmapped: a display that is lost,
    // or a window that is already gone, would keep it waiting for ever. Such a window is left to
    // the end of the process.
    if (!m_displayLost) {
        SDL_StopTextInput();
        destroyRenderer();
        SDL_DestroyWindow(m_window);
    } else if (m_fullScreen && !m_connectionLost) {
        // The display is still there: it gets its own mode back.
        SDL_SetWindowFullscreen(m_window, 0);
    }
    SDL_FreeSurface(m_picture);
    m_picture = nullptr;
    m_window = nullptr;
    m_pending.push_back(Event::of(Event::Type::Destroy));
}

void SdlPlatform::postQuit(int code) {
    // A lost display ends the program as a failure, after the close has saved what it saves.
    if (m_displayLost && code == 0) code = 1;
    m_pending.push_back(Event::of(Event::Type::Quit, code));
    // Wakes a wait in progress on another path into the queue.
    if (m_quitEvent != Uint32(-1) && m_quitEvent != 0) {
        SDL_Event wake{};
        wake.type = m_quitEvent;
        SDL_PushEvent(&wake);
    }
}

bool SdlPlatform::pollEvent(Event& event) {
    // The window's end, whatever its cause, goes the way of the player's close: the loop saves
    // and quits. The cause is told once.
    if (const int signal = TerminationSignals::take(); signal != 0 && !m_closeSent) {
        std::fprintf(stderr, "marshfire: %s: closing the game\n", strsignal(signal));
        m_closeSent = true;
        event = Event::of(Event::Type::Close);
        return true;
    }
    if (m_displayLost && !m_closeSent) {
        m_closeSent = true;
        event = Event::of(Event::Type::Close);
        return true;
    }
    if (!m_pending.empty()) {
        event = m_pending.front();
        m_pending.pop_front();
        return true;
    }
    SDL_Event sdl;
    while (SDL_PollEvent(&sdl))
        if (translate(sdl, event)) return true;
    if (m_paintPending && m_window) {
        m_paintPending = false;
        event = Event::paint(Rect(0, 0, m_width - 1, m_height - 1));
        return true;
    }
    return false;
}

void SdlPlatform::waitForInput(int timeoutMs) {
    // A repaint without a window never comes: it is no reason not to wait.
    if (!m_pending.empty() || (m_paintPending && m_window)) return;
    SDL_WaitEventTimeout(nullptr, std::max(timeoutMs, 0));
}

bool SdlPlatform::numLockOn() const {
    return (SDL_GetModState() & KMOD_NUM) != 0;
}

Point SdlPlatform::toPicture(int x, int y) const {
    const PixelPos p = m_view.fit.toPicture({x, y});
    return {p.x, p.y};
}

bool SdlPlatform::translate(const SDL_Event& sdl, Event& event) {
    switch (sdl.type) {
    case SDL_QUIT: event = Event::of(Event::Type::Close); return true;
    case SDL_SYSWMEVENT:
        // Only one message of the display matters here: our window destroyed by someone else.
        if (m_xWindow != 0 && sdl.syswm.msg && sdl.syswm.msg->subsystem == SDL_SYSWM_X11 &&
            sdl.syswm.msg->msg.x11.event.type == DestroyNotify &&
            sdl.syswm.msg->msg.x11.event.xdestroywindow.window == m_xWindow) {
            m_xWindow = 0;
            loseDisplay("the window was destroyed");
        }
        return false;
    case SDL_WINDOWEVENT:
        if (sdl.window.windowID != m_windowId) return false;
        switch (sdl.window.event) {
        case SDL_WINDOWEVENT_CLOSE: event = Event::of(Event::Type::Close); return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED: event = Event::activate(true); return true;
        case SDL_WINDOWEVENT_FOCUS_LOST: event = Event::activate(false); return true;
        case SDL_WINDOWEVENT_MINIMIZED: event = Event::activate(false, true); return true;
        case SDL_WINDOWEVENT_EXPOSED:
            event = Event::paint(Rect(0, 0, m_width - 1, m_height - 1));
            return true;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The window surface is made anew at the new size: the picture is fitted into it.
            sizeChanged();
            return false;
        case SDL_WINDOWEVENT_MOVED:
            // The window manager placed the window, or the player moved it with the desktop's keys.
            if (!m_fullScreen && SDL_GetTicks64() - m_ownChangeMs > OwnChangeEchoMs)
                m_windowAt = {sdl.window.data1, sdl.window.data2};
            return false;
        default: return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int key = virtualKeyFromSdl(sdl.key.keysym.scancode, sdl.key.keysym.sym, sdl.key.keysym.mod);
        if (key == 0) return false;
        event = sdl.type == SDL_KEYDOWN ? Event::keyDown(key) : Event::keyUp(key);
        return true;
    }
    case SDL_TEXTINPUT: {
        // The program's characters are single bytes; anything beyond ASCII is left out.
        bool first = true;
        for (const char* p = sdl.text.text; *p; ++p) {
            const auto c = uint8_t(*p);
            if (c >= 0x80) continue;
            if (first)
                event = Event::character(c);
            else
                m_pending.push_back(Event::character(c));
            first = false;
        }
        return !first;
    }
    case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* controller = SDL_GameControllerOpen(sdl.cdevice.which);
        if (!controller) return false;
        const int id = int(SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)));
        if (!m_controllers.emplace(id, controller).second) {
            // Told of twice: the second open only counts up SDL's own references.
            SDL_GameControllerClose(controller);
            return false;
        }
        event = Event::padConnected(id, true);
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        const auto found = m_controllers.find(int(sdl.cdevice.which));
        if (found == m_controllers.end()) return false;
        SDL_GameControllerClose(found->second);
        m_controllers.erase(found);
        event = Event::padConnected(int(sdl.cdevice.which), false);
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // SDL's first buttons are ours, in the same order; the rest (paddles, touchpads) are not used.
        if (sdl.cbutton.button >= uint8_t(PadButton::Count) ||
            !m_controllers.contains(int(sdl.cbutton.which)))
            return false;
        event = Event::padButton(int(sdl.cbutton.which), PadButton(sdl.cbutton.button),
                                 sdl.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (sdl.caxis.axis >= uint8_t(PadAxis::Count) || !m_controllers.contains(int(sdl.caxis.which)))
            return false;
        event = Event::padAxis(int(sdl.caxis.which), PadAxis(sdl.caxis.axis), sdl.caxis.value);
        return true;
    case SDL_MOUSEMOTION: {
        notePointer(sdl.motion.x, sdl.motion.y);
        const Point p = toPicture(sdl.motion.x, sdl.motion.y);
        event = Event::mouse(Event::Type::MouseMove, p.x, p.y);
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        notePointer(sdl.button.x, sdl.button.y);
        const Point p = toPicture(sdl.button.x, sdl.button.y);
        const bool down = sdl.type == SDL_MOUSEBUTTONDOWN;
        Event::Type type;
        if (sdl.button.button == SDL_BUTTON_LEFT)
            type = !down                        ? Event::Type::LeftUp
                   : sdl.button.clicks % 2 == 0 ? Event::Type::LeftDouble
                                                : Event::Type::LeftDown;
        else if (sdl.button.button == SDL_BUTTON_RIGHT)
            type = down ? Event::Type::RightDown : Event::Type::RightUp;
        else
            return false;
        event = Event::mouse(type, p.x, p.y);
        return true;
    }
    default: return false;
    }
}

uint64_t SdlPlatform::timeUs() const {
    // Whole seconds and the rest apart: counts times a million would overflow within days.
    const uint64_t counts = SDL_GetPerformanceCounter(), perSecond = SDL_GetPerformanceFrequency();
    return counts / perSecond * 1000000 + counts % perSecond * 1000000 / perSecond;
}

void SdlPlatform::present(const Surface& surface, std::span<const Rect> rects) {
    if (!m_window) return;
    m_areas.clear();
    for (const Rect& rect : rects) {
        const int left = std::max<int>(rect.left, 0), top = std::max<int>(rect.top, 0);
        const int right = std::min({int(rect.right), surface.width() - 1, m_width - 1});
        const int bottom = std::min({int(rect.bottom), surface.height() - 1, m_height - 1});
        if (left > right || top > bottom) continue;
        const SDL_Rect area{left, top, right - left + 1, bottom - top + 1};
        const size_t rowBytes = size_t(area.w) * 3;
        const uint8_t* from = surface.bits() + size_t(top) * size_t(surface.pitch()) + size_t(left) * 3;
        auto* to = static_cast<uint8_t*>(m_picture->pixels) + size_t(top) * size_t(m_picture->pitch) +
                   size_t(left) * 3;
        for (int y = 0; y < area.h; ++y)
            std::memcpy(to + size_t(y) * size_t(m_picture->pitch), from + size_t(y) * size_t(surface.pitch()),
                        rowBytes);
        m_areas.push_back(area);
    }
    if (m_areas.empty()) return;
    show(m_areas);
    if (!m_presented) {
        m_presented = true;
        // For measuring the start-up from outside: the wall-clock time of the first picture.
        if (std::getenv("MARSHFIRE_LOG_FIRST_FRAME")) {
            timespec now{};
            clock_gettime(CLOCK_REALTIME, &now);
            std::fprintf(stderr, "marshfire: first frame at %lld ms\n",
                         static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000);
        }
    }
}

namespace {
// Converts one row of BGR24 pixels into 32-bit pixels whose red, green and blue sit in bits 16, 8
// and 0. Four pixels are three little-endian words: each output pixel is a shifted slice of them.
void bgrRowToXrgb(const uint8_t* from, uint32_t* to, int count, uint32_t alpha) {
    int x = 0;
    for (; x + 4 <= count; x += 4, from += 12) {
        uint32_t w[3];
        std::memcpy(w, from, sizeof w);
        to[x] = alpha | (w[0] & 0xFFFFFF);
        to[x + 1] = alpha | w[0] >> 24 | (w[1] & 0xFFFF) << 8;
        to[x + 2] = alpha | w[1] >> 16 | (w[2] & 0xFF) << 16;
        to[x + 3] = alpha | w[2] >> 8;
    }
    for (; x < count; ++x, from += 3)
        to[x] = alpha | uint32_t(from[2]) << 16 | uint32_t(from[1]) << 8 | from[0];
}

// Converts area of a BGR24 picture into a 32-bit window surface whose red, green and blue sit in
// bits 16, 8 and 0 (what X and most displays use), without SDL's general per-pixel blitter.
bool copyToXrgb(const SDL_Surface& picture, SDL_Surface& window, const SDL_Rect& area) {
    const SDL_PixelFormat& f = *window.format;
    if (f.BytesPerPixel != 4 || f.Rmask != 0xFF0000 || f.Gmask != 0xFF00 || f.Bmask != 0xFF) return false;
    for (int y = area.y; y < area.y + area.h; ++y) {
        const auto* from = static_cast<const uint8_t*>(picture.pixels) + size_t(y) * size_t(picture.pitch) +
                           size_t(area.x) * 3;
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(window.pixels) +
                                               size_t(y) * size_t(window.pitch)) +
                   area.x;
        bgrRowToXrgb(from, to, area.w, f.Amask);
    }
    return true;
}
} // namespace

void SdlPlatform::show(std::span<const SDL_Rect> areas) {
    if (!m_window || areas.empty()) return;
    if (m_renderer) {
        for (const SDL_Rect& area : areas)
            SDL_UpdateTexture(m_texture, &area,
                              static_cast<const uint8_t*>(m_picture->pixels) +
                                  size_t(area.y) * size_t(m_picture->pitch) + size_t(area.x) * 3,
                              m_picture->pitch);
        const PixelSize output = windowPixels();
        fitView(output.w, output.h);
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        SDL_RenderCopy(m_renderer, m_texture, nullptr, &m_view.area);
        SDL_RenderPresent(m_renderer);
        return;
    }
    SDL_Surface* window = SDL_GetWindowSurface(m_window);
    if (!window) return;
    fitView(window->w, window->h);
    if (!m_view.painted) {
        // A surface of another size (full-screen, resized, or back): black bars around the whole
        // picture.
        m_view.painted = true;
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
        showScaled(*window, SDL_Rect{0, 0, m_width, m_height});
        SDL_UpdateWindowSurface(m_window);
        return;
    }
    m_shown.clear();
    for (const SDL_Rect& area : areas)
        if (const SDL_Rect shown = showScaled(*window, area); shown.w > 0 && shown.h > 0)
            m_shown.push_back(shown);
    // One update for all of them: the display is waited for once.
    if (!m_shown.empty()) SDL_UpdateWindowSurfaceRects(m_window, m_shown.data(), int(m_shown.size()));
}

bool SdlPlatform::fitView(int width, int height) {
    const PictureView fit({m_width, m_height}, {width, height}, windowPoints());
    if (fit.area() == m_view.fit.area() && fit.output() == m_view.fit.output() &&
        fit.window() == m_view.fit.window())
        return false;
    m_view.fit = fit;
    m_view.painted = false;
    const PixelArea a = fit.area();
    const int w = a.w, h = a.h;
    m_view.area = SDL_Rect{a.x, a.y, w, h};
    m_view.scaled = a.x != 0 || a.y != 0 || w != m_width || h != m_height;
    m_view.column.resize(size_t(w));
    for (int x = 0; x < w; ++x) m_view.column[size_t(x)] = int(int64_t(x) * m_width / w);
    m_view.row.resize(size_t(h));
    for (int y = 0; y < h; ++y) m_view.row[size_t(y)] = int(int64_t(y) * m_height / h);
    return true;
}

SDL_Rect SdlPlatform::showScaled(SDL_Surface& window, const SDL_Rect& area) {
    const View& v = m_view;
    if (!v.scaled) {
        bool copied = false;
        if (SDL_MUSTLOCK(&window) == 0 || SDL_LockSurface(&window) == 0) {
            copied = copyToXrgb(*m_picture, window, area);
            if (SDL_MUSTLOCK(&window)) SDL_UnlockSurface(&window);
        }
        if (!copied) {
            SDL_Rect from = area, to = area;
            SDL_BlitSurface(m_picture, &from, &window, &to);
        }
        return area;
    }
    // The surface columns and rows whose nearest picture pixel lies in area.
    const auto first = [](int start, int shown, int size) {
        return int((int64_t(start) * shown + size - 1) / size);
    };
    const int x0 = first(area.x, v.area.w, m_width), x1 = first(area.x + area.w, v.area.w, m_width);
    const int y0 = first(area.y, v.area.h, m_height), y1 = first(area.y + area.h, v.area.h, m_height);
    SDL_Rect shown{v.area.x + x0, v.area.y + y0, x1 - x0, y1 - y0};
    if (shown.w <= 0 || shown.h <= 0) return SDL_Rect{};
    const SDL_PixelFormat& f = *window.format;
    const bool xrgb = f.BytesPerPixel == 4 && f.Rmask == 0xFF0000 && f.Gmask == 0xFF00 && f.Bmask == 0xFF;
    if (!xrgb || (SDL_MUSTLOCK(&window) && SDL_LockSurface(&window) != 0)) {
        SDL_Rect from = area, to = shown;
        SDL_BlitScaled(m_picture, &from, &window, &to);
        return shown;
    }
    const auto* pixels = static_cast<const uint8_t*>(m_picture->pixels);
    auto* target = static_cast<uint8_t*>(window.pixels);
    const size_t rowBytes = size_t(shown.w) * 4;
    for (int y = y0; y < y1; ++y) {
        auto* to =
            reinterpret_cast<uint32_t*>(target + size_t(v.area.y + y) * size_t(window.pitch)) + shown.x;
        if (y > y0 && v.row[size_t(y)] == v.row[size_t(y - 1)]) {
            // The same picture row as the surface row above.
            std::memcpy(to, reinterpret_cast<const uint8_t*>(to) - window.pitch, rowBytes);
            continue;
        }
        const uint8_t* from = pixels + size_t(v.row[size_t(y)]) * size_t(m_picture->pitch);
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = from + size_t(v.column[size_t(x)]) * 3;
            to[x - x0] = f.Amask | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    if (SDL_MUSTLOCK(&window)) SDL_UnlockSurface(&window);
    return shown;
}

void SdlPlatform::redraw() {
    const SDL_Rect all{0, 0, m_width, m_height};
    show(std::span(&all, 1));
}

bool SdlPlatform::createRenderer() {
    if (m_renderer) return true;
    m_renderer = SDL_CreateRenderer(m_window, -1, 0);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (m_renderer)
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_BGR24, SDL_TEXTUREACCESS_STREAMING, m_width,
                                      m_height);
    if (!m_texture) {
        destroyRenderer();
        return false;
    }
    // Sharp: each picture pixel becomes a block of whole window pixels. The pointer's positions
    // are mapped back to the picture here, as for the window surface.
    SDL_SetTextureScaleMode(m_texture, SDL_ScaleModeNearest);
    return true;
}

void SdlPlatform::destroyRenderer() {
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    m_texture = nullptr;
    m_renderer = nullptr;
}

bool SdlPlatform::enterFullScreen() {
    if (!m_window) return false;
    // The desktop keeps its video mode: the window covers it and the picture is scaled to fit.
    m_ownChangeMs = SDL_GetTicks64();
    const bool entered = SDL_SetWindowFullscreen(m_window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
    if (entered) coverScreenWithoutWindowManager();
    m_fullScreen = entered;
    redraw();
    return entered;
}

void SdlPlatform::coverScreenWithoutWindowManager() {
    // Full-screen on X is the window manager's job; with none (a bare X server) the window would
    // keep its size, so it is placed over the whole screen here.
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    XSync(display, False);
    XWindowAttributes attributes{};
    const PixelSize screen = screenSize();
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes) ||
        (attributes.width == screen.w && attributes.height == screen.h))
        return;
    XMoveResizeWindow(display, info.info.x11.window, 0, 0, unsigned(screen.w), unsigned(screen.h));
    XRaiseWindow(display, info.info.x11.window);
    XSync(display, False);
}

void SdlPlatform::leaveFullScreen() {
    if (!m_window) return;
    m_ownChangeMs = SDL_GetTicks64();
    SDL_SetWindowFullscreen(m_window, 0);
    // Without a window manager the window keeps the full-screen size and place otherwise.
    SDL_SetWindowSize(m_window, m_windowedSize.w, m_windowedSize.h);
    SDL_SetWindowPosition(m_window, m_windowAt.x, m_windowAt.y);
    m_fullScreen = false;
    m_ownChangeMs = SDL_GetTicks64();
    redraw();
}

void SdlPlatform::showCursor(bool show) {
    m_cursorShown = show;
    SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlPlatform::confineCursor(bool confine) {
    m_confined = confine;
    if (!m_window) return;
    SDL_SetWindowGrab(m_window, confine ? SDL_TRUE : SDL_FALSE);
    // Held over the picture itself, not over the bars beside it.
    const PixelArea a = m_view.fit.windowArea();
    const SDL_Rect picture{a.x, a.y, a.w, a.h};
    SDL_SetWindowMouseRect(m_window, confine && a.w > 0 && a.h > 0 ? &picture : nullptr);
}

Point SdlPlatform::cursorPos() const {
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    if (!m_window) return {x, y};
    if (m_fullScreen) return toPicture(x, y);
    // On X the server knows exactly where the pointer is.
    Point pointer = m_pointer;
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(m_window, &info) && info.subsystem == SDL_SYSWM_X11) {
        Display* display = info.info.x11.display;
        ::Window root = 0, child = 0;
        int rootX = 0, rootY = 0, winX = 0, winY = 0;
        unsigned int mask = 0;
        if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &winX, &winY,
                          &mask))
            pointer = {rootX, rootY};
    }
    // In the application's desktop: the window's place there plus the picture pixel under the
    // pointer, counted on beyond the picture's edges.
    const PixelPos p = m_view.fit.toPicture({pointer.x - m_windowAt.x, pointer.y - m_windowAt.y}, false);
    return {m_appWindowAt.x + p.x, m_appWindowAt.y + p.y};
}

void SdlPlatform::notePointer(int windowX, int windowY) {
    // Where the display cannot be asked: the desktop position as of the last event. It can be off
    // by a window move while the pointer moves during a drag, but never runs away.
    if (!m_window || m_fullScreen) return;
    m_pointer = {m_windowAt.x + windowX, m_windowAt.y + windowY};
}

void SdlPlatform::setCursorPos(int x, int y) {
    if (!m_window) return;
    if (m_fullScreen) {
        const PixelPos at = m_view.fit.toWindow({x, y});
        SDL_WarpMouseInWindow(m_window, at.x, at.y);
        return;
    }
    // The middle of the window points that show that picture pixel.
    const PixelPos at = m_view.fit.toWindow({x - m_appWindowAt.x, y - m_appWindowAt.y});
    SDL_WarpMouseInWindow(m_window, at.x, at.y);
    m_pointer = {m_windowAt.x + at.x, m_windowAt.y + at.y};
}

bool SdlPlatform::clipboardText(std::string& text) {
    if (!m_started) return false;
    char* got = SDL_GetClipboardText();
    if (!got) return false;
    text = got;
    SDL_free(got);
    return true;
}

bool SdlPlatform::setClipboardText(std::string_view text) {
    return m_started && SDL_SetClipboardText(std::string(text).c_str()) == 0;
}

void SdlPlatform::messageBox(std::string_view caption, std::string_view text) {
    const std::string c(caption), t(text);
    std::fprintf(stderr, "marshfire: %s: %s\n", c.c_str(), t.c_str());
    const Uint32 kind = c == "Error" ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
    SDL_ShowSimpleMessageBox(kind, c.c_str(), t.c_str(), m_window);
}

// --- The display's own failures ----------------------------------------------------------------
// Xlib's default answer to an error of the display, or to losing the connection to it, is to end
// the program on the spot, losing the game. Here each is noted instead; the next pollEvent turns
// it into a close, so the game saves before it ends.

namespace {

int noteXError(Display* display, XErrorEvent* error) {
    char text[128] = "";
    XGetErrorText(display, error->error_code, text, sizeof text);
    char cause[256];
    std::snprintf(cause, sizeof cause, "X error %s (request %d.%d)", text, error->request_code,
                  error->minor_code);
    if (displayOwner) displayOwner->loseDisplay(cause);
    return 0;
}

// Called by Xlib once the connection is gone. Xlib's own handler ends the program; returning from
// this one, and from the exit handler after it, keeps the program alive with every later call on
// the connection doing nothing.
int noteXConnectionLost(Display* /*display*/) {
    if (displayOwner) displayOwner->loseDisplay("the connection to the display was lost", true);
    return 0;
}

void stayAfterConnectionLost(Display* /*display*/, void* /*data*/) {}

} // namespace

void SdlPlatform::watchDisplay() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    displayOwner = this;
    m_watching = true;
    m_xWindow = info.info.x11.window;
    previousXErrorHandler = XSetErrorHandler(noteXError);
    previousXIOErrorHandler = XSetIOErrorHandler(noteXConnectionLost);
    XSetIOErrorExitHandler(info.info.x11.display, stayAfterConnectionLost, nullptr);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SdlPlatform::releaseDisplay() {
    if (!m_watching) return;
    m_watching = false;
    displayOwner = nullptr;
    XSetErrorHandler(previousXErrorHandler);
    XSetIOErrorHandler(previousXIOErrorHandler);
    previousXErrorHandler = nullptr;
    previousXIOErrorHandler = nullptr;
}

void SdlPlatform::loseDisplay(std::string_view cause, bool connectionLost) {
    m_connectionLost = m_connectionLost || connectionLost;
    if (m_displayLost) return;
    m_displayLost = true;
    std::fprintf(stderr, "marshfire: lost the display: %.*s; saving and closing\n", int(cause.size()),
                 cause.data());
}
