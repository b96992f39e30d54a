#pragma once

#include "ui/screens/MenuScreen.h"
#include "ui/widgets/FrameStyle.h"

#include <memory>

// The menu over the frozen game: continue, new game, pick game, demo, options, Top 10, help,
// about and exit, each shown by its pair of pictures.
class MainMenu : public MenuScreen {
public:
    // Picture pairs (focused, normal) and the command of each entry.
    struct Entry {
        int text;
        Command command;
        int iconPicture;
        int normalPicture;
    };

    bool build() override;
    bool onKeyDown(int key) override;

    [[nodiscard]] std::string_view dialogName() const override { return "MainMenu"; }

private:
    FrameStyle m_menuStyle;
};

// Builds the main menu for the host's current options.
std::unique_ptr<MainMenu> createMainMenu(DialogHost& host);
