#pragma once

#include "app/ScreenApp.h"

#include <cstdint>

// The game's layer of the application: start-up from the options record, the main screen, and
// saving the options at shut-down.
class Application : public ScreenApp {
public:
    Application(Platform& platform, AppPaths paths);
    ~Application() override;

    bool init() override;
    void shutdown() override;

    void report(nlohmann::json& out) const override;

    [[nodiscard]] OptionsRecord& options() const { return m_resources->options; }
    [[nodiscard]] uint32_t startTime() const { return m_startTime; }

protected:
    uint32_t m_startTime = 0;
    int32_t m_noGameYet = 0;
    int32_t m_hintShown = 0;
    uint32_t m_lastDialogValue = 0;
};
