#pragma once

#include "PlayScript.h"
#include "app/RunOptions.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

class Application;
class HeadlessPlatform;

// Runs the real application on the headless platform, tick by tick, feeding it a script and
// taking pictures of the window on the way.
class PlayHarness {
public:
    struct Options {
        std::filesystem::path dataDirectory;
        std::filesystem::path recordsDirectory;
        uint32_t startMs = 0;
        int ticks = 0;
        std::vector<ScriptEvent> script;
        std::vector<std::pair<int, std::filesystem::path>> shots; // after tick, PNG file
        std::function<void(int tick)> afterTick;                  // told after every tick
        RunOptions run;                                           // as the game's command line sets them
        // End the run at start-up, as the game does, when the picture bank did not load (exit
        // code 1, error() giving the loader's message). Off, a run goes on without pictures.
        bool requireSpriteBank = false;
    };

    explicit PlayHarness(Options options);
    ~PlayHarness();

    // Starts the application and runs every tick (or until it quits). False when a picture could
    // not be written; error() says which, or why the game did not start.
    bool run();

    // The exit code once the application has quit; empty while it still runs.
    [[nodiscard]] std::optional<int> exitCode() const { return m_exitCode; }
    [[nodiscard]] int ticksRun() const { return m_ticksRun; }
    [[nodiscard]] const std::string& error() const { return m_error; }
    [[nodiscard]] HeadlessPlatform& platform() { return *m_platform; }
    // Null before run() and after the application has ended.
    [[nodiscard]] Application* application() { return m_app.get(); }

    // The state of the run: the application's report and the harness's own fields.
    void report(nlohmann::json& out) const;

private:
    void deliver(const ScriptEvent& event);
    void drain();
    bool takeShots(int tick);
    [[nodiscard]] bool ended();

    Options m_options;
    std::unique_ptr<HeadlessPlatform> m_platform;
    std::unique_ptr<Application> m_app;
    std::optional<int> m_exitCode;
    int m_ticksRun = 0;
    std::string m_error;
    std::vector<ScriptEvent> m_followUps; // the second halves of key, click and double
    std::vector<std::string> m_urlsOpened;
};
