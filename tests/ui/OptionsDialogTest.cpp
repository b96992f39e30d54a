/*
 * Opens the options dialog on a test host and drives it with key presses and mouse clicks, then
 * compares the option bytes in the host, the music player and the dialog's own state. The dialog
 * keeps the choices to itself until Ok, so the tests change widgets first and look at the host
 * after the closing click. The host points at the fixture's player, which lets the music tests ask
 * whether a tune was started.
 */
#include "ui/screens/OptionsDialog.h"

#include "../audio/RecordingMci.h"
#include "DialogsHost.h"
#include "audio/MusicPlayer.h"
#include "platform/VirtualKeys.h"
#include "ui/widgets/CheckBox.h"
#include "ui/widgets/PushButton.h"
#include "ui/widgets/RadioButton.h"

namespace {

using namespace uitest;

// Members are built in this order and destroyed in reverse, so mci exists before player is built
// from it, and dialog goes first while host and player are still alive.
struct OptionsDialogTest : ::testing::Test {
    DialogsHost host;
    RecordingMci mci;
    MusicPlayer player{mci, nullptr, 1};
    std::unique_ptr<OptionsDialog> dialog;

    OptionsDialogTest() { host.music = &player; }
    // Assigning the new dialog destroys the one from the previous call, so a reference returned
    // earlier must not be used after the next open().
    OptionsDialog& open() {
        dialog = createOptionsDialog(host, Command::ApplyOptions, &host.style);
        return host.open(dialog);
    }
};

TEST_F(OptionsDialogTest, WidgetsComeInFocusOrderAndOkHasTheFocus) {
    OptionsDialog& d = open();
    const std::vector<std::string> expected = {
        "WindowFrame", "CheckBox",    "GroupBox", "RadioButton", "RadioButton", "RadioButton", "GroupBox",
        "RadioButton", "RadioButton", "CheckBox", "CheckBox",    "PushButton",  "PushButton"};
    // A wrong count ends the test here, which keeps the loop below from asking for a widget that
    // does not exist.
    ASSERT_EQ(d.widgetCount(), 13);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(d.widget(i)->typeName(), expected[size_t(i)]) << i;
    EXPECT_EQ(d.focusedWidget(), d.okButton());
    EXPECT_EQ(d.okButton()->text(), "Ok");
    EXPECT_EQ(d.volumeButton(2)->text(), "High");
    EXPECT_EQ(d.controlsButton(1)->text(), "Mouse");
}

TEST_F(OptionsDialogTest, DownFromOkGoesToCancelAndWrapsToSound) {
    OptionsDialog& d = open();
    press(d, vk::Down);
    EXPECT_EQ(d.focusedWidget(), d.cancelButton());
    press(d, vk::Down);
    EXPECT_EQ(d.focusedWidget(), d.sound()) << "the frames and the panel never take the focus";
}

TEST_F(OptionsDialogTest, AFlagIsOnOnlyWhenItsByteIsExactlyOne) {
    struct Case {
        uint8_t byte;
        bool on;
    };
    // 2 and 255 are the telling cases: a plain non-zero test would show them as on.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{255, false}}) {
        host.options.setSound(c.byte);
        host.options.setMusic(c.byte);
        host.options.setAutosave(c.byte);
        OptionsDialog& d = open();
        EXPECT_EQ(d.sound()->isChecked(), c.on) << int(c.byte);
        EXPECT_EQ(d.music()->isChecked(), c.on) << int(c.byte);
        EXPECT_EQ(d.autosave()->isChecked(), c.on) << int(c.byte);
    }
}

TEST_F(OptionsDialogTest, OkStoresEveryChoiceAndLeavesCommandFour) {
    // Each starting value differs from the one clicked later (sound 1 to 0, volume 1 to 2,
    // controls 0 to 1, autosave 0 to 1), so a field that Ok fails to store shows up.
    host.options.setSound(1);
    host.options.setVolume(1);
    host.options.setControls(0);
    host.options.setAutosave(0);
    OptionsDialog& d = open();
    EXPECT_TRUE(d.volumeButton(1)->isChecked());
    EXPECT_TRUE(d.controlsButton(0)->isChecked());
    click(d, d.sound());
    click(d, d.volumeButton(2));
    click(d, d.controlsButton(1));
    click(d, d.autosave());
    EXPECT_EQ(host.options.sound(), 1) << "nothing is stored before Ok";
    click(d, d.okButton());
    EXPECT_EQ(host.options.sound(), 0);
    EXPECT_EQ(host.options.volume(), 2);
    EXPECT_EQ(host.options.controls(), 1);
    EXPECT_EQ(host.options.autosave(), 1);
    EXPECT_FALSE(d.cancelled());
    EXPECT_EQ(d.command(), Command::ApplyOptions);
    EXPECT_EQ(player.level(), 2) << "the music follows the volume at once";
    d.tick();
    EXPECT_EQ(d.state(), ScreenClosed);
}

TEST_F(OptionsDialogTest, CancelAndEscapeChangeNothingNotEvenTheMusic) {
    host.options.setMusic(0);
    player.setEnabled(false);
    const auto before = host.options.bytes();
    for (const bool escape : {false, true}) {
        OptionsDialog& d = open();
        // Had Cancel applied these clicks, the player would be enabled and its level 0 instead of
        // 1.
        click(d, d.music());
        click(d, d.volumeButton(0));
        if (escape)
            press(d, vk::Escape);
        else
            click(d, d.cancelButton());
        EXPECT_TRUE(d.cancelled());
        EXPECT_GE(d.state(), ScreenClosing);
        EXPECT_EQ(host.options.bytes(), before);
        EXPECT_FALSE(player.enabled());
        EXPECT_FALSE(player.worker().playing());
        EXPECT_EQ(player.level(), 1);
    }
}

TEST_F(OptionsDialogTest, TurningTheMusicOnRestartsItAndLeavingItOnDoesNot) {
    host.options.setMusic(0);
    player.setEnabled(false);
    OptionsDialog& off = open();
    click(off, off.music());
    click(off, off.okButton());
    EXPECT_EQ(host.options.music(), 1);
    EXPECT_TRUE(player.enabled());
    EXPECT_TRUE(player.worker().playing()) << "switched on, a tune starts";

    player.worker().stop(); // the tune is over; leaving the music on must not start another
    // The stored byte is now 1, so Ok without a click goes from on to on, which is no change for
    // the player.
    OptionsDialog& on = open();
    click(on, on.okButton());
    EXPECT_TRUE(player.enabled());
    EXPECT_FALSE(player.worker().playing());

    OptionsDialog& again = open();
    click(again, again.music());
    click(again, again.okButton());
    EXPECT_EQ(host.options.music(), 0);
    EXPECT_FALSE(player.enabled());
}

TEST_F(OptionsDialogTest, AMusicByteOfTwoSwitchedOnStartsTheMusic) {
    // The byte reads as off, so choosing on is turning it on.
    host.options.setMusic(2);
    player.setEnabled(false);
    OptionsDialog& d = open();
    click(d, d.music());
    // If 2 counted as on, going from 2 to 1 would look like no change and no tune would start.
    click(d, d.okButton());
    EXPECT_EQ(host.options.music(), 1);
    EXPECT_TRUE(player.worker().playing());
}

} // namespace
