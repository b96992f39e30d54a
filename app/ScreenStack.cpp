/*
 * Owns the main screen and the dialogs over it, and keeps one non-owning pointer to the screen
 * that gets the input. push() and pop() move that pointer and present the whole window. pop()
 * records how the dialog ended but runs nothing, so a caller reads topOutcome() before it or
 * lastDialogCommand() after it.
 */
#include "app/ScreenStack.h"

#include "app/Window.h"
#include "ui/screens/DialogScreen.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/Screen.h"

ScreenStack::ScreenStack(Window& window) : m_window(window) {
    m_dialogs.reserve(MaxDialogs);
}

ScreenStack::~ScreenStack() {
    clear();
    m_main.reset();
}

void ScreenStack::setMainScreen(std::unique_ptr<GameScreenBase> screen) {
    // The assignment below destroys the old screen, so a pointer to it must go first. The new
    // screen is not made active here.
    if (m_active == m_main.get()) m_active = nullptr;
    m_main = std::move(screen);
}

void ScreenStack::activateMainScreen() {
    m_active = m_main.get();
}

bool ScreenStack::mainScreenActive() const {
    // Without the first test, two null pointers would count as an active main screen.
    return m_main && m_active == m_main.get();
}

bool ScreenStack::push(std::unique_ptr<Screen> dialog) {
    if (!dialog || int(m_dialogs.size()) >= MaxDialogs) return false;
    m_dialogs.push_back(std::move(dialog));
    m_active = m_dialogs.back().get();
    m_active->onPushed();
    m_window.presentAll();
    return true;
}

ScreenStack::Outcome ScreenStack::topOutcome() const {
    // A screen that is no dialog ends without a command.
    const auto* dialog = dynamic_cast<const DialogScreen*>(topDialog());
    // An empty stack ends here too: the cast of null gives null.
    if (!dialog || dialog->cancelled()) return {};
    return {false, dialog->command()};
}

void ScreenStack::pop() {
    if (m_dialogs.empty()) return;
    const auto* dialog = dynamic_cast<const DialogScreen*>(m_dialogs.back().get());
    m_lastCancelled = !dialog || dialog->cancelled();
    // Read before pop_back() destroys the dialog.
    m_lastCommand = dialog ? uint32_t(dialog->command()) : 0;
    m_dialogs.pop_back();
    if (!m_dialogs.empty()) {
        m_active = m_dialogs.back().get();
        if (auto* below = dynamic_cast<DialogScreen*>(m_active)) below->draw(true);
    } else {
        m_active = m_main.get();
        if (m_main) {
            m_main->drawScene();
            m_main->resume();
        }
    }
    m_window.presentAll();
}

Screen* ScreenStack::closedDialog() const {
    Screen* top = topDialog();
    return top && top->state() == ScreenClosed ? top : nullptr;
}

void ScreenStack::clear() {
    // Lowest first, as they were made.
    while (!m_dialogs.empty()) m_dialogs.erase(m_dialogs.begin());
    // Any other pointer led to a dialog that is now destroyed.
    if (m_active != m_main.get()) m_active = nullptr;
}

Screen* ScreenStack::dialogAt(int index) const {
    if (index < 0 || index >= int(m_dialogs.size())) return nullptr;
    return m_dialogs[size_t(index)].get();
}
