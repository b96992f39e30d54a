#pragma once

#include "files/OptionsRecord.h"
#include "render/Rect.h"
#include "ui/screens/Command.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

class FixedRandom;
class RecordStore;
class SoundSink;
class Surface;

// What the game screen asks of the application it runs in: the clock, the back surface and its
// presentation, the cursor, the window, commands, the shared options and generator, the records
// and the sounds. The application provides one; tests provide their own.
class GameServices {
public:
    virtual ~GameServices() = default;

    // Milliseconds of the system tick count.
    [[nodiscard]] virtual uint32_t now() const = 0;
    [[nodiscard]] virtual Surface& surface() = 0;
    virtual void present(const Rect& rect) = 0;
    // Presents the changed rectangles of one frame; the application sends them at once.
    virtual void presentRects(std::span<const Rect> rects) {
        for (const Rect& r : rects) present(r);
    }

    virtual void setCursorVisible(bool show) = 0;
    // The cursor in client pixels.
    virtual void cursorPosition(int& x, int& y) const = 0;
    virtual void setCursorPosition(int x, int y) = 0;

    // Runs an application command (open the main menu, help, the quit question).
    virtual void command(Command command) = 0;
    virtual void minimize() = 0;
    // Applies the options' full-screen field to the display.
    virtual void setDisplayMode(bool fullScreen) = 0;
    // Whether the display is full-screen now; it may differ from the options' field for a run
    // started full-screen or in a window by the command line.
    [[nodiscard]] virtual bool displayFullScreen() { return options().fullScreen() != 0; }
    // Opens the greeting-card page in the web browser.
    virtual void openGreetingCard() = 0;

    [[nodiscard]] virtual OptionsRecord& options() = 0;
    [[nodiscard]] virtual const RecordStore& records() const = 0;
    [[nodiscard]] virtual FixedRandom& random() = 0;
    // The game's sound effects, numbers 0..count-1.
    [[nodiscard]] virtual std::unique_ptr<SoundSink> makeSounds(int count) = 0;
};
