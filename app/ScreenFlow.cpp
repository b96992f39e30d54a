// The application's rules around the game screen: the tick, the start-up advance, Escape,
// activation and deactivation, and the cursor. Every other input goes to the active screen.

#include "app/Application.h"
#include "audio/MusicPlayer.h"
#include "game/GameState.h"
#include "platform/Platform.h"
#include "platform/VirtualKeys.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/Screen.h"
#include "ui/widgets/KeyCommand.h"

namespace {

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

GameState stateOf(const GameScreenBase& game) {
    return GameState(game.state());
}

} // namespace

bool Application::advanceFromStart() {
    GameScreenBase* screen = game();
    if (!m_screens.mainScreenActive()) return false;
    switch (screen->getMode()) {
    case PlayIdle:
        // Play starts at once when the tip is off, was shown, or cannot be opened.
        if (!(options().controlsTip() && !m_hintShown && command(Command::ControlsTip)))
            command(Command::Continue);
        m_hintShown = true;
        return true;
    case PlayDemo: command(Command::MainMenu); return true;
    case PlayModeThree: screen->setMode(PlayGame); return true;
    case PlayOver: command(Command::CheckBestResult); return true;
    default: return false;
    }
}

void Application::updateCursor() {
    if (options().controls() != 1 || !m_screens.mainScreenActive()) {
        m_window.setCursorVisible(true, true);
        return;
    }
    const GameState state = stateOf(*game());
    const int mode = game()->getMode();
    if (m_window.cursorShown()) {
        if (state == GameReady || state == GamePlaying || state == GameOverState)
            m_window.setCursorVisible(false, true);
    } else if (mode == PlayIdle || mode == PlayDemo || state == GamePaused) {
        m_window.setCursorVisible(true, true);
    }
}

void Application::tick(int elapsedMs) {
    if (m_musicPlayer) m_musicPlayer->keepTime(m_platform.timeMs());
    padTick(elapsedMs);
    if (GameScreenBase* screen = game()) {
        if (screen->getMode() == PlayOver && m_screens.dialogCount() == 0) command(Command::CheckBestResult);
        updateCursor();
        if (screen->getMode() == PlayIdle && m_platform.timeMs() - m_startTime > IdleAdvanceMs)
            advanceFromStart();
    }
    if (m_screens.closedDialog())
        popDialog();
    else
        m_screens.deliver([](Screen& s) { s.tick(); });
}

void Application::onKeyDown(int key) {
    if (key == m_usedKey) return; // the used-up key repeating
    const auto deliver = [&] { m_screens.deliver([key](Screen& s) { s.onKeyDown(key); }); };
    if (!m_screens.mainScreenActive()) {
        deliver();
        return;
    }
    if (advanceFromStart()) {
        m_usedKey = key;
        return;
    }
    if (keyCommand(key) != KeyCommand::Escape) {
        deliver();
        return;
    }
    GameScreenBase& screen = *game();
    if (stateOf(screen) == GameOverState) screen.onKeyDown(key);
    const GameState state = stateOf(screen);
    if (state == GameReady || state == GamePaused)
        command(Command::MainMenu);
    else if (state == GamePlaying || state == GameDemoState)
        screen.setState(GamePaused);
}

void Application::onKeyUp(int key) {
    if (m_usedKey != 0 && releases(key, m_usedKey)) {
        m_usedKey = 0;
        return;
    }
    m_screens.deliver([key](Screen& s) { s.onKeyUp(key); });
}

void Application::onMouseDown(int x, int y) {
    if (m_screens.mainScreenActive() && advanceFromStart()) {
        m_usedClick = true;
        return;
    }
    m_screens.deliver([x, y](Screen& s) { s.onMouseDown(x, y); });
}

void Application::onMouseUp(int x, int y) {
    if (m_usedClick) {
        m_usedClick = false;
        return;
    }
    m_screens.deliver([x, y](Screen& s) { s.onMouseUp(x, y); });
}

void Application::onChar(int ch) {
    m_screens.deliver([ch](Screen& s) { s.onChar(ch); });
}
void Application::onDoubleClick(int x, int y) {
    m_screens.deliver([x, y](Screen& s) { s.onDoubleClick(x, y); });
}
void Application::onMouseDrag(int x, int y) {
    m_screens.deliver([x, y](Screen& s) { s.onDrag(x, y); });
}
void Application::onMouseMove(int x, int y) {
    m_screens.deliver([x, y](Screen& s) { s.onMouseMove(x, y); });
}
void Application::onRightDown(int x, int y) {
    m_screens.deliver([x, y](Screen& s) { s.onRightDown(x, y); });
}
void Application::onRightUp(int x, int y) {
    m_screens.deliver([x, y](Screen& s) { s.onRightUp(x, y); });
}

void Application::onActivate() {
    m_window.setInactive(false);
    if (m_musicPlayer) m_musicPlayer->resume();
    m_window.setCursorVisible(m_window.cursorShown(), true);
    // Deactivation let the cursor go; a hidden cursor is held in the window again.
    m_window.reclaimCursor();
}

void Application::onDeactivate() {
    if (GameScreenBase* screen = game()) {
        const GameState state = stateOf(*screen);
        if (state == GamePlaying || state == GameReady) screen->setState(GamePaused);
    }
    // Releases made in another window never arrive.
    m_usedKey = 0;
    m_usedClick = false;
    padRelease();
    m_window.setInactive(true);
    if (m_musicPlayer) m_musicPlayer->pause();
    m_window.releaseCursor();
}

void Application::onToggleFullScreen() {
    // As the enlarge button does: from what the screen shows, and the stored option follows.
    const bool full = !m_window.fullScreen();
    options().setFullScreen(full ? 1 : 0);
    m_window.setDisplayMode(full);
}
