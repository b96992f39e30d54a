// The commands screens and the application hand to each other: the application's own table,
// falling back on the screen layer's generic one.

#include "app/Application.h"
#include "app/GameStates.h"
#include "files/AssetNumbers.h"
#include "files/DataArchive.h"
#include "files/TopTenTable.h"
#include "files/WebLinks.h"
#include "ui/screens/Command.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/LanguageDialog.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/NameEntryDialog.h"
#include "ui/screens/OkDialog.h"
#include "ui/screens/OptionsDialog.h"
#include "ui/screens/PickGameDialog.h"
#include "ui/screens/TipDialog.h"
#include "ui/screens/TopTenDialog.h"

#include <array>

namespace {

// Interface texts the commands show.
constexpr int ExitText = 8;
constexpr int QuitQuestionText = 34;
constexpr int NamePromptText = 43;
constexpr int HelpText = 4;
constexpr int ControlsText = 36;
constexpr int AboutText = 39;
constexpr int ShowcaseText = 74;

// What the dialogs hand back when they are accepted.
constexpr int ApplyOptionsCommand = 4;
constexpr int EnterBestResultCommand = 101;

// Title pictures of the page dialogs.
constexpr int AboutTitlePicture = sprite::AboutTitle;
constexpr int HelpTitlePicture = sprite::HelpTitle;

// Saved games: the interrupted one the demonstration put aside, and the autosaved one.
constexpr int DemoSaveRecord = 10000;
constexpr int AutosaveRecord = 0;

} // namespace

void Application::reloadOptions() {
    // The record holds what the game and the dialogs wrote; without a readable one the options in
    // memory stay as they are.
    std::array<uint8_t, OptionsRecord::Size> bytes{};
    if (m_records.read(OptionsRecord::RecordNumber, bytes)) options().bytes() = bytes;
}

int Application::command(int code) {
    code = commandOf(code);
    int handled = applicationCommand(code);
    if (handled < 0) handled = ScreenApp::command(code);
    if (m_activeScreen) {
        m_activeScreen->setBackgroundColour(0xFF0000);
        m_activeScreen->setBackgroundFill(0);
    }
    return handled;
}

// -1 for codes the screen layer handles.
int Application::applicationCommand(int code) {
    GameScreenBase* game = m_mainScreen.get();
    switch (code) {
    case 1:
        if (game && game->getMode() == PlayDemo) reloadOptions();
        options().setContinueFlag(1);
        m_noGameYet = 0;
        return -1;
    case 2:
        if (!m_noGameYet) (void)options().save(m_records);
        return -1;
    case ApplyOptionsCommand:
        // The record is read back when the demo ends, so a change made while it plays is
        // written at once; the demo's own type, level and score stay out of the record.
        if (game && game->getMode() == PlayDemo) storeDialogOptions();
        return -1;
    case 11:
        if (options().showcase() && command(115)) return 1;
        showMessage(m_resources->strings.get(ExitText), m_resources->strings.get(QuitQuestionText), 1, 5);
        return 1;
    case 100: checkBestResult(); return 1;
    case 101:
        enterBestResult();
        if (game) game->newGame();
        return 1;
    case 102:
        // A resumed game is a game of this run as much as a new one: the demo may put it aside.
        if (options().autosave() && game && game->loadGame(AutosaveRecord))
            m_noGameYet = 0;
        else
            command(1);
        options().setContinueFlag(1);
        return 1;
    case 103:
        if (game) game->pause();
        reloadOptions();
        pushDialog(createMainMenu(*this));
        return 1;
    case 104: pushDialog(createOptionsDialog(*this, ApplyOptionsCommand, &m_standardStyle)); return 1;
    case 105: pushDialog(createTopTenDialog(*this, 0, &m_standardStyle, true)); return 1;
    case 106: (void)publishBestResult(m_records, options(), m_paths.contestServer, m_urlOpener); return 1;
    case 107: pushDialog(createPickGameDialog(*this, 0, &m_standardStyle)); return 1;
    case 113: pushDialog(createLanguageDialog(*this, 0, &m_standardStyle)); return 1;
    case 108:
        return pushDialog(createOkDialog(*this, 0, page(DataArchive::About),
                                         m_resources->strings.get(AboutText), 280, 346, &m_standardStyle,
                                         AboutTitlePicture));
    case 109:
        return pushDialog(createOkDialog(*this, 0, page(DataArchive::Help),
                                         m_resources->strings.get(HelpText), 450, 450, &m_standardStyle,
                                         HelpTitlePicture));
    case 114:
        m_hintShown = 1;
        return pushDialog(createControlsTipDialog(*this, 102, page(DataArchive::ControlsTip),
                                                  m_resources->strings.get(ControlsText), 450, 450,
                                                  &m_standardStyle));
    case 115:
        return pushDialog(createShowcaseDialog(*this, 116, page(DataArchive::Showcase),
                                               m_resources->strings.get(ShowcaseText), 500, 460,
                                               &m_standardStyle));
    case 116: close(); return 1;
    case 118:
        if (game && game->getMode() == PlayDemo && !m_noGameYet) {
            reloadOptions();
            if (!game->loadGame(DemoSaveRecord)) command(1);
        }
        if (game && game->state() == flow::Paused) game->setState(flow::Playing);
        return 1;
    default: return -1;
    }
}

void Application::storeDialogOptions() {
    OptionsRecord stored;
    (void)stored.load(m_records);
    const OptionsRecord& o = options();
    stored.setSound(o.sound());
    stored.setMusic(o.music());
    stored.setVolume(o.volume());
    stored.setControls(o.controls());
    stored.setAutosave(o.autosave());
    (void)stored.save(m_records);
}

int Application::page(int base) const {
    return DataArchive::documentNumber(base, options().language());
}

void Application::checkBestResult() {
    const OptionsRecord& o = options();
    TopTenTable table;
    table.load(m_records, o.gameType(), o.level(), &m_resources->strings);
    if (topTenQualifies(table, o.score())) {
        m_nameBuffer = std::string(o.lastName().substr(0, NameCapacity));
        if (openNameEntry()) return;
        // Without a name entry the result is entered under the last player's name.
        command(101);
        return;
    }
    command(1);
}

void Application::enterBestResult() {
    OptionsRecord& o = options();
    TopTenTable table;
    table.load(m_records, o.gameType(), o.level(), &m_resources->strings);
    topTenInsert(table, m_nameBuffer, o.score(), &m_resources->strings);
    o.setLastName(m_nameBuffer);
    (void)table.save(m_records, o.gameType(), o.level());
    o.setScore(0);
}

bool Application::openNameEntry() {
    return pushDialog(createNameEntryDialog(*this, EnterBestResultCommand, &m_nameBuffer, NameCapacity,
                                            m_resources->strings.get(NamePromptText), &m_standardStyle, -1));
}
