/*
 * Fills one JSON object with a snapshot of the window, the screen stack, the cursor and the
 * options. The screens add their own parts: each dialog fills an object of its own, while the main
 * screen writes straight into the top level. Parts that do not exist yet appear as null, so a
 * report can be made before create().
 */
#include "app/Application.h"
#include "platform/Platform.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/Screen.h"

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
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. When it fails,
    // the mangled name is reported instead.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}
} // namespace

void Application::report(nlohmann::json& out) const {
    const GameScreenBase* main = m_screens.mainScreen();
    const Screen* active = m_screens.activeScreen();
    out["title"] = m_window.title();
    out["activeScreen"] = active ? nlohmann::json(className(*active)) : nlohmann::json();
    // Each dialog, lowest first: its class and what it reports of itself (state, widgets, focus
    // and chosen widget).
    nlohmann::json dialogs = nlohmann::json::array();
    for (int i = 0; i < m_screens.dialogCount(); ++i) {
        const Screen& dialog = *m_screens.dialogAt(i);
        nlohmann::json d;
        d["class"] = className(dialog);
        dialog.report(d);
        dialogs.push_back(std::move(d));
    }
    out["dialogs"] = dialogs;
    out["playMode"] = main ? nlohmann::json(main->getMode()) : nlohmann::json();
    out["gameState"] = main ? nlohmann::json(main->state()) : nlohmann::json();
    out["fullScreen"] = m_window.fullScreen();
    out["inactive"] = m_window.inactive();
    const Point cursor = m_window.cursorPosition();
    out["cursor"] = {{"shown", m_platform.cursorVisible()},
                     {"confined", m_platform.cursorConfined()},
                     {"x", cursor.x},
                     {"y", cursor.y}};
    // The main screen gets the same object as the keys above, so a key of the same name set there
    // replaces the one written here.
    if (main) main->report(out);
    // The resources exist only from init() on. Until then the options key is still written, as
    // null, so that a reader finds it in both cases.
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
