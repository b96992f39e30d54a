// What each of the application's commands does.

#include "app/Application.h"
#include "files/AssetNumbers.h"
#include "files/DataArchive.h"
#include "files/WebLinks.h"
#include "game/GameState.h"
#include "ui/screens/GameScreenBase.h"
#include "ui/screens/LanguageDialog.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/NameEntryDialog.h"
#include "ui/screens/OkDialog.h"
#include "ui/screens/OptionsDialog.h"
#include "ui/screens/PickGameDialog.h"
#include "ui/screens/Screen.h"
#include "ui/screens/TipDialog.h"
#include "ui/screens/TopTenDialog.h"

namespace {

// Interface texts the commands show.
constexpr int ExitText = 8;
constexpr int ClearText = 12;
constexpr int ConfirmText = 29;
constexpr int NewGameQuestionText = 31;
constexpr int SureQuestionText = 32;
constexpr int QuitQuestionText = 34;
constexpr int NamePromptText = 43;
constexpr int HelpText = 4;
constexpr int ControlsText = 36;
constexpr int AboutText = 39;
constexpr int ShowcaseText = 74;

// Title pictures of the page dialogs.
constexpr int AboutTitlePicture = sprite::AboutTitle;
constexpr int HelpTitlePicture = sprite::HelpTitle;

// A message box with an Ok and a Cancel button.
constexpr int QuestionKind = 1;

} // namespace

// The active screen is asked for after the handler has run, because the handler may have opened a
// dialog or switched screens. The background is reset whether or not the command was handled.
// Handlers may call command() themselves, as Continue does with NewGame.
bool Application::command(Command code) {
    const bool handled = m_commands.run(code);
    if (Screen* active = m_screens.activeScreen()) {
        active->setBackgroundColour(0xFF0000);
        active->setBackgroundFill(0);
    }
    return handled;
}

void Application::registerCommands() {
    using C = Command;
    // This runs in the constructor, before the resources exist, so they are looked up at each
    // call. The handlers outlive this function and therefore capture the lambda by copy.
    const auto text = [this](int n) {
        return m_resources ? std::string_view(m_resources->strings.get(n)) : std::string_view{};
    };
    // Makes a handler of an action without a result: the command counts as handled whatever the
    // action achieved. About, Help, ControlsTip and Showcase do without it and return whether
    // their dialog opened.
    const auto done = [](auto action) {
        return [action] {
            action();
            return true;
        };
    };
    CommandRouter& on = m_commands;

    // In a demo the player's own options are read back first, so that the new game does not start
    // with the demo's type and level. The continue flag is set after that, as the reload would
    // overwrite it.
    on.on(C::NewGame, done([this] {
              if (game() && game()->getMode() == PlayDemo) m_profile.reload();
              options().setContinueFlag(1);
              m_noGameYet = false;
              if (game()) game()->newGame();
          }));
    // Both saves come before startDemo(), which puts the demo's type and level in place of the
    // player's. Resume later reads the profile and the game back from these records.
    on.on(C::Demo, done([this] {
              if (!m_noGameYet) (void)m_profile.save();
              if (game()) {
                  game()->saveGame(PlayerProfile::DemoSaveRecord);
                  game()->startDemo();
              }
          }));
    on.on(C::ShowGame, done([this] { m_screens.activateMainScreen(); }));
    on.on(C::ApplyOptions, done([this] {
              // The record is read back when the demo ends, so a change made while it plays is written
              // at once; the demo's own type, level and score stay out of the record.
              if (game() && game()->getMode() == PlayDemo) m_profile.storeDialogOptions();
              if (game()) game()->applyOptions();
          }));
    on.on(C::Close, done([this] { m_window.close(); }));
    on.on(C::AskNewGame, done([=, this] {
              showMessage(text(ConfirmText), text(NewGameQuestionText), QuestionKind, C::NewGame);
          }));
    // Asks the same question as AskNewGame, but the first button hands on None, so the box itself
    // starts no game.
    on.on(C::ConfirmNewGame, done([=, this] {
              showMessage(text(ConfirmText), text(NewGameQuestionText), QuestionKind, C::None);
          }));
    on.on(C::ConfirmClear,
          done([=, this] { showMessage(text(ClearText), text(SureQuestionText), QuestionKind, C::None); }));
    // With the showcase option on, the showcase takes the place of the question, and the command
    // it hands on closes the window. When its dialog cannot be opened, command() returns false and
    // the question is asked after all.
    on.on(C::AskQuit, done([this] {
              if (options().showcase() && command(C::Showcase)) return;
              showMessage(m_resources->strings.get(ExitText), m_resources->strings.get(QuitQuestionText),
                          QuestionKind, C::Close);
          }));

    on.on(C::CheckBestResult, done([this] { checkBestResult(); }));
    on.on(C::EnterBestResult, done([this] {
              m_profile.enterBestResult(m_resources->strings.text(Text::Empty),
                                        m_resources->strings.text(Text::Anonymous));
              if (game()) game()->newGame();
          }));
    // The saved game is tried only with autosave on. Without autosave, a game screen or a readable
    // record, NewGame runs instead and clears m_noGameYet itself.
    on.on(C::Continue, done([this] {
              // A resumed game is a game of this run as much as a new one: the demo may put it aside.
              if (options().autosave() && game() && game()->loadGame(PlayerProfile::AutosaveRecord))
                  m_noGameYet = false;
              else
                  command(C::NewGame);
              // Needed for the loaded game; NewGame has already set the flag on the other path.
              options().setContinueFlag(1);
          }));
    // Serves two cases: leaving the demo for the game put aside, and ending a pause. With no game
    // begun in this run, there is none to return to and the demo is left as it is.
    on.on(C::Resume, done([this] {
              if (game() && game()->getMode() == PlayDemo && !m_noGameYet) {
                  // Comes before the load, so that the player's type and level are back in memory
                  // when the game is.
                  m_profile.reload();
                  if (!game()->loadGame(PlayerProfile::DemoSaveRecord)) command(C::NewGame);
              }
              // Checked after the load, so it also sets going a loaded game whose state is paused.
              if (game() && game()->state() == GamePaused) game()->setState(GamePlaying);
          }));

    on.on(C::MainMenu, done([this] {
              if (game()) game()->pause();
              // Puts the stored options in place of those in memory before the menu is built; a
              // change that was not saved is gone from here on.
              m_profile.reload();
              pushDialog(createMainMenu(dialogHost()));
          }));
    // ApplyOptions is the command the dialog hands on, which popDialog() runs after removing it.
    on.on(C::Options,
          done([this] { pushDialog(createOptionsDialog(dialogHost(), C::ApplyOptions, &m_standardStyle)); }));
    on.on(C::TopTen,
          done([this] { pushDialog(createTopTenDialog(dialogHost(), C::None, &m_standardStyle, true)); }));
    // The outcome is dropped, so the command counts as handled even when nothing was published.
    on.on(C::PublishResult, done([this] {
              (void)publishBestResult(m_profile.records(), options(), m_paths.contestServer, m_urlOpener);
          }));
    on.on(C::PickGame,
          done([this] { pushDialog(createPickGameDialog(dialogHost(), C::None, &m_standardStyle)); }));
    on.on(C::Language,
          done([this] { pushDialog(createLanguageDialog(dialogHost(), C::None, &m_standardStyle)); }));
    on.on(C::About, [this] {
        return pushDialog(createOkDialog(dialogHost(), C::None, page(DataArchive::About),
                                         m_resources->strings.get(AboutText), 280, 346, &m_standardStyle,
                                         AboutTitlePicture));
    });
    on.on(C::Help, [this] {
        return pushDialog(createOkDialog(dialogHost(), C::None, page(DataArchive::Help),
                                         m_resources->strings.get(HelpText), 450, 450, &m_standardStyle,
                                         HelpTitlePicture));
    });
    // Hands on Continue, so the game is loaded or started only after the tip has left the stack.
    on.on(C::ControlsTip, [this] {
        m_hintShown = true;
        return pushDialog(createControlsTipDialog(dialogHost(), C::Continue, page(DataArchive::ControlsTip),
                                                  m_resources->strings.get(ControlsText), 450, 450,
                                                  &m_standardStyle));
    });
    // AskQuit depends on this result to learn whether the showcase opened.
    on.on(C::Showcase, [this] {
        return pushDialog(
            createShowcaseDialog(dialogHost(), C::CloseAfterShowcase, page(DataArchive::Showcase),
                                 m_resources->strings.get(ShowcaseText), 500, 460, &m_standardStyle));
    });
    on.on(C::CloseAfterShowcase, done([this] { m_window.close(); }));
}

// The language is read at each call, so a page opened after a change of language comes in the new
// one.
int Application::page(int base) const {
    return DataArchive::documentNumber(base, options().language());
}

// Each path leads on to a new game: directly when the result does not qualify, otherwise through
// EnterBestResult, which starts one after entering the result. If the name entry is cancelled
// while the mode is PlayOver, popDialog() starts it.
void Application::checkBestResult() {
    if (m_profile.bestResultQualifies(m_resources->strings.text(Text::Empty))) {
        if (openNameEntry()) return;
        // Without a name entry the result is entered under the last player's name.
        command(Command::EnterBestResult);
        return;
    }
    command(Command::NewGame);
}

// The dialog gets the address of the profile's own name buffer, which outlives it. EnterBestResult
// therefore passes no name along.
bool Application::openNameEntry() {
    return pushDialog(createNameEntryDialog(dialogHost(), Command::EnterBestResult, &m_profile.nameBuffer(),
                                            PlayerProfile::NameCapacity,
                                            m_resources->strings.get(NamePromptText), &m_standardStyle, -1));
}
