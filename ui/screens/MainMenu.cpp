/*
 * Fills a MenuScreen with the game's main commands, reading the options while it builds: Continue
 * leads the list only when the continue flag is set. The items are made inside build itself, so
 * createMainMenu calls init directly and has no separate step for creating widgets.
 */
#include "ui/screens/MainMenu.h"

#include "files/AssetNumbers.h"
#include "files/OptionsRecord.h"
#include "text/StringTable.h"
#include "ui/screens/DialogHost.h"
#include "ui/widgets/KeyCommand.h"

namespace {

constexpr int ContinueText = 1;

// Every entry after "Continue", top to bottom; "New game" asks first while a game has a score.
constexpr MainMenu::Entry Entries[] = {
    {0, Command::NewGame, sprite::NewGameEntry, sprite::NewGameEntry + 1},
    {30, Command::PickGame, sprite::PickGameEntry, sprite::PickGameEntry + 1},
    {2, Command::Demo, sprite::DemoEntry, sprite::DemoEntry + 1},
    {3, Command::Options, sprite::OptionsEntry, sprite::OptionsEntry + 1},
    {5, Command::TopTen, sprite::TopTenEntry, sprite::TopTenEntry + 1},
    {4, Command::Help, sprite::HelpEntry, sprite::HelpEntry + 1},
    {39, Command::About, sprite::AboutEntry, sprite::AboutEntry + 1},
    {8, Command::AskQuit, sprite::ExitEntry, sprite::ExitEntry + 1},
};

} // namespace

bool MainMenu::build() {
    // Only a starting rectangle for placing the panel; layoutMenu works out the final one from the
    // items.
    m_dialogRect = Rect::fromSize(10, 10, 70, 100);
    if (const FrameStyle* standard = m_host->standardStyle()) m_menuStyle = *standard;
    // Clearing the flags on the menu's own copy leaves the host's standard style as it was.
    // m_style is set before MenuScreen::build, which would otherwise choose a side-bar style.
    m_menuStyle.extraFlags = 0;
    m_style = &m_menuStyle;
    MenuScreen::build();

    const OptionsRecord* options = m_host->dialogOptions();
    const StringTable* strings = m_host->dialogStrings();
    const auto text = [strings](int n) {
        return strings ? std::string_view(strings->get(n)) : std::string_view{};
    };
    if (options && options->continueFlag())
        addItem(text(ContinueText), Command::Resume, sprite::ContinueEntry, sprite::ContinueEntry + 1, -1,
                Align::Left, false);
    for (const Entry& e : Entries) {
        Command command = e.command;
        // With a score of 1200 the entry carries AskNewGame; with 0, or without options, it stays
        // NewGame.
        if (e.command == Command::NewGame && options && options->score() != 0) command = Command::AskNewGame;
        addItem(text(e.text), command, e.iconPicture, e.normalPicture, -1, Align::Left, false);
    }
    layoutMenu();
    setState(ScreenOpening);
    return true;
}

bool MainMenu::onKeyDown(int key) {
    if (!isActive()) return false;
    if (keyCommand(key) == KeyCommand::Escape) setState(ScreenClosing);
    return MenuScreen::onKeyDown(key);
}

std::unique_ptr<MainMenu> createMainMenu(DialogHost& host) {
    auto menu = std::make_unique<MainMenu>();
    // Room for 20 widgets; the panel and at most nine entries take ten.
    menu->init(host, 20);
    return menu;
}
