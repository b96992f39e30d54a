#pragma once

#include "ui/screens/Command.h"

#include <memory>
#include <vector>

class GameScreenBase;
class Screen;
class Window;

// The main screen and the stack of dialogs over it. Input and ticks go to the active screen: the
// top dialog, or the main screen when no dialog is open (or when the main screen was made current
// over them).
class ScreenStack {
public:
    static constexpr int MaxDialogs = 5;

    explicit ScreenStack(Window& window);
    ~ScreenStack();
    ScreenStack(const ScreenStack&) = delete;
    ScreenStack& operator=(const ScreenStack&) = delete;

    void setMainScreen(std::unique_ptr<GameScreenBase> screen);
    // The main screen current again, with dialogs still stacked.
    void activateMainScreen();

    // Puts the dialog on top and makes it current. False (the dialog is dropped) when the stack is
    // full.
    bool push(std::unique_ptr<Screen> dialog);
    // How the top dialog ended: cancelled (as is a screen that is no dialog) or accepted with the
    // command it hands on.
    struct Outcome {
        bool cancelled = true;
        Command next = Command::None;
    };
    [[nodiscard]] Outcome topOutcome() const;
    // Removes the top dialog and shows what is below it again: the dialog below, or the main
    // screen's scene. Nothing when the stack is empty.
    void pop();
    // The top dialog when it has finished closing, else null.
    [[nodiscard]] Screen* closedDialog() const;
    // Drops every dialog without showing anything (at shut-down).
    void clear();

    [[nodiscard]] GameScreenBase* mainScreen() const { return m_main.get(); }
    [[nodiscard]] Screen* activeScreen() const { return m_active; }
    [[nodiscard]] bool mainScreenActive() const;
    [[nodiscard]] int dialogCount() const { return int(m_dialogs.size()); }
    // Index 0 is the lowest dialog; null outside the stack.
    [[nodiscard]] Screen* dialogAt(int index) const;
    [[nodiscard]] Screen* topDialog() const { return dialogAt(dialogCount() - 1); }
    // The cancelled flag of the dialog removed last (1 until one has been removed).
    [[nodiscard]] int lastDialogCancelled() const { return m_lastCancelled ? 1 : 0; }
    // The command of the dialog removed last, accepted or not.
    [[nodiscard]] uint32_t lastDialogCommand() const { return m_lastCommand; }

    // Hands an input or a tick to the active screen, if there is one.
    template <typename Delivery> void deliver(Delivery&& delivery) {
        if (m_active) delivery(*m_active);
    }

private:
    Window& m_window;
    std::unique_ptr<GameScreenBase> m_main;
    std::vector<std::unique_ptr<Screen>> m_dialogs;
    Screen* m_active = nullptr;
    bool m_lastCancelled = true;
    uint32_t m_lastCommand = 0;
};
