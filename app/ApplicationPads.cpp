// The game controllers' input in the application: PadInput's keys go where the keyboard's go.

#include "app/Application.h"
#include "ui/screens/GameScreenBase.h"

namespace {

constexpr int MainMenuCommand = 103;

class ApplicationPadSink : public PadInput::Sink {
public:
    explicit ApplicationPadSink(Application& app) : m_app(app) {}
    void padKeyDown(int key) override { m_app.onKeyDown(key); }
    void padKeyUp(int key) override { m_app.onKeyUp(key); }
    void padSteer(int x, int y) override {
        if (GameScreenBase* game = m_app.mainScreen()) game->steerWithStick(x, y);
    }
    // As the menu button does.
    void padMainMenu() override { m_app.command(MainMenuCommand); }

private:
    Application& m_app;
};

} // namespace

bool Application::padPlay() const {
    return m_mainScreen && m_activeScreen == m_mainScreen.get() && m_mainScreen->getMode() == PlayGame;
}

void Application::onPad(const Event& event) {
    ApplicationPadSink sink(*this);
    m_padInput.handle(event, padPlay(), sink);
}

void Application::padTick(int elapsedMs) {
    ApplicationPadSink sink(*this);
    m_padInput.tick(elapsedMs, padPlay(), sink);
}

void Application::padRelease() {
    ApplicationPadSink sink(*this);
    m_padInput.releaseAll(sink);
}
