/*
 * Routes input and ticks to one active screen and runs dialogs as a stack whose results come back
 * as command codes. pushDialog() makes a dialog active; once it reports ScreenClosed, the next
 * tick() pops it, restores what lay below and passes its code to command(), which may push another
 * dialog. m_activeScreen owns nothing: it points at a screen held by the stack or by m_mainScreen,
 * and has to be moved whenever that screen goes.
 */
#include "app/ScreenApp.h"

#include "files/SpriteBank.h"
#include "ui/screens/Command.h"
#include "ui/screens/DialogScreen.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/Screen.h"

#include <cstdio>

ScreenApp::ScreenApp(Platform& platform, AppPaths paths)
    : WindowApp(platform, paths.dataDirectory), m_paths(std::move(paths)),
      m_records(m_paths.recordsDirectory) {
    // A game that keeps nothing plays on, but the player hears of it once, as of a missing
    // soundfont: a read-only directory or a full disk would otherwise lose every result unseen.
    m_records.onWriteFailure([this](const std::filesystem::path& file, std::error_code reason) {
        if (m_saveFailureTold) return;
        m_saveFailureTold = true;
        std::fprintf(stderr,
                     "marshfire: cannot save %s (%s); options, best results and saved games are not kept\n",
                     file.c_str(), reason.message().c_str());
    });
}

ScreenApp::~ScreenApp() {
    // The order of creation, reversed: dialogs, lists, resources, bank, main screen, clipboard.
    while (!m_dialogs.empty()) m_dialogs.erase(m_dialogs.begin());
    m_activeScreen = nullptr;
    m_dirtyRects.reset();
    m_displayList.reset();
    // The resources were built with a pointer to the bank, so they go first. Left to the order of
    // the members, the bank would be destroyed before them.
    m_resources.reset();
    m_bank.reset();
    m_mainScreen.reset();
    m_clipboard.reset();
}

bool ScreenApp::init() {
    (void)WindowApp::init();
    m_displayList = std::make_unique<PtrList<DisplayObject>>(4000);
    m_dirtyRects = std::make_unique<RectList>(4000);
    m_dialogs.reserve(MaxDialogs);
    // init() returns true even when no bank was loaded, so callers have to check bank()
    // themselves.
    m_bank = SpriteBank::load(
        m_paths.dataDirectory / "640x480",
        [this](std::string_view caption, std::string_view text) { m_platform.messageBox(caption, text); });
    m_resources = std::make_unique<AppResources>(m_bank.get(), m_platform.timeMs());
    // One element more than the capacity leaves room for a terminating zero after 2048 characters.
    // make_unique zero-fills the array, so it starts as an empty string.
    m_clipboard = std::make_unique<std::array<char, ClipboardCapacity + 1>>();
    return true;
}

void ScreenApp::tick(int /*elapsedMs*/) {
    // The closed check looks at the stack, not at m_activeScreen, because command 3 can make the
    // main screen active over open dialogs. A tick that pops a dialog ticks no screen.
    Screen* top = topDialog();
    if (top && top->state() == ScreenClosed)
        popDialog();
    else if (m_activeScreen)
        m_activeScreen->tick();
}

void ScreenApp::onMouseDown(int x, int y) {
    // Input is dropped while no screen is active, here and in the handlers below.
    if (m_activeScreen) m_activeScreen->onMouseDown(x, y);
}
void ScreenApp::onDoubleClick(int x, int y) {
    if (m_activeScreen) m_activeScreen->onDoubleClick(x, y);
}
void ScreenApp::onMouseUp(int x, int y) {
    if (m_activeScreen) m_activeScreen->onMouseUp(x, y);
}
void ScreenApp::onMouseDrag(int x, int y) {
    if (m_activeScreen) m_activeScreen->onDrag(x, y);
}
void ScreenApp::onKeyDown(int key) {
    if (m_activeScreen) m_activeScreen->onKeyDown(key);
}
void ScreenApp::onKeyUp(int key) {
    if (m_activeScreen) m_activeScreen->onKeyUp(key);
}
void ScreenApp::onChar(int ch) {
    if (m_activeScreen) m_activeScreen->onChar(ch);
}
void ScreenApp::onMouseMove(int x, int y) {
    if (m_activeScreen) m_activeScreen->onMouseMove(x, y);
}
void ScreenApp::onRightDown(int x, int y) {
    if (m_activeScreen) m_activeScreen->onRightDown(x, y);
}
void ScreenApp::onRightUp(int x, int y) {
    if (m_activeScreen) m_activeScreen->onRightUp(x, y);
}

int ScreenApp::command(int code) {
    GameScreenBase* game = m_mainScreen.get();
    const auto text = [this](int n) {
        return m_resources ? std::string_view(m_resources->strings.get(n)) : "";
    };
    code = commandOf(code);
    switch (code) {
    // popDialog() passes 0 after a cancelled dialog: handled, with nothing to do.
    case 0: return 1;
    case 1:
        if (game) game->newGame();
        return 1;
    case 2:
        if (game) {
            // Saved before startDemo(), so that record 10000 holds the player's game and not the
            // demonstration.
            game->saveGame(10000);
            game->startDemo();
        }
        return 1;
    // Nothing is popped, so dialogs may stay stacked.
    case 3: m_activeScreen = game; return 1;
    case 4:
        if (game) game->applyOptions();
        return 1;
    case 5: close(); return 1;
    case 8:
    case 9:
        // Returns at once; the answer arrives later through popDialog(). The first button then
        // runs command 1, a new game, for code 8, but command 0, which does nothing, for code 9.
        showMessage(text(29), text(31), 1, code == 8 ? 1 : 0); // "Confirm", "Start new game?"
        return 1;
    case 10:
        showMessage(text(12), text(32), 1, 0); // "Clear", "Are you sure?"
        return 1;
    default: return 0;
    }
}

bool ScreenApp::pushDialog(std::unique_ptr<Screen> dialog) {
    if (!dialog || int(m_dialogs.size()) >= MaxDialogs) return false;
    m_dialogs.push_back(std::move(dialog));
    m_activeScreen = m_dialogs.back().get();
    // Called once the dialog is both stacked and active, and before present(), so that anything it
    // draws is shown.
    m_activeScreen->onPushed();
    present(Rect(0, 0, m_width - 1, m_height - 1));
    return true;
}

int ScreenApp::popDialog() {
    if (m_dialogs.empty()) return 0;
    // A screen that is no dialog ends without a command.
    const auto* dialog = dynamic_cast<const DialogScreen*>(m_dialogs.back().get());
    const bool cancelled = !dialog || dialog->cancelled();
    m_lastDialogResult = cancelled ? 1 : 0;
    // The outcome is copied out before pop_back() destroys the dialog that holds it.
    const int next = cancelled ? 0 : commandOf(dialog->command());
    m_dialogs.pop_back();
    if (!m_dialogs.empty()) {
        m_activeScreen = m_dialogs.back().get();
        if (auto* below = dynamic_cast<DialogScreen*>(m_activeScreen)) below->draw(true);
    } else {
        m_activeScreen = m_mainScreen.get();
        if (m_mainScreen) {
            m_mainScreen->drawScene();
            // The main screen resumes only when the last dialog has gone; closing the upper of two
            // leaves it waiting.
            m_mainScreen->resume();
        }
    }
    present(Rect(0, 0, m_width - 1, m_height - 1));
    // Runs last because it may push a new dialog, which needs the stack and the active screen
    // already settled.
    return command(next);
}

void ScreenApp::hostDrawScene() {
    if (m_mainScreen) m_mainScreen->drawScene();
}

Screen* ScreenApp::dialogAt(int index) const {
    // With an empty stack topDialog() asks for index -1 and gets null here.
    if (index < 0 || index >= int(m_dialogs.size())) return nullptr;
    return m_dialogs[size_t(index)].get();
}

int ScreenApp::pasteToBuffer() {
    if (!m_clipboard) return 0;
    return getClipboardText(*m_clipboard, ClipboardCapacity);
}

int ScreenApp::copyFromBuffer() {
    if (!m_clipboard) return 0;
    return setClipboardText(m_clipboard->data(), 0);
}
