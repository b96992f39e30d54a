#include "app/Application.h"

#include "app/DialogServices.h"
#include "app/GameScreenServices.h"
#include "audio/AudioSystem.h"
#include "audio/MusicPlayer.h"
#include "files/SpriteBank.h"
#include "game/GameScreen.h"
#include "platform/Platform.h"
#include "ui/screens/DialogHost.h"
#include "ui/screens/MessageDialog.h"

Application::Application(Platform& platform, AppPaths paths, RunOptions run)
    : m_platform(platform), m_paths(std::move(paths)), m_run(run), m_profile(m_paths.recordsDirectory),
      m_window(platform), m_loop(platform, m_window, *this), m_screens(m_window),
      m_dialogHost(makeDialogServices(*this)) {
    registerCommands();
}

Application::~Application() {
    // The game screen first, then the dialogs, the shared objects and last the audio: the music's
    // worker ends before the sequencer and the mixer it plays through.
    m_screens.setMainScreen(nullptr);
    m_screens.clear();
    m_dirtyRects.reset();
    m_displayList.reset();
    m_resources.reset();
    m_bank.reset();
    m_clipboard.reset();
    m_musicPlayer.reset();
    m_audio.reset();
}

bool Application::create(std::string_view title, int width, int height) {
    // Without a sound card the audio system runs silent; the music's worker loads its soundfont
    // itself, so nothing here waits for it.
    m_audio = std::make_unique<AudioSystem>(m_platform.audioDevice());
    if (m_run.music)
        m_musicPlayer = MusicPlayer::create(3, m_audio->sequencer(), &m_audio->mixer(), m_paths.dataDirectory,
                                            m_platform.timeMs());
    if (!m_window.open(title, width, height)) return false;
    init();
    m_window.centre();
    return true;
}

void Application::init() {
    m_displayList = std::make_unique<PtrList<DisplayObject>>(4000);
    m_dirtyRects = std::make_unique<RectList>(4000);
    m_bank = SpriteBank::load(
        m_paths.dataDirectory / "640x480",
        [this](std::string_view caption, std::string_view text) { m_platform.messageBox(caption, text); });
    m_resources = std::make_unique<AppResources>(m_bank.get(), m_platform.timeMs());
    m_clipboard = std::make_unique<std::array<char, ClipboardCapacity + 1>>();

    m_loop.setFrameInterval(45);
    m_hintShown = false;
    m_profile.load();
    const OptionsRecord& opts = options();
    m_resources->strings.setLanguage(opts.language());
    if (MusicPlayer* music = musicPlayer()) {
        music->setEnabled(opts.music() == 1);
        music->setLevel(opts.volume());
        music->play(-1);
    }

    // The screen shown behind every dialog.
    auto main = std::make_unique<GameScreen>(makeGameScreenServices(*this));
    main->init(m_window.backSurface(), m_bank.get(), m_displayList.get(), m_dirtyRects.get());
    m_screens.setMainScreen(std::move(main));
    GameScreenBase* screen = game();
    screen->setBackgroundColour(0xFFFFFF);
    screen->clearBackground();
    screen->setBackgroundFill(0);
    screen->setMode(PlayIdle);
    command(Command::ShowGame);
    m_noGameYet = true;
    m_window.setCursorVisible(opts.controls() == 0 && m_screens.mainScreenActive(), true);
    m_startTime = m_platform.timeMs();
    // The command line's choice shows on the screen only; the record keeps the stored one.
    m_window.setDisplayMode(m_run.fullScreen ? *m_run.fullScreen : opts.fullScreen() != 0);
    m_loop.setStatsEnabled(false);
    m_resources->theme.setStartupValues();
    m_standardStyle = FrameStyle::standard();
}

void Application::shutdown() {
    GameScreenBase* screen = game();
    // The demo plays with its own type and level (and score) in memory; the record already holds
    // the player's, and keeps them.
    if (screen && screen->getMode() == PlayDemo) m_profile.reload();
    (void)m_profile.save();
    // A game that ended is not saved, and takes the game saved before it away.
    if (screen && options().autosave() && (screen->getMode() == PlayGame || screen->getMode() == PlayOver))
        screen->saveGame(PlayerProfile::AutosaveRecord);
}

Mixer* Application::mixer() const {
    return m_audio ? &m_audio->mixer() : nullptr;
}

bool Application::pushDialog(std::unique_ptr<Screen> dialog) {
    return m_screens.push(std::move(dialog));
}

bool Application::popDialog() {
    if (m_screens.dialogCount() == 0) return false;
    const ScreenStack::Outcome outcome = m_screens.topOutcome();
    // A finished game whose follow-up was cancelled (the name entry) starts a new one at once.
    if (game() && game()->getMode() == PlayOver && outcome.cancelled) command(Command::NewGame);
    m_screens.pop();
    return command(outcome.next);
}

void Application::showMessage(std::string_view title, std::string_view message, int kind, Command command) {
    pushDialog(createMessageDialog(title, message, kind, *m_dialogHost, command, &m_standardStyle, -1));
}

std::span<char> Application::clipboard() {
    if (!m_clipboard) return {};
    return {m_clipboard->data(), size_t(ClipboardCapacity)};
}

int Application::pasteToBuffer() {
    if (!m_clipboard) return 0;
    return m_window.clipboardText(*m_clipboard, ClipboardCapacity);
}

int Application::copyFromBuffer() {
    if (!m_clipboard) return 0;
    return m_window.setClipboardText(m_clipboard->data(), 0);
}
