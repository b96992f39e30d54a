#include "app/Application.h"
#include "ui/screens/GameScreenBase.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <typeinfo>

namespace {
// The class name of a screen, as written in the source.
std::string className(const Screen& screen) {
    const char* mangled = typeid(screen).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
} // namespace

void ScreenApp::report(nlohmann::json& out) const {
    out["title"] = m_title;
    out["activeScreen"] = m_activeScreen ? nlohmann::json(className(*m_activeScreen)) : nlohmann::json();
    // Each dialog, lowest first: its class and what it reports of itself (state, widgets, focus
    // and chosen widget).
    nlohmann::json dialogs = nlohmann::json::array();
    for (const auto& dialog : m_dialogs) {
        nlohmann::json d;
        d["class"] = className(*dialog);
        dialog->report(d);
        dialogs.push_back(std::move(d));
    }
    out["dialogs"] = dialogs;
    out["playMode"] = m_mainScreen ? nlohmann::json(m_mainScreen->getMode()) : nlohmann::json();
    out["gameState"] = m_mainScreen ? nlohmann::json(m_mainScreen->state()) : nlohmann::json();
    out["fullScreen"] = fullScreen();
    out["inactive"] = inactive();
    const Point cursor = getCursorPos();
    out["cursor"] = {{"shown", m_platform.cursorVisible()},
                     {"confined", m_platform.cursorConfined()},
                     {"x", cursor.x},
                     {"y", cursor.y}};
    if (m_mainScreen) m_mainScreen->report(out);
}

void Application::report(nlohmann::json& out) const {
    ScreenApp::report(out);
    if (!m_resources) {
        out["options"] = nullptr;
        return;
    }
    const OptionsRecord& o = options();
    out["options"] = {
        {"gameType", int(o.gameType())},
        {"level", o.level()},
        {"limit", o.limit()},
        {"sound", o.sound()},
        {"music", o.music()},
        {"volume", o.volume()},
        {"autosave", o.autosave()},
        {"controls", o.controls()},
        {"score", o.score()},
        {"lastName", std::string(o.lastName())},
        {"continueFlag", o.continueFlag()},
        {"language", o.language()},
        {"fullScreen", o.fullScreen()},
        {"controlsTip", o.controlsTip()},
        {"showcase", o.showcase()},
    };
}
