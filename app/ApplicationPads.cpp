// The game controllers' input in the application: PadInput's keys go where the keyboard's go.

#include "app/Application.h"
#include "ui/screens/GameScreenBase.h"

// Built on the stack for a single call by the three methods below; what must last between calls
// stays in m_padInput. As a nested class it can reach the application's private key handlers.
class Application::PadSink : public PadInput::Sink {
public:
    explicit PadSink(Application& app) : m_app(app) {}
    void padKeyDown(int key) override { m_app.onKeyDown(key); }
    void padKeyUp(int key) override { m_app.onKeyUp(key); }
    void padSteer(int x, int y) override {
        if (GameScreenBase* screen = m_app.game()) screen->steerWithStick(x, y);
    }
    // As the menu button does.
    void padMainMenu() override { m_app.command(Command::MainMenu); }

private:
    Application& m_app;
};

// False under a dialog even though the mode stays PlayGame, and false in the demo, whose mode is
// PlayDemo.
bool Application::padPlay() const {
    return game() && m_screens.mainScreenActive() && game()->getMode() == PlayGame;
}

void Application::onPad(const Event& event) {
    PadSink sink(*this);
    m_padInput.handle(event, padPlay(), sink);
}

void Application::padTick(int elapsedMs) {
    PadSink sink(*this);
    m_padInput.tick(elapsedMs, padPlay(), sink);
}

void Application::padRelease() {
    PadSink sink(*this);
    m_padInput.releaseAll(sink);
}
