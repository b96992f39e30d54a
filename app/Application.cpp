#include "app/Application.h"

#include "app/GameScreenServices.h"
#include "game/GameScreen.h"

namespace {
// The screen the application shows behind every dialog.
std::unique_ptr<GameScreenBase> makeMainScreen(Application& app) {
    auto screen = std::make_unique<GameScreen>(makeGameScreenServices(app));
    screen->init(&app, app.bank(), app.displayList(), app.dirtyRects());
    return screen;
}
} // namespace

Application::Application(Platform& platform, AppPaths paths, RunOptions run)
    : ScreenApp(platform, std::move(paths)), m_run(run) {
    m_withMusic = m_run.music;
}

Application::~Application() {
    m_activeScreen = nullptr;
    m_mainScreen.reset();
}

bool Application::init() {
    (void)ScreenApp::init();
    m_frameInterval = 45;
    m_hintShown = 0;
    OptionsRecord& opts = options();
    if (!opts.load(m_records)) opts.setDefaults();
    m_resources->strings.setLanguage(opts.language());
    opts.setContinueFlag(0);
    if (MusicPlayer* music = musicPlayer()) {
        music->setEnabled(opts.music() == 1);
        music->setLevel(opts.volume());
        music->play(-1);
    }

    m_mainScreen = makeMainScreen(*this);
    m_mainScreen->setBackgroundColour(0xFFFFFF);
    m_mainScreen->clearBackground();
    m_mainScreen->setBackgroundFill(0);
    m_mainScreen->setMode(PlayIdle);
    command(3);
    m_noGameYet = 1;
    setCursorVisible(opts.controls() == 0 && m_activeScreen == m_mainScreen.get() ? 1 : 0, 1);
    m_startTime = m_platform.timeMs();
    // The command line's choice shows on the screen only; the record keeps the stored one.
    setDisplayMode(m_run.fullScreen ? int(*m_run.fullScreen) : opts.fullScreen());
    setStatsEnabled(false);
    m_resources->theme.setStartupValues();
    m_standardStyle = FrameStyle::standard();
    return true;
}

void Application::shutdown() {
    // The demo plays with its own type and level (and score) in memory; the record already holds
    // the player's, and keeps them.
    if (m_mainScreen && m_mainScreen->getMode() == PlayDemo) reloadOptions();
    (void)options().save(m_records);
    // A game that ended is not saved, and takes the game saved before it away.
    if (m_mainScreen && options().autosave() &&
        (m_mainScreen->getMode() == PlayGame || m_mainScreen->getMode() == PlayOver))
        m_mainScreen->saveGame(0);
    ScreenApp::shutdown();
}
