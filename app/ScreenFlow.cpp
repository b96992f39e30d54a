// The application's rules around the game screen: the tick, the start-up advance, Escape,
// deactivation, the cursor, and removing a closed dialog.

#include "app/Application.h"
#include "app/GameStates.h"
#include "platform/VirtualKeys.h"
#include "ui/screens/DialogScreen.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/widgets/KeyCommand.h"

namespace {

// Commands of the start-up advance.
constexpr int ControlsTip = 114;
constexpr int StartPlay = 102;
constexpr int MainMenuCommand = 103;
constexpr int BestResultCheck = 100;

constexpr uint32_t IdleAdvanceMs = 5000;

// Whether releasing a key ends the press that made pressed. The copy, paste and cut codes come
// from a combination whose last key comes up as itself.
bool releases(int released, int pressed) {
    switch (pressed) {
    case KEY_COPY: return released == vk::letter('C') || released == vk::Insert;
    case KEY_PASTE: return released == vk::letter('V') || released == vk::Insert;
    case KEY_CUT: return released == vk::letter('X') || released == vk::Delete;
    default: return released == pressed;
    }
}

} // namespace

bool Application::advanceFromStart() {
    GameScreenBase* game = m_mainScreen.get();
    if (!game || m_activeScreen != game) return false;
    switch (game->getMode()) {
    case PlayIdle:
        // Play starts at once when the tip is off, was shown, or cannot be opened.
        if (!(options().controlsTip() && !m_hintShown && command(ControlsTip))) command(StartPlay);
        m_hintShown = 1;
        return true;
    case PlayDemo: command(MainMenuCommand); return true;
    case PlayModeThree: game->setMode(PlayGame); return true;
    case PlayOver: command(BestResultCheck); return true;
    default: return false;
    }
}

void Application::updateCursor() {
    GameScreenBase* game = m_mainScreen.get();
    if (options().controls() != 1 || !game || m_activeScreen != game) {
        setCursorVisible(1, 1);
        return;
    }
    const int state = game->state();
    const int mode = game->getMode();
    if (cursorShown()) {
        if (state == flow::Ready || state == flow::Playing || state == flow::GameOver) setCursorVisible(0, 1);
    } else if (mode == PlayIdle || mode == PlayDemo || state == flow::Paused) {
        setCursorVisible(1, 1);
    }
}

void Application::tick(int elapsedMs) {
    padTick(elapsedMs);
    if (GameScreenBase* game = m_mainScreen.get()) {
        if (game->getMode() == PlayOver && m_dialogs.empty()) command(BestResultCheck);
        updateCursor();
        if (game->getMode() == PlayIdle && m_platform.timeMs() - m_startTime > IdleAdvanceMs)
            advanceFromStart();
    }
    ScreenApp::tick(elapsedMs);
}

void Application::onKeyDown(int key) {
    if (key == m_usedKey) return; // the used-up key repeating
    GameScreenBase* game = m_mainScreen.get();
    if (!game || m_activeScreen != game) {
        ScreenApp::onKeyDown(key);
        return;
    }
    if (advanceFromStart()) {
        m_usedKey = key;
        return;
    }
    if (keyCommand(key) != KeyCommand::Escape) {
        ScreenApp::onKeyDown(key);
        return;
    }
    if (game->state() == flow::GameOver) game->onKeyDown(key);
    const int state = game->state();
    if (state == flow::Ready || state == flow::Paused)
        command(MainMenuCommand);
    else if (state == flow::Playing || state == flow::Demo)
        game->setState(flow::Paused);
}

void Application::onKeyUp(int key) {
    if (m_usedKey != 0 && releases(key, m_usedKey)) {
        m_usedKey = 0;
        return;
    }
    ScreenApp::onKeyUp(key);
}

void Application::onMouseDown(int x, int y) {
    if (m_mainScreen && m_activeScreen == m_mainScreen.get() && advanceFromStart()) {
        m_usedClick = true;
        return;
    }
    ScreenApp::onMouseDown(x, y);
}

void Application::onMouseUp(int x, int y) {
    if (m_usedClick) {
        m_usedClick = false;
        return;
    }
    ScreenApp::onMouseUp(x, y);
}

void Application::onDeactivate() {
    if (GameScreenBase* game = m_mainScreen.get()) {
        if (game->state() == flow::Playing || game->state() == flow::Ready) game->setState(flow::Paused);
    }
    // Releases made in another window never arrive.
    m_usedKey = 0;
    m_usedClick = false;
    padRelease();
    ScreenApp::onDeactivate();
}

void Application::onToggleFullScreen() {
    // As the enlarge button does: from what the screen shows, and the stored option follows.
    const bool full = !fullScreen();
    options().setFullScreen(full ? 1 : 0);
    setDisplayMode(full ? 1 : 0);
}

int Application::popDialog() {
    if (m_dialogs.empty()) return 0;
    const auto* dialog = dynamic_cast<const DialogScreen*>(m_dialogs.back().get());
    const bool cancelled = !dialog || dialog->cancelled();
    m_lastDialogValue = dialog ? uint32_t(dialog->command()) : 0;
    // A finished game whose follow-up was cancelled (the name entry) starts a new one at once.
    if (m_mainScreen && m_mainScreen->getMode() == PlayOver && cancelled) command(1);
    return ScreenApp::popDialog();
}
