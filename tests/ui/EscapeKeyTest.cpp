// Escape across the dialogs: ignored until a dialog is active, then it closes the dialog
// cancelled or stands for the button the dialog names (Ok, Cancel or the second button).

#include "DialogsHost.h"
#include "platform/VirtualKeys.h"
#include "ui/screens/LanguageDialog.h"
#include "ui/screens/MainMenu.h"
#include "ui/screens/MessageDialog.h"
#include "ui/screens/NameEntryDialog.h"
#include "ui/screens/OkDialog.h"
#include "ui/screens/OptionsDialog.h"
#include "ui/screens/PickGameDialog.h"
#include "ui/screens/TipDialog.h"
#include "ui/screens/TopTenDialog.h"

#include <functional>

namespace {

using namespace uitest;

// One dialog and how Escape must end it. The later fields depend on the earlier ones: cancelled is
// read only when closes is true, and command only when cancelled is false, so a row such as the
// Ok-only box carries plain fillers there.
struct Case {
    const char* name;
    // Builds the dialog for this host. The string is the caller's name buffer, which the name
    // entry alone takes; the other rows leave it unused.
    std::function<std::unique_ptr<DialogScreen>(DialogsHost&, std::string&)> create;
    bool handled;    // what onKeyDown returns for Escape in the active dialog
    bool closes;     // false: the dialog stays open (an Ok-only box)
    bool cancelled;  // how it ends when it closes
    Command command; // what it leaves for the application when it closes accepted
};

TEST(EscapeKey, IsIgnoredWhileOpeningThenClosesOrChoosesAsEachDialogSays) {
    const Case cases[] = {
        {"options",
         [](DialogsHost& h, std::string&) { return createOptionsDialog(h, Command::ApplyOptions, &h.style); },
         true, true, true, Command::None},
        {"pick game",
         [](DialogsHost& h, std::string&) { return createPickGameDialog(h, Command::None, &h.style); }, true,
         true, true, Command::None},
        {"language",
         [](DialogsHost& h, std::string&) { return createLanguageDialog(h, Command::None, &h.style); }, true,
         true, true, Command::None},
        // The main menu closes itself, then hands the key to the menu, which no longer takes keys.
        {"main menu", [](DialogsHost& h, std::string&) { return createMainMenu(h); }, false, true, true,
         Command::None},
        {"help",
         [](DialogsHost& h, std::string&) {
             return createOkDialog(h, Command::None, 0, "Help", 450, 450, &h.style, -1);
         },
         true, true, false, Command::None},
        {"controls tip",
         [](DialogsHost& h, std::string&) {
             // The command handed in here is the one expected back, because Escape stands for Ok
             // in a tip.
             return createControlsTipDialog(h, Command::Continue, 7, "Controls", 450, 450, &h.style);
         },
         true, true, false, Command::Continue},
        {"showcase",
         [](DialogsHost& h, std::string&) {
             return createShowcaseDialog(h, Command::CloseAfterShowcase, 10, "Check this out", 500, 460,
                                         &h.style);
         },
         true, true, false, Command::CloseAfterShowcase},
        {"top 10",
         [](DialogsHost& h, std::string&) { return createTopTenDialog(h, Command::None, &h.style, true); },
         true, true, false, Command::None},
        {"question",
         [](DialogsHost& h, std::string&) {
             // Escape picks the second button, No, so the box ends cancelled and the command
             // passed here is not compared.
             return createMessageDialog("Confirm", "Quit the game?", MessageDialog::YesNo, h,
                                        Command::CloseAfterShowcase, &h.style, -1);
         },
         true, true, true, Command::None},
        {"Ok-only box",
         [](DialogsHost& h, std::string&) {
             return createMessageDialog("Note", "Saved.", MessageDialog::OkOnly, h, Command::NewGame,
                                        &h.style, -1);
         },
         true, false, false, Command::None},
        {"name entry",
         [](DialogsHost& h, std::string& name) {
             // Gets the loop's own string, so the check after closing can see whether Escape wrote
             // to it.
             return createNameEntryDialog(h, Command::EnterBestResult, &name, 25,
                                          "Enter your name:", &h.style, -1);
         },
         true, true, true, Command::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogsHost host;
        // Declared before the dialog, as the host is, so both outlive the dialog built on them.
        std::string name = "Ada";
        const std::unique_ptr<DialogScreen> d = c.create(host, name);
        // The stack holds a plain pointer; d keeps the ownership.
        host.stack = {d.get()};

        ASSERT_EQ(d->state(), ScreenOpening);
        EXPECT_FALSE(d->onKeyDown(vk::Escape)) << "no key is handled before the dialog is shown";
        d->onKeyUp(vk::Escape);
        EXPECT_EQ(d->state(), ScreenOpening);
        EXPECT_EQ(d->chosen(), nullptr);

        // Each row's dialog is expected to be active after a single tick. The ASSERT ends the test
        // otherwise, because the second Escape would mean nothing in a dialog that is still
        // opening.
        d->tick();
        ASSERT_EQ(d->state(), ScreenActive) << "the ignored Escape did not close it on opening";
        EXPECT_EQ(d->onKeyDown(vk::Escape), c.handled);
        d->onKeyUp(vk::Escape);
        // A cancel can start the closing at the key itself, while a chosen button needs one tick
        // to be taken up and another to finish. Three ticks cover both.
        for (int i = 0; i < 3; ++i) d->tick();
        if (!c.closes) {
            EXPECT_EQ(d->state(), ScreenActive);
            continue;
        }
        EXPECT_EQ(d->state(), ScreenClosed);
        EXPECT_EQ(d->cancelled(), c.cancelled);
        // A cancelled dialog may still carry its command: name entry reports EnterBestResult
        // either way. So the command counts only for an accepted end.
        if (!c.cancelled) {
            EXPECT_EQ(d->command(), c.command);
        }
        EXPECT_EQ(name, "Ada") << "Escape stores no name";
    }
}

} // namespace
