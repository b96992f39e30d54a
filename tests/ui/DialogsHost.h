#pragma once

// A TestHost that also answers what the settings dialogs ask of the application: the commands
// they send, the result of the box they asked, a record store in a fresh directory, the music
// and the language switch.

#include "TestHost.h"
#include "files/RecordStore.h"
#include "tests/support/TempDirectory.h"
#include "ui/screens/DialogScreen.h"
#include "ui/widgets/Widget.h"

#include <vector>

namespace uitest {

class DialogsHost : public TestHost {
public:
    bool hostCommand(Command command) override {
        commands.push_back(command);
        return true;
    }
    [[nodiscard]] int lastDialogCancelled() const override { return lastCancelled; }
    const RecordStore* dialogRecords() override { return &records; }
    MusicPlayer* dialogMusic() override { return music; }
    void hostSetLanguage(int language) override { languageSet = language; }

    // The dialog on the stack after its first tick (the standard style opens at once).
    template <typename D> D& open(std::unique_ptr<D>& dialog) {
        stack = {dialog.get()};
        dialog->tick();
        EXPECT_EQ(dialog->state(), ScreenActive);
        return *dialog;
    }

    TempDirectory directory;
    RecordStore records{directory.path()};
    std::vector<Command> commands;
    int lastCancelled = 1;
    MusicPlayer* music = nullptr;
    int languageSet = -1;
};

// A click in the middle of the widget, then the tick that acts on it.
inline void click(DialogScreen& dialog, const Widget* widget) {
    const Rect r = widget->getRect();
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    dialog.onMouseDown(x, y);
    dialog.onMouseUp(x, y);
    dialog.tick();
}

// A key pressed and released, then a tick.
inline void press(DialogScreen& dialog, int key) {
    dialog.onKeyDown(key);
    dialog.onKeyUp(key);
    dialog.tick();
}

} // namespace uitest
