/*
 * Runs the on-screen keyboard dialog by mouse, key and character events and checks the text field,
 * the latches and the caller's string. The string passed at creation fills the field on opening
 * and is written back only when Ok ends the dialog; until then the edits stay in the field.
 * On-screen keys rest in the disabled state, so the focus stays on the buttons, yet clicks still
 * work them. Typed characters reach the field even when a button has the focus.
 */
#include "ui/screens/NameEntryDialog.h"

#include "DialogsHost.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/KeyCommand.h"
#include "ui/widgets/TextField.h"

#include <nlohmann/json.hpp>

namespace {

using namespace uitest;

// Members are destroyed in reverse order, so the dialog goes before the string and the host it was
// built on.
struct NameEntryDialogTest : ::testing::Test {
    DialogsHost host;
    std::string name = "Ada";
    std::unique_ptr<NameEntryDialog> dialog;

    // Takes name as it stands, so a test that wants other text must set it first. The next call
    // replaces the dialog and ends the life of the one returned before.
    NameEntryDialog& open(int maxLength = 25) {
        dialog = createNameEntryDialog(host, Command::EnterBestResult, &name, maxLength,
                                       "Enter your name:", &host.style, -1);
        return host.open(dialog);
    }
    // Character keys by their unshifted character.
    static int keyOf(char c) {
        // The position in this list is the key's index, in rows of eleven: '1' is 0, 'q' is 11,
        // 'a' is 22 and 'z' is 33. The character must be in the list.
        const std::string_view plain = "1234567890-qwertyuiop=asdfghjkl;/zxcvbnm,.'\\";
        return int(plain.find(c));
    }
    static void tap(NameEntryDialog& d, int index) { click(d, d.key(index)); }
};

TEST_F(NameEntryDialogTest, OpensWithTheLastNameAndTheCaretAfterIt) {
    NameEntryDialog& d = open();
    EXPECT_EQ(d.field()->text(), "Ada");
    EXPECT_EQ(d.field()->cursor(), 3);
    EXPECT_EQ(d.field()->state(), WidgetState::Focused) << "the field always looks active";
    EXPECT_EQ(d.focusedWidget(), d.okButton());
    EXPECT_EQ(d.widgetCount(), 55);
    EXPECT_EQ(d.prompt(), "Enter your name:");
    EXPECT_EQ(d.key(0)->text(), "1");
    EXPECT_EQ(d.key(NameEntryDialog::Caps)->text(), "CAPS");
    for (int i = 0; i < NameEntryDialog::KeyCount; ++i)
        EXPECT_EQ(d.key(i)->state(), WidgetState::Disabled) << "keys never take the focus, " << i;
}

TEST_F(NameEntryDialogTest, KeysLieInFourTouchingRowsOfElevenAndTwoRowsOfFunctionKeys) {
    NameEntryDialog& d = open();
    const Rect first = d.key(0)->rect();
    const int k = first.width();
    ASSERT_GT(k, 0);
    EXPECT_EQ(first.height(), k);
    EXPECT_EQ(d.key(1)->rect().left, first.right + 1) << "keys of a row touch";
    // Key 11 opens the second row, so it lines up with key 0.
    EXPECT_EQ(d.key(11)->rect().left, first.left);
    EXPECT_EQ(d.key(11)->rect().top, first.top + k + 1) << "rows are k + 1 apart";
    EXPECT_EQ(d.key(NameEntryDialog::Shift)->rect().left, d.key(NameEntryDialog::Caps)->rect().right + 1);
    EXPECT_EQ(d.key(NameEntryDialog::Backspace)->rect().top,
              d.key(NameEntryDialog::Caps)->rect().top + k + 1);
    EXPECT_EQ(d.field()->rect().top, d.dialogRect().top + 38);
}

TEST_F(NameEntryDialogTest, ShiftTypesOneCapitalCapsStaysAndBothTypeSmall) {
    NameEntryDialog& d = open();
    d.field()->clear();
    const int a = keyOf('a');
    // SHIFT arms a single capital: the first tap gives "A" and uses it up, the second gives "a".
    tap(d, NameEntryDialog::Shift);
    EXPECT_TRUE(d.shiftOnce());
    EXPECT_EQ(d.key(a)->text(), "A") << "the captions follow SHIFT";
    EXPECT_TRUE(d.key(NameEntryDialog::Shift)->isChecked());
    tap(d, a);
    tap(d, a);
    EXPECT_EQ(d.field()->text(), "Aa") << "SHIFT holds for one key";
    EXPECT_FALSE(d.shiftOnce());
    EXPECT_EQ(d.key(a)->text(), "a");

    tap(d, NameEntryDialog::Caps);
    tap(d, a);
    // CAPS shifts digits too, so the key for 1 types "!".
    tap(d, keyOf('1'));
    EXPECT_TRUE(d.capsLock());
    EXPECT_TRUE(d.key(NameEntryDialog::Caps)->isChecked());
    // SHIFT over CAPS cancels out for one key and is then spent, leaving CAPS on.
    tap(d, NameEntryDialog::Shift);
    tap(d, a);
    EXPECT_EQ(d.field()->text(), "AaA!a") << "CAPS stays; with both latched the key types small";
    EXPECT_TRUE(d.capsLock());
    tap(d, NameEntryDialog::Caps);
    EXPECT_EQ(d.key(a)->text(), "a");
}

TEST_F(NameEntryDialogTest, SpaceBackspaceDeleteAndClearEditTheField) {
    name = "Bob";
    NameEntryDialog& d = open();
    tap(d, NameEntryDialog::Space);
    EXPECT_EQ(d.field()->text(), "Bob ");
    tap(d, NameEntryDialog::Backspace);
    EXPECT_EQ(d.field()->text(), "Bob");
    // Home goes to the field directly and puts the caret at 0, so there is a character after it
    // for DEL and none before it for BSP.
    d.field()->onKeyDown(keyOfCommand(KeyCommand::Home));
    tap(d, NameEntryDialog::Delete);
    EXPECT_EQ(d.field()->text(), "ob") << "DEL removes after the caret";
    tap(d, NameEntryDialog::Backspace);
    EXPECT_EQ(d.field()->text(), "ob") << "BSP at the start removes nothing";
    tap(d, NameEntryDialog::Clear);
    EXPECT_EQ(d.field()->text(), "");
    EXPECT_EQ(d.field()->cursor(), 0);
}

TEST_F(NameEntryDialogTest, AKeyActsAtThePressAndIsReleasedWithTheButton) {
    NameEntryDialog& d = open();
    const Rect r = d.key(keyOf('z'))->getRect();
    d.onMouseDown(r.left + 1, r.top + 1);
    EXPECT_EQ(d.key(keyOf('z'))->state(), WidgetState::Pressed);
    // The tick carries the pressed key's character into the field while the button is still down.
    d.tick();
    EXPECT_EQ(d.field()->text(), "Adaz") << "typed before the button comes up";
    d.onMouseUp(r.left + 1, r.top + 1);
    EXPECT_EQ(d.key(keyOf('z'))->state(), WidgetState::Disabled);
    d.tick();
    EXPECT_EQ(d.field()->text(), "Adaz");
    EXPECT_EQ(d.focusedWidget(), d.okButton()) << "a key never takes the focus";
}

// A fast second press reaches the dialog as a double click in place of its button-down.
TEST_F(NameEntryDialogTest, AQuickSecondClickOnAKeyTypesItAgain) {
    NameEntryDialog& d = open();
    d.field()->clear();
    tap(d, NameEntryDialog::Shift);
    for (const char c : std::string_view("bil")) tap(d, keyOf(c));
    const Rect r = d.key(keyOf('l'))->getRect();
    // The taps have left "Bil", with the B from SHIFT; this event has to add the last l.
    d.onDoubleClick(r.left + 1, r.top + 1);
    d.onMouseUp(r.left + 1, r.top + 1);
    d.tick();
    EXPECT_EQ(d.field()->text(), "Bill");
    EXPECT_EQ(d.key(keyOf('l'))->state(), WidgetState::Disabled) << "released with the button";
}

TEST_F(NameEntryDialogTest, PhysicalTypingGoesIntoTheFieldWhateverHasTheFocus) {
    NameEntryDialog& d = open();
    press(d, vk::Right);
    EXPECT_EQ(d.focusedWidget(), d.cancelButton());
    for (const char c : std::string_view(" Lo")) d.onChar(c);
    d.onKeyDown(vk::Space); // the space bar's key event does not press Cancel
    d.onKeyUp(vk::Space);
    d.tick();
    EXPECT_EQ(d.state(), ScreenActive);
    // The field holds "Ada Lo" here: the space came once, from onChar, and the key event added no
    // other.
    press(d, vk::Back);
    EXPECT_EQ(d.field()->text(), "Ada L");
    EXPECT_EQ(d.field()->state(), WidgetState::Focused);
}

TEST_F(NameEntryDialogTest, TheFieldTakesAtMostItsLength) {
    NameEntryDialog& d = open();
    // Three characters are there already, so 22 of the 40 fit.
    for (int i = 0; i < 40; ++i) d.onChar('x');
    EXPECT_EQ(d.field()->text().size(), 25u);
}

TEST_F(NameEntryDialogTest, ClickingTheFieldMovesTheCaretAndKeepsTheButtonFocus) {
    NameEntryDialog& d = open();
    const Rect f = d.field()->getRect();
    // A click at the left edge falls before the first letter, which puts the caret at 0; the next
    // character is inserted there.
    d.onMouseDown(f.left + 1, (f.top + f.bottom) / 2);
    d.onMouseUp(f.left + 1, (f.top + f.bottom) / 2);
    d.tick();
    EXPECT_EQ(d.field()->cursor(), 0);
    EXPECT_EQ(d.focusedWidget(), d.okButton());
    EXPECT_EQ(d.field()->state(), WidgetState::Focused);
    d.onChar('X');
    EXPECT_EQ(d.field()->text(), "XAda");
}

TEST_F(NameEntryDialogTest, OkCopiesTheTextCancelAndEscapeKeepTheBuffer) {
    struct Case {
        const char* how;
        bool cancelled;
        // The caller's string afterwards; the typed "!" reaches it only through Ok.
        const char* result;
    };
    for (const Case c :
         {Case{"ok", false, "Ada!"}, Case{"cancel", true, "Ada"}, Case{"escape", true, "Ada"}}) {
        // The Ok round has written to the string, so each round starts from "Ada" again.
        name = "Ada";
        NameEntryDialog& d = open();
        d.onChar('!');
        // As a std::string it compares by content; a const char* would compare addresses.
        const std::string how = c.how;
        if (how == "ok")
            press(d, vk::Return);
        else if (how == "cancel")
            click(d, d.cancelButton());
        else
            press(d, vk::Escape);
        d.tick();
        EXPECT_EQ(d.state(), ScreenClosed) << how;
        EXPECT_EQ(d.cancelled(), c.cancelled) << how;
        EXPECT_EQ(name, c.result) << how;
        // The command stays set after a cancel too, so a caller has to ask cancelled() before
        // acting on it.
        EXPECT_EQ(d.command(), Command::EnterBestResult) << how;
    }
}

TEST_F(NameEntryDialogTest, TheReportShowsTheLatchesAndTheField) {
    NameEntryDialog& d = open();
    tap(d, NameEntryDialog::Caps);
    nlohmann::json report;
    d.report(report);
    EXPECT_EQ(report["capsLock"], true);
    EXPECT_EQ(report["shiftOnce"], false);
    EXPECT_EQ(report["fieldText"], "Ada");
}

} // namespace
