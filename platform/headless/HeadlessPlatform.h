#pragma once

#include "platform/Platform.h"
#include "platform/headless/HeadlessAudioDevice.h"

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A platform without a display. Time stands still until the caller (or a wait) advances it,
// input comes from a queue the caller fills, and every present lands in a frame that looks like
// what the window would show. The same calls give the same frames.
class HeadlessPlatform : public Platform {
public:
    struct MessageBoxRecord {
        std::string caption;
        std::string text;
        bool operator==(const MessageBoxRecord&) const = default;
    };

    explicit HeadlessPlatform(uint32_t startMs = 0);

    // --- Platform -----------------------------------------------------------------------------
    [[nodiscard]] PlatformCapabilities capabilities() const override { return m_capabilities; }
    bool createWindow(std::string_view title, int width, int height) override;
    void showWindow() override { m_shown = true; }
    void setTitle(std::string_view title) override { m_title = title; }
    void moveWindow(int x, int y) override { m_windowPos = {x, y}; }
    void minimizeWindow(bool restore) override { m_minimized = !restore; }
    [[nodiscard]] Point desktopSize() const override { return m_desktop; }
    void requestClose() override { push(Event::of(Event::Type::Close)); }
    void destroyWindow() override;
    void postQuit(int code) override { push(Event::of(Event::Type::Quit, code)); }
    void invalidate() override { m_paintPending = true; }

    bool pollEvent(Event& event) override;
    // Returns at once when input waits; otherwise lets timeoutMs of virtual time pass.
    void waitForInput(int timeoutMs) override;
    [[nodiscard]] bool numLockOn() const override { return m_numLock; }

    [[nodiscard]] uint32_t timeMs() const override { return m_startMs + uint32_t(m_micros / 1000); }
    [[nodiscard]] uint64_t timeUs() const override { return m_micros; }

    using Platform::present;
    void present(const Surface& surface, std::span<const Rect> rects) override;
    bool enterFullScreen() override;
    void leaveFullScreen() override { m_fullScreen = false; }

    void showCursor(bool show) override { m_cursorShown = show; }
    [[nodiscard]] bool cursorVisible() const override { return m_cursorShown; }
    void confineCursor(bool confine) override { m_confined = confine; }
    [[nodiscard]] bool cursorConfined() const override { return m_confined; }
    [[nodiscard]] Point cursorPos() const override { return m_cursor; }
    // Moves the cursor; inside the client area the window then gets a MouseMove, as on a desktop.
    void setCursorPos(int x, int y) override;

    bool clipboardText(std::string& text) override;
    bool setClipboardText(std::string_view text) override;
    void messageBox(std::string_view caption, std::string_view text) override;

    [[nodiscard]] AudioDevice& audioDevice() override { return *m_audio; }

    // --- Driving it ---------------------------------------------------------------------------
    void push(const Event& event) { m_queue.push_back(event); }
    // Input that arrives later: a wait that would pass `atMs` ends there with the event queued.
    void pushAt(uint32_t atMs, const Event& event);
    // Queues a mouse event at client position (x, y) and puts the cursor there first.
    void pushMouse(Event::Type type, int x, int y);
    // Time moves on for the audio device too: it mixes exactly the frames that time covers.
    void advance(uint32_t ms) { advanceMicros(uint64_t(ms) * 1000); }
    void advanceMicros(uint64_t us) {
        m_micros += us;
        m_audio->advanceMicros(us);
    }
    void setNumLock(bool on) { m_numLock = on; }
    void setFailWindowCreation(bool fail) { m_failCreate = fail; }
    void setCapabilities(PlatformCapabilities capabilities) { m_capabilities = capabilities; }
    void setDesktopSize(Point size) { m_desktop = size; }
    // The depths the display offers at 640x480 (none: full-screen scales the desktop instead).
    void setDisplayModeDepths(std::vector<int> depths) { m_modeDepths = std::move(depths); }
    // Off: the switch to full-screen fails at the moment it is tried.
    void setFullScreenAvailable(bool available) { m_fullScreenAvailable = available; }
    void setClipboardAvailable(bool available) { m_clipboardAvailable = available; }
    void setClipboardContent(std::string text) { m_clipboard = std::move(text); }

    // --- Looking at it ------------------------------------------------------------------------
    [[nodiscard]] bool windowCreated() const { return m_created; }
    [[nodiscard]] const std::string& title() const { return m_title; }
    [[nodiscard]] bool windowShown() const { return m_shown; }
    [[nodiscard]] bool windowDestroyed() const { return m_destroyed; }
    [[nodiscard]] bool minimized() const { return m_minimized; }
    [[nodiscard]] Point windowPos() const { return m_windowPos; }
    [[nodiscard]] Point clientSize() const { return {m_width, m_height}; }
    [[nodiscard]] bool fullScreen() const { return m_fullScreen; }
    // Bits per pixel of the full-screen mode in use; 0 for the scaled desktop.
    [[nodiscard]] int fullScreenDepth() const { return m_fullScreenDepth; }
    [[nodiscard]] const std::string& clipboardContent() const { return m_clipboard; }
    [[nodiscard]] const std::vector<MessageBoxRecord>& messageBoxes() const { return m_messageBoxes; }
    [[nodiscard]] size_t pendingEvents() const { return m_queue.size(); }
    // The picture in the window: width * 3 bytes a row, blue, green, red.
    [[nodiscard]] const std::vector<uint8_t>& frame() const { return m_frame; }
    [[nodiscard]] uint32_t framePixel(int x, int y) const;
    // What was played: sounds started, music commands, line volumes.
    [[nodiscard]] HeadlessAudioDevice& audio() const { return *m_audio; }
    // Rectangles presented, and the pixels of them that reached the window.
    [[nodiscard]] int presentCount() const { return m_presents; }
    [[nodiscard]] uint64_t presentedPixels() const { return m_presentedPixels; }
    bool saveFrame(const std::filesystem::path& png) const;

private:
    uint32_t m_startMs;
    uint64_t m_micros = 0;
    std::deque<Event> m_queue;
    std::vector<std::pair<uint32_t, Event>> m_arriving; // by time of arrival
    bool m_paintPending = false;
    bool m_numLock = false;

    bool m_failCreate = false;
    bool m_created = false;
    bool m_shown = false;
    bool m_destroyed = false;
    bool m_minimized = false;
    std::string m_title;
    int m_width = 0;
    int m_height = 0;
    Point m_windowPos;
    Point m_desktop{1024, 768};
    PlatformCapabilities m_capabilities;

    std::vector<int> m_modeDepths;
    bool m_fullScreenAvailable = true;
    bool m_fullScreen = false;
    int m_fullScreenDepth = 0;

    bool m_cursorShown = true;
    bool m_confined = false;
    Point m_cursor;

    bool m_clipboardAvailable = true;
    std::string m_clipboard;
    std::vector<MessageBoxRecord> m_messageBoxes;

    std::vector<uint8_t> m_frame;
    std::unique_ptr<HeadlessAudioDevice> m_audio =
        std::make_unique<HeadlessAudioDevice>(); // movable platform
    int m_presents = 0;
    uint64_t m_presentedPixels = 0;
};
