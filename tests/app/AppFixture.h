/*
 * Runs an Application on a headless platform and records what reaches the screen on top of it. A
 * test pushes events into the platform, steps the loop until they are handled, and then reads the
 * lists the probe has filled. The loop runs only when a helper or the test steps it, so checks
 * belong after a drain or a run of intervals.
 */
#pragma once

#include "app/Application.h"
#include "platform/headless/HeadlessPlatform.h"
#include "render/Surface.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/GameScreenBase.h"

#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

// A screen that writes down what reaches it.
struct ProbeScreen : Screen {
    struct Call {
        std::string what;
        int a = 0;
        int b = 0;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
    std::vector<uint32_t> tickTimes;
    std::function<void()> onTick;
    const Platform* platform = nullptr;

    bool tick() override {
        // The time is noted before onTick runs, so a hook that advances the clock shows up in the
        // gap to the next tick and not in its own stamp. The hook already finds the current tick
        // counted in tickTimes.size().
        tickTimes.push_back(platform ? platform->timeMs() : 0);
        if (onTick) onTick();
        return true;
    }
    bool onKeyDown(int key) override { return note("keyDown", key); }
    bool onKeyUp(int key) override { return note("keyUp", key); }
    bool onChar(int ch) override { return note("char", ch); }
    bool onMouseDown(int x, int y) override { return note("mouseDown", x, y); }
    bool onDoubleClick(int x, int y) override { return note("double", x, y); }
    bool onMouseUp(int x, int y) override { return note("mouseUp", x, y); }
    bool onDrag(int x, int y) override { return note("drag", x, y); }
    bool onMouseMove(int x, int y) override { return note("move", x, y); }
    bool onRightDown(int x, int y) override { return note("rightDown", x, y); }
    bool onRightUp(int x, int y) override { return note("rightUp", x, y); }

    // Key and character calls leave b at 0, so a keyDown of 65 is recorded as {"keyDown", 65, 0}.
    bool note(const char* what, int a, int b = 0) {
        calls.push_back({what, a, b});
        return true;
    }
    [[nodiscard]] std::vector<Call> callsNamed(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c);
        return out;
    }
};

inline std::ostream& operator<<(std::ostream& os, const ProbeScreen::Call& c) {
    return os << c.what << '(' << c.a << ',' << c.b << ')';
}

// A running application on the headless platform with a probe screen on top, so that the probe
// gets every tick and every input.
class AppFixture : public ::testing::Test {
protected:
    void SetUp() override {
        app = std::make_unique<Application>(platform, AppPaths{"no-data-here", records.path()});
        ASSERT_TRUE(app->create("Marshfire", 640, 480));
        app->show();
        app->loop().begin();
        auto screen = std::make_unique<ProbeScreen>();
        screen->platform = &platform;
        ASSERT_TRUE(screen->init(app->window().backSurface(), app->bank()));
        // The pointer is taken before the move below empties screen; it owns nothing.
        probe = screen.get();
        ASSERT_TRUE(app->pushDialog(std::move(screen)));
        drain();
    }

    // Handles every queued message without letting time pass.
    void drain() {
        while (platform.pendingEvents() > 0 && !app->loop().quitReceived()) app->loop().step();
    }
    void deliver(const Event& e) {
        platform.push(e);
        drain();
    }
    void deliverMouse(Event::Type type, int x, int y) {
        platform.pushMouse(type, x, y);
        drain();
    }
    // Runs the loop until n more frame intervals have come round.
    void runIntervals(int n) {
        // Counted from the present total, so runs add up: 10 intervals and then 1 more end eleven
        // on.
        const int64_t target = app->loop().intervals() + n;
        while (app->loop().intervals() < target && !app->loop().quitReceived()) app->loop().step();
    }

    // Members are destroyed in reverse order, so the application goes first, while the platform
    // and the records directory still exist.
    TempDirectory records;
    HeadlessPlatform platform{5000};
    std::unique_ptr<Application> app;
    ProbeScreen* probe = nullptr;
};
