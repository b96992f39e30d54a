/*
 * Opens the language dialog on a test host, ends it with Ok, Cancel or Escape, and then reads two
 * things from the host: the stored language option and the languageSet record of a switch. Only Ok
 * may touch either.
 */
#include "ui/screens/LanguageDialog.h"

#include "DialogsHost.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"

namespace {

using namespace uitest;

TEST(LanguageDialog, OffersEnglishCheckedWithOkFocusedAndOkKeepsLanguageZero) {
    DialogsHost host;
    auto dialog = createLanguageDialog(host, Command::None, &host.style);
    LanguageDialog& d = host.open(dialog);
    EXPECT_EQ(d.languageButton(0)->text(), "English");
    EXPECT_TRUE(d.languageButton(0)->isChecked());
    EXPECT_EQ(d.focusedWidget(), d.okButton());
    press(d, vk::Return);
    EXPECT_FALSE(d.cancelled());
    EXPECT_EQ(host.options.language(), 0);
    // The record stands at -1 until a switch happens, as the cancel test shows, so 0 proves that
    // Ok switches even when the language stays the same.
    EXPECT_EQ(host.languageSet, 0) << "the texts switch at once";
}

TEST(LanguageDialog, CancelAndEscapeLeaveTheLanguage) {
    for (const bool escape : {false, true}) {
        DialogsHost host;
        host.options.setLanguage(3); // a language this build does not carry: no button is checked
        auto dialog = createLanguageDialog(host, Command::None, &host.style);
        LanguageDialog& d = host.open(dialog);
        EXPECT_FALSE(d.languageButton(0)->isChecked());
        if (escape)
            press(d, vk::Escape);
        else
            click(d, d.cancelButton());
        EXPECT_TRUE(d.cancelled());
        EXPECT_EQ(host.options.language(), 3);
        EXPECT_EQ(host.languageSet, -1);
    }
}

} // namespace
